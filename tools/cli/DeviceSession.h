#pragma once

#include "link/DeviceLink.h"
#include "link/HeadlessTransferHost.h"
#include "model/StderrMessageService.h"

#include <memory>

class Clock;
class ParamModel;
class Transport;

// The transfer host of the tool: no windows; the administrator check and the
// block counts are what the command asks for (empty: passed, not shown).
class CliTransferHost : public HeadlessTransferHost {
public:
    std::function<AdminCheckResult()> adminCheck;
    std::function<void(int done, int total)> blockDone;

    AdminCheckResult AdminCheck() override {
        return adminCheck ? adminCheck() : AdminCheckResult::Passed;
    }
    void BlockDone(int done, int total) override {
        if (blockDone) blockDone(done, total);
    }
};

// One conversation of the command-line tool with a speaker over a transport
// that is ready to carry bytes: the console's link with the default store,
// messages to the error stream, and no windows.
class DeviceSession {
public:
    DeviceSession(Clock &clock, Transport &transport, QTextStream &err);
    ~DeviceSession();

    // Searches until the speaker identifies itself; false after timeoutMs.
    bool Identify(int timeoutMs);

    DeviceLink &Link() { return *link_; }
    ParamModel &Model() { return *model_; }
    MessageService &Messages() { return messages_; }
    CliTransferHost &Host() { return host_; }

private:
    Clock &clock_;
    StderrMessageService messages_;
    std::unique_ptr<ParamModel> model_; // two full tables: on the heap
    CliTransferHost host_;
    std::unique_ptr<DeviceLink> link_;
};
