#include "link/usb/HidapiBackend.h"

#include <hidapi/hidapi.h>

#include <gtest/gtest.h>

namespace {

// Without the speaker attached the real backend must simply find nothing.
TEST(HidapiBackendTest, AbsentDevicesAreNotFound) {
    HidapiBackend backend;
    // Ids 0 would make hidapi list every device; they never match.
    EXPECT_EQ(backend.OpenFirst(0, 0), nullptr);
    EXPECT_EQ(backend.OpenFirst(0xFFFE, 0xFFFE), nullptr);
    EXPECT_FALSE(HidapiBackend::ReadReportDescriptor("/dev/hidraw-absent").has_value());
    EXPECT_FALSE(HidapiBackend::ReadReportDescriptor("/dev/null").has_value());
}

// A failed hid_init leaves the backend finding nothing (no enumeration on an
// uninitialised library) and is tried again on each search until it works.
TEST(HidapiBackendTest, FailedInitIsRetriedOnTheNextSearch) {
    int calls = 0;
    int result = -1;
    HidapiBackend backend([&] {
        ++calls;
        return result == 0 ? hid_init() : result;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(backend.Initialised());
    EXPECT_EQ(backend.OpenFirst(0xFFFE, 0xFFFE), nullptr);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(backend.Initialised());

    result = 0;
    EXPECT_EQ(backend.OpenFirst(0xFFFE, 0xFFFE), nullptr);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(backend.Initialised());
    EXPECT_EQ(backend.OpenFirst(0xFFFE, 0xFFFE), nullptr);
    EXPECT_EQ(calls, 3) << "initialised once";
}

} // namespace
