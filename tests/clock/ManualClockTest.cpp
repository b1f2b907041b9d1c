/*
 * Checks that ManualClock runs timers on virtual time: Advance and RunUntil fire due timers in
 * time order and repeat periodic ones, callbacks may restart or delete their own timer, and nested
 * waits share one clock.
 */
#include "clock/ManualClock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ManualClockTest, AdvanceFiresTimersInTimeOrderAsOftenAsTheyRunOut) {
    ManualClock clock;
    std::string fired;
    auto fast = clock.CreateTimer([&] { fired += 'f'; });
    auto slow = clock.CreateTimer([&] { fired += 's'; });
    auto once = clock.CreateTimer([&] { fired += 'o'; }, TimerMode::SingleShot);
    slow->Start(25);
    fast->Start(10);
    // Due together with fast's second run, whose interval started later (at
    // 10 ms): the one started first fires first.
    once->Start(20);
    clock.Advance(30);
    // Fast fires at 10, 20 and 30, once at 20 just before fast's second run, and slow at 25,
    // giving f, o f, s, f; fast is next due at 40.
    EXPECT_EQ(fired, "fofsf");
    EXPECT_EQ(clock.NowMs(), 30);
    EXPECT_FALSE(once->IsActive());
    EXPECT_EQ(clock.NextDueMs(), 40);
    fast->Stop();
    slow->Stop();
    EXPECT_EQ(clock.NextDueMs(), std::nullopt);
}

TEST(ManualClockTest, ACallbackMayRestartOrDeleteItsTimer) {
    ManualClock clock;
    int runs = 0;
    std::unique_ptr<Timer> timer;
    timer = clock.CreateTimer([&] {
        // Run one at 5 restarts the timer for 7 ms, so run two comes at 12 and deletes the timer
        // inside its own callback, and nothing fires after that up to 100.
        if (++runs == 2) return timer.reset();
        timer->Start(7);
    });
    timer->Start(5);
    clock.Advance(100);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(timer, nullptr);
}

TEST(ManualClockTest, RunUntilJumpsToTheTimerThatEndsTheWait) {
    ManualClock clock;
    bool done = false;
    auto timer = clock.CreateTimer([&] { done = true; }, TimerMode::SingleShot);
    timer->Start(600);
    // With no timeout the wait skips straight to the single-shot timer at 600.
    EXPECT_TRUE(clock.RunUntil([&] { return done; }, Clock::kNoTimeout));
    EXPECT_EQ(clock.NowMs(), 600);
}

TEST(ManualClockTest, RunUntilGivesUpAtItsDeadline) {
    struct Case {
        int timeoutMs;
        int64_t endsAt;
    };
    // A timeout: time stands at the deadline, as after a real wait. None:
    // nothing is left to run, so time stays where the last timer left it.
    for (const Case c : {Case{1000, 1000}, Case{Clock::kNoTimeout, 300}}) {
        ManualClock clock;
        int ticks = 0;
        auto timer = clock.CreateTimer([&] { ++ticks; }, TimerMode::SingleShot);
        timer->Start(300);
        EXPECT_FALSE(clock.RunUntil([] { return false; }, c.timeoutMs));
        EXPECT_EQ(clock.NowMs(), c.endsAt) << c.timeoutMs;
        EXPECT_EQ(ticks, 1);
    }
}

TEST(ManualClockTest, NestedWaitsShareOneTimeLine) {
    ManualClock clock;
    bool inner = false, outer = false;
    int64_t innerEndedAt = -1;
    auto innerTimer = clock.CreateTimer([&] { inner = true; }, TimerMode::SingleShot);
    auto outerTimer = clock.CreateTimer(
        [&] {
            innerTimer->Start(50);
            clock.RunUntil([&] { return inner; }, 1000);
            innerEndedAt = clock.NowMs();
            outer = true;
        },
        TimerMode::SingleShot);
    outerTimer->Start(10);
    EXPECT_TRUE(clock.RunUntil([&] { return outer; }, 1000));
    // The inner timer starts at 10 for 50 ms, so the nested wait ends at 60, and the outer wait
    // ends at that same time.
    EXPECT_EQ(innerEndedAt, 60);
    EXPECT_EQ(clock.NowMs(), 60);
}

} // namespace
