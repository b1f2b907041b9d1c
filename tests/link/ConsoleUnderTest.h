#pragma once

#include "RecordingTransferHost.h"
#include "link/DeviceLink.h"
#include "model/ParamModel.h"
#include "model/RecordingMessageService.h"

// The console's link with a recording message service and transfer host, on
// the given clock, with the default store built.
template <class Clock> struct ConsoleUnderTest {
    ConsoleUnderTest() { model.BuildDefaults(); }

    Clock clock;
    RecordingMessageService messages;
    ParamModel model;
    RecordingTransferHost host;
    DeviceLink console{clock, messages, model, host};
    ConnectionManager &link = console.Link();
    ModeTransfer &transfer = console.Transfer();
};
