#pragma once

#include "EventWait.h"
#include "RecordingTransferHost.h"
#include "link/DeviceLink.h"
#include "link/Transport.h"
#include "model/ParamModel.h"
#include "model/RecordingMessageService.h"

#include <QObject>

// The console's end of the link as tests and benchmarks assemble it: the
// DeviceLink on the given clock (ManualClock for virtual time, QtClock over
// real sockets), a recording message service and transfer host, and the
// default store built. Every change of the link state wakes the clock, so a
// wait for it ends at once.
template <class ClockType> struct ConsoleUnderTest {
    ConsoleUnderTest() {
        model.BuildDefaults();
        QObject::connect(&link, &ConnectionManager::ConnectStatusChanged, &link,
                         [this] { clock.Wake(); });
    }

    // Makes the transport the one the link reads and writes.
    void UseTransport(Transport &transport) {
        link.AttachTransport(transport);
        link.SetActiveTransport(&transport);
    }

    // Lets the link's base tick (or a SearchNow of the caller's) find the
    // speaker; the start sync the speaker then asks for is taken, so that
    // only what the caller asks for travels. False when the speaker did not
    // answer within timeoutMs.
    bool WaitOnline(int timeoutMs = kEventWaitMs) {
        const bool online = clock.RunUntil([this] { return link.Online(); }, timeoutMs);
        link.TakeStartSyncRequest();
        return online;
    }

    ClockType clock;
    RecordingMessageService messages;
    ParamModel model;
    RecordingTransferHost host;
    DeviceLink console{clock, messages, model, host};
    ConnectionManager &link = console.Link();
    ModeTransfer &transfer = console.Transfer();
};
