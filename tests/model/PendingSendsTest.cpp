#include "model/PendingSends.h"

#include <gtest/gtest.h>

TEST(PendingSendsTest, KeepsEachAddressOnceInTheOrderFirstQueued) {
    const struct {
        std::vector<int> queued;
        std::vector<int> taken;
    } cases[] = {
        {{}, {}},
        {{5, 5, 5}, {5}},             // a drag: one send
        {{2576, 1024}, {2576, 1024}}, // a mute and a slider: both
        {{7, 9, 7, 8, 9}, {7, 9, 8}}, // first place kept
        {{-1, 3, -5}, {3}},           // "none" is not an address
    };
    for (const auto &c : cases) {
        PendingSends q;
        for (int a : c.queued) q.Add(a);
        EXPECT_EQ(q.Size(), int(c.taken.size()));
        EXPECT_EQ(q.TakeAll(), c.taken);
        EXPECT_TRUE(q.Empty());
    }
}
