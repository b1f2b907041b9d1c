#include "link/usb/HidapiBackend.h"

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

} // namespace
