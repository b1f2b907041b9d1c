#include "link/QtLinkClock.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Events posted for "now" only: nothing here waits for real time to pass.
TEST(QtLinkClockTest, NestedWaitsEndWhenTheirConditionsHoldAfterAWake) {
    QtLinkClock clock;
    bool outerDone = false, innerDone = false, innerRan = false;
    QTimer::singleShot(0, [&] {
        // An inner wait started by an event of the outer one; the event that
        // ends the inner wait also ends the outer one.
        QTimer::singleShot(0, [&] {
            innerDone = true;
            outerDone = true;
            clock.Wake();
        });
        clock.RunUntil([&] { return innerDone; });
        innerRan = true;
    });
    clock.RunUntil([&] { return outerDone && innerRan; });
    EXPECT_TRUE(innerRan);
}

TEST(QtLinkClockTest, AWakeForAnotherConditionKeepsTheWaitGoing) {
    QtLinkClock clock;
    int step = 0;
    QTimer::singleShot(0, [&] {
        step = 1;
        clock.Wake(); // not yet what the wait needs
        QTimer::singleShot(0, [&] {
            step = 2;
            clock.Wake();
        });
    });
    clock.RunUntil([&] { return step == 2; });
    EXPECT_EQ(step, 2);
}

TEST(QtLinkClockTest, ZeroIntervalSingleShotTimerFires) {
    QtLinkClock clock;
    bool fired = false;
    auto timer = clock.CreateTimer(
        [&] {
            fired = true;
            clock.Wake();
        },
        TimerMode::SingleShot);
    timer->Start(0);
    clock.RunUntil([&] { return fired; });
    EXPECT_FALSE(timer->IsActive());
}

} // namespace
