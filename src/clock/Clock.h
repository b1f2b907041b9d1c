#pragma once

#include "clock/Timer.h"

#include <cstdint>
#include <functional>
#include <memory>

// Time as the whole program sees it: every timer (the link's ticks and
// time-outs, press-and-hold on the controls, the plot's redraw and fade) and
// the wait that lets events run meanwhile. The program uses QtClock (QTimer,
// nested QEventLoop); tests use ManualClock, whose virtual time jumps to the
// next timer, so that nothing has to sleep for a time-out to happen and one
// clock drives controls, plot and link together. Times are milliseconds.
class Clock {
public:
    // For RunUntil: wait without a deadline of its own.
    static constexpr int kNoTimeout = -1;

    virtual ~Clock() = default;

    virtual std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout,
                                               TimerMode mode = TimerMode::Periodic) = 0;

    // Lets timers, transport data and user input run until done() holds or,
    // unless timeoutMs is kNoTimeout, timeoutMs have passed. Returns whether
    // done() held. Calls may nest: a handler run by one wait may start
    // another wait. Returns early, with done() false, when the application
    // is quitting.
    virtual bool RunUntil(const std::function<bool()> &done, int timeoutMs) = 0;

    // Makes every RunUntil in progress test its condition again at once.
    // Whoever changes the state a wait depends on calls this; otherwise the
    // wait notices only at its next check.
    virtual void Wake() = 0;

    // Runs the events that are pending now and returns.
    virtual void RunPending() = 0;

    // Milliseconds since the clock was created.
    virtual int64_t NowMs() const = 0;
};
