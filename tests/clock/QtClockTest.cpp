#include "clock/QtClock.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Events posted for "now" only: nothing here waits for real time to pass
// beyond one recheck of a wait (QtClock::kRecheckMs).
TEST(QtClockTest, NestedWaitsEndWhenTheirConditionsHoldAfterAWake) {
    QtClock clock;
    bool outerDone = false, innerDone = false, innerRan = false;
    QTimer::singleShot(0, [&] {
        // An inner wait started by an event of the outer one; the event that
        // ends the inner wait also ends the outer one.
        QTimer::singleShot(0, [&] {
            innerDone = true;
            outerDone = true;
            clock.Wake();
        });
        clock.RunUntil([&] { return innerDone; }, Clock::kNoTimeout);
        innerRan = true;
    });
    clock.RunUntil([&] { return outerDone && innerRan; }, Clock::kNoTimeout);
    EXPECT_TRUE(innerRan);
}

TEST(QtClockTest, AWakeForAnotherConditionKeepsTheWaitGoing) {
    QtClock clock;
    int step = 0;
    QTimer::singleShot(0, [&] {
        step = 1;
        clock.Wake(); // not yet what the wait needs
        QTimer::singleShot(0, [&] {
            step = 2;
            clock.Wake();
        });
    });
    clock.RunUntil([&] { return step == 2; }, Clock::kNoTimeout);
    EXPECT_EQ(step, 2);
}

TEST(QtClockTest, ZeroIntervalSingleShotTimerFires) {
    QtClock clock;
    bool fired = false;
    auto timer = clock.CreateTimer(
        [&] {
            fired = true;
            clock.Wake();
        },
        TimerMode::SingleShot);
    timer->Start(0);
    clock.RunUntil([&] { return fired; }, Clock::kNoTimeout);
    EXPECT_FALSE(timer->IsActive());
}

TEST(QtClockTest, AConditionNobodyWakesForStillEndsTheWait) {
    QtClock clock;
    bool ready = false;
    QTimer::singleShot(0, [&] { ready = true; }); // no Wake
    EXPECT_TRUE(clock.RunUntil([&] { return ready; }, Clock::kNoTimeout));
}

TEST(QtClockTest, ADeadlineEndsAWaitThatNeverHolds) {
    QtClock clock;
    EXPECT_FALSE(clock.RunUntil([] { return false; }, 0));
    bool innerResult = true;
    QTimer::singleShot(0, [&] { innerResult = clock.RunUntil([] { return false; }, 0); });
    // The inner wait's deadline does not end the outer wait.
    bool outerDone = false;
    QTimer::singleShot(0, [&] { QTimer::singleShot(0, [&] { outerDone = true; }); });
    EXPECT_TRUE(clock.RunUntil([&] { return outerDone; }, Clock::kNoTimeout));
    EXPECT_FALSE(innerResult);
}

} // namespace
