#pragma once

#include <cstdint>

// What the receive parser reports to the connection manager. All calls come
// from inside ReceiveParser::ReceiveBytes.
class ReceiveListener {
public:
    virtual ~ReceiveListener() = default;

    // Whether the link is online: decides whether a good frame is a reply
    // or is tested as an identification.
    virtual bool IsOnline() const = 0;

    // 0xFF: the speaker echoed the sync word.
    virtual void SyncEchoReceived() = 0;

    // 0xFD: the speaker has reset its key shift.
    virtual void KeyShiftResetReceived() = 0;

    // A good frame's payload was copied and at least one of its bytes came
    // while the link was online (an identification brings the link online
    // for the bytes after it): the frame is a reply and ends the wait. Once
    // per frame, after the whole payload is in ReceiveData.
    virtual void ReplyReceived() = 0;

    // Offline: whether an identification may bring the link online now
    // (not while the user has switched the link off).
    virtual bool AcceptsIdentification() const = 0;

    // Offline: the speaker identified itself; DeviceVariant is already set.
    virtual void Identified(uint8_t variant) = 0;
};
