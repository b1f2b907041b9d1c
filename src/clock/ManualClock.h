#pragma once

#include "clock/Clock.h"

#include <optional>

// Virtual time for tests and simulations. Time moves only when the owner
// calls Advance, or inside RunUntil, which jumps to the next timer whenever
// nothing else is left to do. Every transport driven with this clock must
// schedule its deliveries through the clock's timers (as the in-process
// speaker does); real sockets need QtClock. Timers may outlive the clock.
class ManualClock : public Clock {
public:
    ManualClock();
    ~ManualClock() override;

    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout,
                                       TimerMode mode = TimerMode::Periodic) override;
    // Runs pending events and fires timers in time order until done() holds.
    // With a timeout, gives up at that virtual time (time then stands at the
    // deadline, as after a real wait); without one, gives up when no timer
    // is left within the run limit, leaving time where it is.
    bool RunUntil(const std::function<bool()> &done, int timeoutMs) override;
    void Wake() override {}
    void RunPending() override;
    int64_t NowMs() const override;

    // Moves time forward by ms, firing every timer that falls due on the
    // way, in order of their due times (timers due at the same time in the
    // order they were started).
    void Advance(int64_t ms);

    // When the next running timer falls due; nothing when none runs.
    std::optional<int64_t> NextDueMs() const;

    // A RunUntil without a timeout gives up when it would move time further
    // than this in one call (a wait that can never end would otherwise spin
    // for ever).
    void SetRunLimitMs(int64_t ms) { runLimitMs_ = ms; }

    struct Registry;

private:
    // Fires the earliest timer due by `limit`; false when there is none.
    bool FireNext(int64_t limit);

    std::shared_ptr<Registry> registry_;
    int64_t runLimitMs_ = 3600 * 1000;
};
