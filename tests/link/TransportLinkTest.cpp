#include "ConsoleUnderTest.h"
#include "DiscoveryResponder.h"
#include "SpeakerServer.h"
#include "clock/ManualClock.h"
#include "clock/QtClock.h"
#include "link/ConnectionSettings.h"
#include "link/usb/USB_Comm.h"
#include "link/usb/UsbIds.h"
#include "link/wifi/TCPFrm.h"
#include "support/SpeakerHidBackend.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A plain parameter of the default layout, set to a value other than its
// default and sent; true when the speaker took it.
bool SendPlainEdit(ParamModel &model, DeviceLink &console, SpeakerDevice &device) {
    int addr = 0;
    while (!model.ParamStore()[0][addr].InUse || model.ParamStore()[0][addr].ItemKind != 0) ++addr;
    const int32_t value = device.CurrentValue(0, addr) == 1 ? 2 : 1;
    model.StoreWrite(addr, ParamField::Value, value);
    return console.SendCommand(Command::WriteParam, 0, addr) &&
           device.CurrentValue(0, addr) == value;
}

// The link over USB: the speaker simulator behind the fake HID device, the
// 5 ms poll on virtual time.
class UsbLinkTest : public ::testing::Test, public ConsoleUnderTest<ManualClock> {
protected:
    void SetUp() override {
        UseTransport(usb);
        usb.LoadProperties(UsbIds::kSpeakerVendorID, UsbIds::kSpeakerProductID);
    }
    void GoOnline() { ASSERT_TRUE(WaitOnline()); }

    SpeakerDevice device;
    SpeakerHidBackend bus{device};
    USB_Comm usb{bus, clock, messages};
};

TEST_F(UsbLinkTest, SearchFindsTheSpeakerAndAnExchangeEndsWithItsReply) {
    GoOnline();
    const int64_t before = clock.NowMs();
    EXPECT_TRUE(SendPlainEdit(model, console, device));
    EXPECT_LE(clock.NowMs() - before, USB_Comm::kPollIntervalMs) << "the next poll delivers";
    EXPECT_TRUE(messages.Messages().isEmpty());
}

TEST_F(UsbLinkTest, ALongBlockTravelsInReportsBothWays) {
    GoOnline();
    // Kind 3 is 187 bytes out; its read-back reply is as long.
    ASSERT_TRUE(console.SendCommand(Command::WriteStoredBlock, 0, 3 * 256));
    EXPECT_EQ(device.Requests().back().size(), 187);
    ASSERT_TRUE(transfer.ReadModeToBuffer(0));
    EXPECT_TRUE(messages.Messages().isEmpty());
}

TEST_F(UsbLinkTest, UnpluggedSpeakerIsFoundAgainByTheSearch) {
    GoOnline();
    bus.Unplug();
    EXPECT_FALSE(SendPlainEdit(model, console, device));
    EXPECT_FALSE(link.Online());
    EXPECT_EQ(messages.Texts(), QStringList{ConnectionManager::TimeoutText()});
    bus.Plug();
    // Within one re-open period plus one search period.
    clock.Advance(USB_Comm::kPollIntervalMs * (USB_Comm::kReopenTicks + 1) +
                  ConnectionManager::kBaseTickMs * ConnectionManager::kSearchEveryTicks);
    EXPECT_TRUE(link.Online());
}

// The link over WIFI: TCPFrm against the simulator on loopback TCP.
class WifiLinkTest : public ::testing::Test, public ConsoleUnderTest<QtClock> {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Listen(QHostAddress(QStringLiteral("127.0.0.2")), 0));
        settings.SetAddress(QStringLiteral("127.0.0.2"));
        settings.SetPort(server.Port());
        settings.SetBroadcastAddress(QStringLiteral("127.0.0.2")); // never the network
        frm = std::make_unique<TCPFrm>(settings, clock);
        UseTransport(*frm);
    }

    QTemporaryDir dir;
    ConnectionSettings settings{dir.filePath("settings.ini")};
    SpeakerDevice device;
    SpeakerServer server{device};
    std::unique_ptr<TCPFrm> frm;
};

TEST_F(WifiLinkTest, RepliesReachTheReceiveParser) {
    frm->ConnectTick();
    ASSERT_TRUE(clock.RunUntil([&] { return frm->IsConnected(); }, kEventWaitMs));
    link.SearchNow();
    ASSERT_TRUE(clock.RunUntil([&] { return link.Online(); }, kEventWaitMs));
    EXPECT_TRUE(SendPlainEdit(model, console, device));
    EXPECT_TRUE(messages.Messages().isEmpty());
}

// The speaker closes the connection in the middle of a mode write: the write
// ends there with the message that says so, not with the time-out message
// the retries would give seconds later; the reconnect brings the link back.
TEST_F(WifiLinkTest, ASpeakerThatClosesMidOperationEndsItAtOnceAndSaysSo) {
    frm->ConnectTick();
    ASSERT_TRUE(clock.RunUntil([&] { return frm->IsConnected(); }, kEventWaitMs));
    link.SearchNow();
    ASSERT_TRUE(WaitOnline());
    int blocks = 0;
    QObject::connect(&server, &SpeakerServer::BytesReceived, &server, [&](const QByteArray &b) {
        if (b.startsWith(QByteArray("\xFE\x02", 2)) && ++blocks == 3) server.DisconnectAll();
    });
    EXPECT_FALSE(transfer.WriteModeFromBuffer(4));
    EXPECT_EQ(messages.Texts(), QStringList{ConnectionManager::PeerClosedText()});
    EXPECT_FALSE(link.Online());

    frm->ConnectTick();
    ASSERT_TRUE(clock.RunUntil([&] { return frm->IsConnected(); }, kEventWaitMs));
    link.SearchNow();
    ASSERT_TRUE(WaitOnline());
    EXPECT_TRUE(SendPlainEdit(model, console, device));
    EXPECT_EQ(messages.Texts().size(), 1);
}

// The saved address 127.0.0.1: the speaker is found by its answer to the
// probe, sent to a loopback "broadcast" address, and the link comes up there.
TEST(WifiDiscoveryLinkTest, LinkComesUpAtTheAddressThatAnswered) {
    ConsoleUnderTest<QtClock> c;
    const QHostAddress speakerHost(QStringLiteral("127.0.0.3"));
    SpeakerDevice device;
    SpeakerServer server(device);
    ASSERT_TRUE(server.Listen(speakerHost, 0));
    DiscoveryResponder responder(server.Port());
    ASSERT_TRUE(responder.Listen(speakerHost, 0));
    QTemporaryDir dir;
    ConnectionSettings settings(dir.filePath("settings.ini"));
    settings.SetAddress(QStringLiteral("127.0.0.1"));
    settings.SetBroadcastAddress(speakerHost.toString());
    settings.SetDiscoveryPort(responder.Port());

    TCPFrm frm(settings, c.clock);
    c.UseTransport(frm);
    frm.ConnectTick();
    ASSERT_TRUE(c.clock.RunUntil([&] { return frm.IsConnected(); }, kEventWaitMs));
    EXPECT_EQ(frm.RemoteHost(), speakerHost.toString());
    c.link.SearchNow();
    ASSERT_TRUE(c.clock.RunUntil([&] { return c.link.Online(); }, kEventWaitMs));
    EXPECT_TRUE(SendPlainEdit(c.model, c.console, device));
    EXPECT_TRUE(c.messages.Messages().isEmpty());
}

} // namespace
