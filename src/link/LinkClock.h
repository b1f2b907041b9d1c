#pragma once

#include "link/LinkTimer.h"

#include <cstdint>
#include <functional>
#include <memory>

enum class TimerMode { Periodic, SingleShot };

// Time as the link sees it: its timers, and the wait that lets events run
// while an exchange waits for its reply. The program uses the Qt event loop
// (QtLinkClock); tests step virtual time (ManualLinkClock), so that nothing
// has to sleep for a time-out to happen.
class LinkClock {
public:
    virtual ~LinkClock() = default;

    virtual std::unique_ptr<LinkTimer> CreateTimer(std::function<void()> onTimeout,
                                                   TimerMode mode = TimerMode::Periodic) = 0;

    // Lets timers, transport data and user input run until done() holds.
    // Calls may nest: a handler run by one wait may start another wait.
    // Returns early, with done() false, when the application is quitting.
    virtual void RunUntil(const std::function<bool()> &done) = 0;

    // Makes every RunUntil in progress test its condition again. Whoever
    // changes the state a wait depends on calls this.
    virtual void Wake() = 0;

    // Runs the events that are pending now and returns.
    virtual void RunPending() = 0;

    // Milliseconds since the clock was created.
    virtual int64_t NowMs() const = 0;
};
