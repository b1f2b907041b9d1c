/*
 * Drives USB_Comm over FakeHidBackend on a ManualClock to pin down its HID report framing and its
 * device life cycle. Outgoing data is cut into reports that carry report id 1, a count byte and up
 * to the output length minus two data bytes. Incoming reports are delivered for id 2 with just
 * their counted bytes, while ids 0, 1 and 3 are dropped. Most tests leave the component's timer
 * off and call Tick by hand, so each tick is one poll; the back-off and timer tests switch it on
 * and move the clock instead. The fake's searched, opens and written records show when the
 * component looks for, opens and writes to the device.
 */
#include "clock/ManualClock.h"
#include "link/usb/USB_Comm.h"
#include "link/usb/UsbIds.h"
#include "model/RecordingMessageService.h"
#include "support/FakeHidBackend.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Bytes 1, 2, 3 and so on, so each position can be recognised after framing; past 255 the uint8_t
// values wrap to 0.
std::vector<uint8_t> Counting(size_t n) {
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), uint8_t(1));
    return v;
}

class UsbCommTest : public ::testing::Test {
protected:
    // The third argument false leaves the component's poll timer off, so only explicit Tick calls
    // poll the device.
    UsbCommTest() {
        usb.LoadProperties(UsbIds::kSpeakerVendorID, UsbIds::kSpeakerProductID, false);
    }

    // Collects every DataArrived payload emitted during the given number of hand-driven ticks; the
    // connection is removed afterwards so later emissions never reach the local vector once it is
    // gone.
    std::vector<QByteArray> Arrivals(int ticks = 1) {
        std::vector<QByteArray> got;
        auto c = QObject::connect(&usb, &Transport::DataArrived,
                                  [&](const QByteArray &d) { got.push_back(d); });
        for (int i = 0; i < ticks; ++i) usb.Tick();
        QObject::disconnect(c);
        return got;
    }

    FakeHidBackend bus;
    ManualClock clock;
    RecordingMessageService messages;
    USB_Comm usb{bus, clock, messages};
};

// A 15-byte frame: byte 0 is report id 0x01, byte 1 the count 0x0F, bytes 2 to 16 the frame and
// bytes 17 to 64 zero.
TEST_F(UsbCommTest, ShortFrameGoesOutAsOneZeroPaddedReport) {
    const auto frame = Counting(15);
    ASSERT_TRUE(usb.SendData(frame));
    ASSERT_EQ(bus.written.size(), 1u);
    const auto &r = bus.written[0];
    ASSERT_EQ(r.size(), 65u);
    EXPECT_EQ(r[0], 0x01);
    EXPECT_EQ(r[1], 0x0F);
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), r.begin() + 2));
    EXPECT_TRUE(std::all_of(r.begin() + 17, r.end(), [](uint8_t b) { return b == 0; }));
}

// With 65-byte reports each carries 65 - 2 = 63 data bytes, so 130 bytes go as 63 + 63 + 4;
// joining each report's counted bytes must give the block back unchanged.
TEST_F(UsbCommTest, LongBlockIsSplitIntoFullReportsAndARest) {
    const auto block = Counting(130);
    ASSERT_TRUE(usb.SendData(block));
    ASSERT_EQ(bus.written.size(), 3u);
    std::vector<uint8_t> joined;
    std::vector<int> counts;
    for (const auto &r : bus.written) {
        EXPECT_EQ(r.size(), 65u);
        counts.push_back(r[1]);
        joined.insert(joined.end(), r.begin() + 2, r.begin() + 2 + r[1]);
    }
    EXPECT_EQ(counts, (std::vector<int>{63, 63, 4}));
    EXPECT_EQ(joined, block);
}

// The written reports take the second length, 9, so each carries 7 data bytes and 10 bytes go out
// as 7 then 3.
TEST_F(UsbCommTest, ReportLengthComesFromTheDevice) {
    bus.lengths = {33, 9};
    ASSERT_TRUE(usb.SendData(Counting(10)));
    ASSERT_EQ(bus.written.size(), 2u);
    EXPECT_EQ(bus.written[0].size(), 9u);
    EXPECT_EQ(bus.written[0][1], 7);
    EXPECT_EQ(bus.written[1][1], 3);
}

// Connect opens once; the failed first write causes a second open and the same report is written
// again, so 70 bytes still arrive as 63 + 7. With two failures the single retry fails too, and the
// send returns false.
TEST_F(UsbCommTest, OneFailedWriteIsRetriedAfterAReconnect) {
    ASSERT_TRUE(usb.Connect());
    bus.failNextWrites = 1;
    EXPECT_TRUE(usb.SendData(Counting(70)));
    EXPECT_EQ(bus.opens, 2);
    ASSERT_EQ(bus.written.size(), 2u);
    EXPECT_EQ(bus.written[0][1], 63);
    EXPECT_EQ(bus.written[1][1], 7);

    bus.failNextWrites = 2;
    bus.written.clear();
    EXPECT_FALSE(usb.SendData(Counting(70)));
    EXPECT_TRUE(bus.written.empty()) << "the rest of the array is dropped";
}

// Which input reports are delivered, and how much of them.
struct InputCase {
    const char *name;
    uint8_t id;
    uint8_t count;
    int expectedBytes; // -1: ignored
};

// Reuses the fixture with each InputCase as its parameter; the case name becomes the test name.
class UsbInputReports : public UsbCommTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(UsbInputReports, DeliverOnlyDataOfReportTwo) {
    const InputCase c = GetParam();
    ASSERT_TRUE(usb.Connect());
    // The data is always Counting(63), so whenever anything arrives its first byte is 1; count 0
    // delivers nothing and count 200 is cut to the 63 bytes a 65-byte report holds.
    bus.QueueReport(c.id, c.count, Counting(63));
    const auto got = Arrivals();
    if (c.expectedBytes < 0) {
        EXPECT_TRUE(got.empty());
        return;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), c.expectedBytes);
    EXPECT_EQ(uint8_t(got[0][0]), 1);
}

INSTANTIATE_TEST_SUITE_P(Reports, UsbInputReports,
                         ::testing::Values(InputCase{"Data", 2, 5, 5}, InputCase{"Full", 2, 63, 63},
                                           InputCase{"OtherId", 1, 5, -1},
                                           InputCase{"IdZero", 0, 5, -1},
                                           InputCase{"Empty", 2, 0, -1},
                                           InputCase{"CountBeyondReportIsCut", 2, 200, 63}),
                         [](const auto &info) { return std::string(info.param.name); });

// The id-3 report between the two id-2 reports is skipped, both payloads arrive in order,
// DataArrival fires alongside DataArrived, and the empty queue shows reading went on until no
// report was left.
TEST_F(UsbCommTest, OneTickDrainsEveryQueuedReport) {
    ASSERT_TRUE(usb.Connect());
    bus.QueueReport(2, 2, {0xFE, 0x04});
    bus.QueueReport(3, 2, {0xAA, 0xBB});
    bus.QueueReport(2, 2, {0x53, 0x55});
    int events = 0;
    QObject::connect(&usb, &USB_Comm::DataArrival, [&](const QByteArray &) { ++events; });
    const auto got = Arrivals();
    EXPECT_EQ(events, 2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], QByteArray("\xFE\x04", 2));
    EXPECT_EQ(got[1], QByteArray("\x53\x55", 2));
    EXPECT_TRUE(bus.input.empty());
}

// Unplugged, every tick calls OpenFirst once. The tick that opens the device does not consume the
// queued report; the following tick delivers it.
TEST_F(UsbCommTest, NeverConnectedTickSearchesForTheDevice) {
    bus.Unplug();
    EXPECT_TRUE(Arrivals(3).empty());
    EXPECT_EQ(bus.searched.size(), 3u);
    bus.Plug();
    bus.QueueReport(2, 1, {0xFF});
    usb.Tick(); // connects
    EXPECT_EQ(Arrivals().size(), 1u);
}

TEST_F(UsbCommTest, UnplugAndReplugAreFoundByTheSearch) {
    // There is no Connect first: a send on a closed component opens the device itself.
    ASSERT_TRUE(usb.SendData(Counting(4)));
    bus.Unplug();
    EXPECT_FALSE(usb.SendData(Counting(4)));
    EXPECT_FALSE(usb.IsOpen());

    // While the device is closed, every tick looks for it.
    const size_t searchedBefore = bus.searched.size();
    for (int i = 0; i < 3; ++i) usb.Tick();
    EXPECT_EQ(bus.searched.size(), searchedBefore + 3);
    EXPECT_FALSE(usb.IsOpen());
    bus.Plug();
    usb.Tick();
    EXPECT_TRUE(usb.IsOpen());
    // The lengths are read from the newly opened device.
    EXPECT_EQ(usb.ReportLengths(), (HidReportLengths{65, 65}));

    bus.written.clear();
    EXPECT_TRUE(usb.SendData(Counting(4)));
    EXPECT_EQ(bus.written.size(), 1u);
}

// An open handle whose device went away is noticed by the periodic re-open
// (nothing is sent meanwhile); from then on the search looks for it.
TEST_F(UsbCommTest, DeviceGoneWhileOpenIsDroppedByThePeriodicReopen) {
    ASSERT_TRUE(usb.Connect());
    bus.Unplug();
    // During these ticks the reads on the stale handle fail with -1 without closing it.
    for (int i = 0; i < USB_Comm::kReopenTicks; ++i) usb.Tick();
    EXPECT_TRUE(usb.IsOpen());
    EXPECT_EQ(bus.searched.size(), 1u) << "an open device is not looked for";
    usb.Tick();
    EXPECT_FALSE(usb.IsOpen());
    bus.Plug();
    usb.Tick();
    EXPECT_TRUE(usb.IsOpen());
}

// On the clock: while no device is there the looks for it back off to one a
// second; once it is open (found by a look or by a send) the poll is 5 ms
// again, and when it goes, the back-off starts over.
TEST_F(UsbCommTest, SearchBacksOffWithoutADeviceAndPollsFastWithOne) {
    bus.Unplug();
    const int64_t t0 = clock.NowMs();
    usb.LoadProperties(UsbIds::kSpeakerVendorID, UsbIds::kSpeakerProductID, true);
    // Steps the clock one millisecond at a time and records, relative to t0, each moment a search
    // happened.
    auto lookTimes = [&](int64_t untilMs) {
        std::vector<int64_t> times;
        while (clock.NowMs() - t0 < untilMs) {
            const size_t before = bus.searched.size();
            clock.Advance(1);
            if (bus.searched.size() > before) times.push_back(clock.NowMs() - t0);
        }
        return times;
    };
    // The gaps 5, 10, 20, 40, 80, 160, 320 and 640 ms double from the poll interval, then stay at
    // 1000 ms (1275, 2275, 3275, 4275) instead of going on to 1280.
    EXPECT_EQ(lookTimes(4300),
              (std::vector<int64_t>{5, 15, 35, 75, 155, 315, 635, 1275, 2275, 3275, 4275}));
    EXPECT_EQ(usb.PollIntervalMs(), USB_Comm::kSearchMaxMs);

    // Found by the next look, then polled every 5 ms.
    bus.Plug();
    // The search at 5275, 1000 ms after the last, opens the device.
    EXPECT_EQ(lookTimes(5275).back(), 5275);
    EXPECT_TRUE(usb.IsOpen());
    EXPECT_EQ(usb.PollIntervalMs(), USB_Comm::kPollIntervalMs);
    std::vector<QByteArray> got;
    QObject::connect(&usb, &Transport::DataArrived, [&](const QByteArray &d) { got.push_back(d); });
    bus.QueueReport(2, 1, {0x53});
    clock.Advance(USB_Comm::kPollIntervalMs);
    EXPECT_EQ(got.size(), 1u);

    // Gone: the periodic re-open finds nothing and the back-off starts over.
    bus.Unplug();
    // The re-open is due after kReopenTicks + 1 fast polls; right after closing, the interval is
    // already doubled to 2 x 5 = 10 ms.
    clock.Advance((USB_Comm::kReopenTicks + 1) * USB_Comm::kPollIntervalMs);
    EXPECT_FALSE(usb.IsOpen());
    EXPECT_EQ(usb.PollIntervalMs(), 2 * USB_Comm::kPollIntervalMs);
    // 3000 ms is enough for the doubling to reach the cap again.
    clock.Advance(3000);
    EXPECT_EQ(usb.PollIntervalMs(), USB_Comm::kSearchMaxMs);

    // A send that opens the device brings the fast poll back at once, so its
    // reply is read within 5 ms.
    bus.Plug();
    ASSERT_TRUE(usb.SendData(Counting(3)));
    EXPECT_EQ(usb.PollIntervalMs(), USB_Comm::kPollIntervalMs);
    bus.QueueReport(2, 1, {0xFF});
    clock.Advance(USB_Comm::kPollIntervalMs);
    EXPECT_EQ(got.size(), 2u);
}

// A device that disappears while open: its failed reads end the poll at once
// without delivering anything, and the component keeps polling.
TEST_F(UsbCommTest, VanishedDeviceEndsThePollQuietly) {
    ASSERT_TRUE(usb.Connect());
    bus.QueueReport(2, 1, {0xFF});
    bus.Unplug();
    EXPECT_TRUE(Arrivals(3).empty());
    EXPECT_EQ(bus.input.size(), 1u) << "no read reached the queue";
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(UsbCommTest, StillPresentDeviceIsReopenedEveryHundredAndOneTicks) {
    ASSERT_TRUE(usb.Connect());
    // One open from Connect plus one per re-open period gives 3 after two periods.
    for (int i = 0; i < 2 * (USB_Comm::kReopenTicks + 1); ++i) usb.Tick();
    EXPECT_EQ(bus.opens, 3);
    EXPECT_TRUE(usb.IsOpen());
}

TEST_F(UsbCommTest, EmptyProductIdSearchesTheComponentDefaults) {
    // An empty product id replaces both ids with the component defaults, the given vendor id
    // included; these differ from the fake's ids, so Connect fails after one recorded search.
    usb.LoadProperties(UsbIds::kSpeakerVendorID, QString(), false);
    EXPECT_EQ(usb.VendorID(), UsbIds::kComponentVendorID);
    EXPECT_EQ(usb.ProductID(), UsbIds::kComponentProductID);
    EXPECT_FALSE(usb.Connect());
    ASSERT_EQ(bus.searched.size(), 1u);
    EXPECT_EQ(bus.searched[0].first, *UsbIds::Parse(UsbIds::kComponentVendorID));
    EXPECT_EQ(bus.searched[0].second, *UsbIds::Parse(UsbIds::kComponentProductID));
}

TEST_F(UsbCommTest, TimerPollsEveryFiveMillisecondsOnlyWithAutoReadData) {
    EXPECT_FALSE(usb.Polling());
    usb.LoadProperties(UsbIds::kSpeakerVendorID, UsbIds::kSpeakerProductID, true);
    EXPECT_TRUE(usb.Polling());
    std::vector<QByteArray> got;
    QObject::connect(&usb, &Transport::DataArrived, [&](const QByteArray &d) { got.push_back(d); });
    // The first timer tick at 5 ms opens the device; a report queued after it is read by the tick
    // 5 ms later and not a millisecond before.
    clock.Advance(USB_Comm::kPollIntervalMs); // first tick connects
    bus.QueueReport(2, 1, {0x53});
    clock.Advance(USB_Comm::kPollIntervalMs - 1);
    EXPECT_TRUE(got.empty());
    clock.Advance(1);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_TRUE(usb.Polling()) << "the tick restarts its timer";
    usb.LoadProperties(UsbIds::kSpeakerVendorID, UsbIds::kSpeakerProductID, false);
    EXPECT_FALSE(usb.Polling());
}

// Devices whose reports the component cannot carry are refused with one
// message per appearance (not one on every periodic re-open), shown from the
// poll rather than from inside a send, and the program goes on.
TEST_F(UsbCommTest, UnsupportedReportLengthsAreRefusedOnce) {
    // Lengths 65/68, 65/2 and 2/65 are refused while 65/67 is accepted. A failing send shows
    // nothing; the message comes from the ticks, and just once across three re-open periods.
    for (const HidReportLengths bad :
         {HidReportLengths{65, 68}, HidReportLengths{65, 2}, HidReportLengths{2, 65}}) {
        bus.lengths = bad;
        messages.Clear();
        EXPECT_FALSE(usb.SendData(Counting(3)));
        EXPECT_TRUE(messages.Texts().isEmpty());
        for (int i = 0; i < 3 * (USB_Comm::kReopenTicks + 1); ++i) usb.Tick();
        EXPECT_FALSE(usb.IsOpen());
        ASSERT_EQ(messages.Texts(), QStringList{USB_Comm::kFailureText});
        EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Warning);
        bus.Unplug(); // gone, so the next appearance is reported again
        // This Connect while unplugged finds nothing; that absence is what lets the next plug-in
        // be reported again.
        usb.Connect();
        bus.Plug();
    }
    bus.lengths = {65, 67};
    EXPECT_TRUE(usb.Connect());
    // The failure text is pinned to this exact literal.
    EXPECT_EQ(USB_Comm::kFailureText, QStringLiteral("操作USB设备失败！"));
}

TEST(UsbIdsTest, ParsesHexAndDecimalNotation) {
    struct Case {
        const char *text;
        std::optional<uint16_t> value;
    };
    // An "&H" or "&h" prefix marks hex digits of either case, surrounding spaces are trimmed, and
    // plain digits are decimal; empty text, a bare prefix, values over 0xFFFF, signs, letters in
    // decimal, the 0x form and a space or sign after the prefix all give nullopt.
    const Case cases[] = {
        {"&H0483", 0x0483},
        {"&h5750", 0x5750},
        {" &HfFfF ", 0xFFFF},
        {"4660", 4660},
        {"0", 0},
        {"", std::nullopt},
        {"&H", std::nullopt},
        {"&H10000", std::nullopt},
        {"65536", std::nullopt},
        {"12a", std::nullopt},
        {"-1", std::nullopt},
        {"0x483", std::nullopt},
        {"&H 48", std::nullopt},
        {"&H+48", std::nullopt},
    };
    for (const Case &c : cases) EXPECT_EQ(UsbIds::Parse(c.text), c.value) << c.text;
}

} // namespace
