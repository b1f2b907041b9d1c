#include "link/usb/HidReportDescriptor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using RT = HidReportDescriptor::ReportType;

// A vendor-defined data channel as small DSP boards declare it: input report 2
// and output report 1, 64 data bytes each.
const std::vector<uint8_t> kVendorChannel = {
    0x06, 0x00, 0xFF, // Usage Page (Vendor Defined 0xFF00)
    0x09, 0x01,       // Usage (0x01)
    0xA1, 0x01,       // Collection (Application)
    0x85, 0x02,       //   Report ID (2)
    0x09, 0x02,       //   Usage (0x02)
    0x15, 0x00,       //   Logical Minimum (0)
    0x26, 0xFF, 0x00, //   Logical Maximum (255)
    0x75, 0x08,       //   Report Size (8)
    0x95, 0x40,       //   Report Count (64)
    0x81, 0x02,       //   Input (Data, Variable, Absolute)
    0x85, 0x01,       //   Report ID (1)
    0x09, 0x03,       //   Usage (0x03)
    0x15, 0x00,       //   Logical Minimum (0)
    0x26, 0xFF, 0x00, //   Logical Maximum (255)
    0x75, 0x08,       //   Report Size (8)
    0x96, 0x40, 0x00, //   Report Count (64), two-byte form
    0x91, 0x02,       //   Output (Data, Variable, Absolute)
    0xC0,             // End Collection
};

// A composite keyboard, consumer control and vendor feature descriptor:
// several report ids and usage pages, fields narrower than a byte.
const std::vector<uint8_t> kKeyboardConsumerVendor = {
    0x05, 0x01,       // Usage Page (Generic Desktop)
    0x09, 0x06,       // Usage (Keyboard)
    0xA1, 0x01,       // Collection (Application)
    0x85, 0x01,       //   Report ID (1)
    0x05, 0x07,       //   Usage Page (Keyboard/Keypad)
    0x19, 0xE0,       //   Usage Minimum (0xE0)
    0x29, 0xE7,       //   Usage Maximum (0xE7)
    0x15, 0x00,       //   Logical Minimum (0)
    0x25, 0x01,       //   Logical Maximum (1)
    0x75, 0x01,       //   Report Size (1)
    0x95, 0x08,       //   Report Count (8)
    0x81, 0x02,       //   Input (Data, Variable, Absolute)   modifiers
    0x95, 0x01,       //   Report Count (1)
    0x75, 0x08,       //   Report Size (8)
    0x81, 0x01,       //   Input (Constant)                   reserved
    0x95, 0x05,       //   Report Count (5)
    0x75, 0x01,       //   Report Size (1)
    0x05, 0x08,       //   Usage Page (LEDs)
    0x19, 0x01,       //   Usage Minimum (1)
    0x29, 0x05,       //   Usage Maximum (5)
    0x91, 0x02,       //   Output (Data, Variable, Absolute)  LEDs
    0x95, 0x01,       //   Report Count (1)
    0x75, 0x03,       //   Report Size (3)
    0x91, 0x01,       //   Output (Constant)                  padding
    0x95, 0x06,       //   Report Count (6)
    0x75, 0x08,       //   Report Size (8)
    0x15, 0x00,       //   Logical Minimum (0)
    0x25, 0x65,       //   Logical Maximum (101)
    0x05, 0x07,       //   Usage Page (Keyboard/Keypad)
    0x19, 0x00,       //   Usage Minimum (0)
    0x29, 0x65,       //   Usage Maximum (101)
    0x81, 0x00,       //   Input (Data, Array)                key codes
    0xC0,             // End Collection
    0x05, 0x0C,       // Usage Page (Consumer)
    0x09, 0x01,       // Usage (Consumer Control)
    0xA1, 0x01,       // Collection (Application)
    0x85, 0x02,       //   Report ID (2)
    0x15, 0x00,       //   Logical Minimum (0)
    0x26, 0x9C, 0x02, //   Logical Maximum (668)
    0x19, 0x00,       //   Usage Minimum (0)
    0x2A, 0x9C, 0x02, //   Usage Maximum (668)
    0x75, 0x10,       //   Report Size (16)
    0x95, 0x01,       //   Report Count (1)
    0x81, 0x00,       //   Input (Data, Array)
    0xC0,             // End Collection
    0x06, 0xA0, 0xFF, // Usage Page (Vendor Defined 0xFFA0)
    0x09, 0x01,       // Usage (0x01)
    0xA1, 0x01,       // Collection (Application)
    0x85, 0x03,       //   Report ID (3)
    0x09, 0x02,       //   Usage (0x02)
    0x15, 0x00,       //   Logical Minimum (0)
    0x26, 0xFF, 0x00, //   Logical Maximum (255)
    0x75, 0x08,       //   Report Size (8)
    0x95, 0x20,       //   Report Count (32)
    0xB1, 0x02,       //   Feature (Data, Variable, Absolute)
    0xC0,             // End Collection
};

struct LengthCase {
    RT type;
    uint8_t id;
    int bytes;
};

void ExpectLengths(const std::vector<uint8_t> &bytes, std::initializer_list<LengthCase> cases) {
    const auto d = HidReportDescriptor::Parse(bytes);
    ASSERT_TRUE(d.has_value());
    EXPECT_TRUE(d->UsesReportIds());
    for (const LengthCase &c : cases)
        EXPECT_EQ(d->ReportLength(c.type, c.id), c.bytes)
            << "type " << int(c.type) << " id " << int(c.id);
}

TEST(HidReportDescriptorTest, VendorChannelHasSixtyFiveByteReports) {
    ExpectLengths(kVendorChannel, {{RT::Input, 2, 65},
                                   {RT::Output, 1, 65},
                                   {RT::Input, 1, 0},
                                   {RT::Output, 2, 0},
                                   {RT::Feature, 1, 0}});
}

TEST(HidReportDescriptorTest, CompositeDescriptorSizesEachReportIdSeparately) {
    ExpectLengths(kKeyboardConsumerVendor, {{RT::Input, 1, 9},
                                            {RT::Output, 1, 2},
                                            {RT::Input, 2, 3},
                                            {RT::Output, 2, 0},
                                            {RT::Feature, 3, 33},
                                            {RT::Input, 3, 0}});
}

TEST(HidReportDescriptorTest, WithoutReportIdsTheReportHasNoIdByte) {
    const std::vector<uint8_t> plain = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08,
                                        0x95, 0x40, 0x81, 0x02, 0x95, 0x20, 0x91, 0x02, 0xC0};
    const auto d = HidReportDescriptor::Parse(plain);
    ASSERT_TRUE(d.has_value());
    EXPECT_FALSE(d->UsesReportIds());
    EXPECT_EQ(d->ReportLength(RT::Input, 0), 64);
    EXPECT_EQ(d->ReportLength(RT::Output, 0), 32);
    EXPECT_EQ(d->ReportLength(RT::Output, 1), 0);
}

// The boot mouse of the HID class definition (three buttons, X and Y):
// signed logical limits, nested collections, no report ids.
TEST(HidReportDescriptorTest, BootMouseIsThreeBytesWithoutId) {
    const std::vector<uint8_t> mouse = {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00,
                                        0x05, 0x09, 0x19, 0x01, 0x29, 0x03, 0x15, 0x00, 0x25, 0x01,
                                        0x95, 0x03, 0x75, 0x01, 0x81, 0x02, 0x95, 0x01, 0x75, 0x05,
                                        0x81, 0x01, 0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x15, 0x81,
                                        0x25, 0x7F, 0x75, 0x08, 0x95, 0x02, 0x81, 0x06, 0xC0, 0xC0};
    const auto d = HidReportDescriptor::Parse(mouse);
    ASSERT_TRUE(d.has_value());
    EXPECT_FALSE(d->UsesReportIds());
    EXPECT_EQ(d->ReportLength(RT::Input, 0), 3);
    EXPECT_EQ(d->ReportLength(RT::Output, 0), 0);
}

TEST(HidReportDescriptorTest, PushPopAndLongItemsAreHonoured) {
    const std::vector<uint8_t> bytes = {
        0x85, 0x02, 0x75, 0x08, 0x95, 0x04, // id 2, 4 x 8 bits
        0xA4,                               // Push
        0x95, 0x10, 0x91, 0x02,             // 16 x 8 bits output (id 2)
        0xB4,                               // Pop: back to 4 x 8
        0xFE, 0x02, 0x10, 0x81, 0x02,       // long item whose data looks like Input
        0x81, 0x02,                         // Input: 4 bytes
    };
    const auto d = HidReportDescriptor::Parse(bytes);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->ReportLength(RT::Input, 2), 5);
    EXPECT_EQ(d->ReportLength(RT::Output, 2), 17);
}

TEST(HidReportDescriptorTest, MalformedDescriptorsAreRejected) {
    const std::vector<std::vector<uint8_t>> bad = {
        {0x06, 0x00},                   // item cut short
        {0x75, 0x08, 0x95, 0x40, 0x81}, // main item without its data byte
        {0xFE, 0x05, 0x10, 0x01},       // long item cut short
        {0xB4},                         // Pop without Push
        {0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x02}, // huge report
    };
    for (const auto &b : bad) EXPECT_FALSE(HidReportDescriptor::Parse(b).has_value());
    const std::vector<uint8_t> deepPush(100, 0xA4);
    EXPECT_FALSE(HidReportDescriptor::Parse(deepPush).has_value());
    EXPECT_TRUE(HidReportDescriptor::Parse({}).has_value());
}

} // namespace
