/*
 * Checks the pump that sends queued points and addresses over virtual time. Nothing queued offline
 * or after Shutdown ever leaves.
 */
#include "edit/TransmitPump.h"
#include "EditFixture.h"

#include <gtest/gtest.h>

namespace {

class TransmitPumpTest : public EditFixture {
protected:
    TransmitPump pump{model, console.Sender(), link, clock};
};

TEST_F(TransmitPumpTest, OfflineEditsAreNeverSentLater) {
    pump.QueueAddr(1024);
    EXPECT_FALSE(pump.Waiting());
    GoOnline();
    clock.Advance(100);
    EXPECT_TRUE(WritesSeen().empty());
}

TEST_F(TransmitPumpTest, PointsFirstThenAddressesEachOnce) {
    GoOnline();
    pump.QueueAddr(2576);
    pump.QueueAddr(1024);
    pump.QueueAddr(2576);
    pump.QueuePoint(3);
    clock.Advance(100);
    // Point 3 goes first although it was queued last. The repeated 2576 goes out once, in its
    // first queued position.
    EXPECT_EQ(WritesSeen(), (std::vector<int>{3, 2576, 1024}));
    EXPECT_FALSE(pump.Waiting());
    EXPECT_FALSE(pump.TimerActive());
}

TEST_F(TransmitPumpTest, NothingLeavesAfterShutdown) {
    GoOnline();
    pump.QueueAddr(1024);
    pump.Shutdown();
    pump.QueueAddr(1025);
    clock.Advance(100);
    EXPECT_TRUE(WritesSeen().empty());
}

} // namespace
