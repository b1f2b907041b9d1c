#include "link/usb/QuietHidBackend.h"
#include "FakeHidBackend.h"
#include "clock/ManualClock.h"

#include <gtest/gtest.h>

namespace {

// While nothing is plugged in, the system is scanned at most every kQuietMs;
// a speaker plugged in is found by the first scan after that, and a present
// one is scanned for every time (the periodic re-open must find it).
TEST(QuietHidBackendTest, ScansRarelyWhileNothingIsThere) {
    ManualClock clock;
    FakeHidBackend bus;
    bus.plugged = false;
    QuietHidBackend quiet(bus, clock);
    const uint16_t v = bus.vendorId, p = bus.productId;

    EXPECT_EQ(quiet.OpenFirst(v, p), nullptr);
    EXPECT_EQ(quiet.OpenFirst(v, p), nullptr);
    EXPECT_EQ(bus.searched.size(), 1u);
    // Other ids are a different question.
    EXPECT_EQ(quiet.OpenFirst(v, p + 1), nullptr);
    EXPECT_EQ(bus.searched.size(), 2u);

    bus.Plug();
    clock.Advance(QuietHidBackend::kQuietMs - 1);
    EXPECT_EQ(quiet.OpenFirst(v, p + 1), nullptr); // still quiet for these ids
    EXPECT_EQ(bus.searched.size(), 2u);
    clock.Advance(1);
    EXPECT_NE(quiet.OpenFirst(v, p), nullptr);
    EXPECT_NE(quiet.OpenFirst(v, p), nullptr);
    EXPECT_EQ(bus.searched.size(), 4u);
}

} // namespace
