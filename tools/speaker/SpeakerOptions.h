#pragma once

#include <QString>

// Identity, start-up state and injected faults of the simulated speaker. The
// fault switches may be changed while it runs.
struct SpeakerOptions {
    char variant = 'X';  // identification letter: X, J or A (anything else is sent as is)
    int initialMode = 0; // current mode at power-on, 0 ... 10
    QString keyLockPassword = QStringLiteral("1234"); // 4 digits
    QString adminPassword = QStringLiteral("123456"); // 6 digits
    int rightsMode = 0;                               // 1 administrator, 0 guest
    int autoKeyLock = 0;                              // 1 on, 0 off

    // Faults.
    int ignoreFirst = 0;           // leave the first N transmissions of each request unanswered
    bool echoSync = true;          // echo the sync word
    bool corruptChecksums = false; // every reply frame with a wrong checksum
    bool longBlocks = false;       // block replies one byte longer than the kind
    int replyDelayMs = 0;          // delay of every reply
    bool refusePasswords = false;  // refuse every password, right or wrong
    bool junkBlockAcks = false;    // answer block writes with a junk frame and keep nothing
    // End the connection once the request log (SpeakerDevice::Requests)
    // holds this many requests, before answering the last (0: never). The
    // in-process speaker then stays closed until this is 0 again; the TCP
    // server closes every connection and accepts new ones.
    int closeAtRequest = 0;
};
