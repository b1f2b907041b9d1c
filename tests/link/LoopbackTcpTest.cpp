/*
 * Runs the console's link against the speaker simulator over a real TCP socket on loopback, timed
 * by the Qt clock. Before each test the fixture listens on a free port, connects, and brings the
 * link online. The tests write a mode and read it back, run the start sync, and send one frame
 * larger than a single piece.
 */
#include "ConsoleUnderTest.h"
#include "ModelSetup.h"
#include "SpeakerDevice.h"
#include "SpeakerServer.h"
#include "clock/QtClock.h"
#include "link/DeviceLink.h"
#include "link/wifi/TcpTransport.h"
#include "model/ParamModel.h"
#include "model/RecordingMessageService.h"

#include <gtest/gtest.h>

namespace {

// The console's link over a real TCP connection to the simulator on
// 127.0.0.1. Waits end on events (connection, replies), not on elapsed time;
// their deadline only keeps a broken test from hanging.
class LoopbackTcpTest : public ::testing::Test, public ConsoleUnderTest<QtClock> {
protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port, which server.Port() reads back.
        ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0))
            << server.ErrorString().toStdString();
        UseTransport(tcp);
        // Waking the clock on Connected ends the wait below as soon as the socket is up.
        QObject::connect(&tcp, &TcpTransport::Connected, [this] { clock.Wake(); });
        tcp.ConnectToHost("127.0.0.1", server.Port());
        ASSERT_TRUE(clock.RunUntil([&] { return tcp.IsConnected(); }, kEventWaitMs));
        // The search goes out over the socket, so it waits until the socket is connected.
        link.SearchNow();
        ASSERT_TRUE(WaitOnline());
    }

    SpeakerDevice device;
    SpeakerServer server{device};
    TcpTransport tcp;
};

TEST_F(LoopbackTcpTest, WriteAndReadAModeBack) {
    model_setup::EditTable(model, ParamTableId::Buffer, [](ParamTable &buffer) {
        for (int a = 0; a < kAddrCount; ++a) {
            if (!buffer[0][a].InUse) continue;
            // Bands below kGlobalAddr carry gain and an EQ switch, and every third one is switched
            // off. Any other item carries only Value.
            if (buffer[0][a].ItemKind == 1 && a < kGlobalAddr) {
                buffer[0][a].Gain = 100 + a % 200;
                buffer[0][a].EQdisabled = a % 3 ? 0 : -1;
            } else {
                buffer[0][a].Value = a % 200;
            }
        }
        ParamModel::MirrorShared(buffer);
    });
    const ParamTable &buffer = model.ModeBuffer();
    const ParamTable written = buffer;
    ASSERT_TRUE(transfer.WriteModeFromBuffer(8));
    // Overwriting the buffer with the store means a passing comparison needs the read to bring the
    // written values back.
    model.CopyStoreToBuffer();
    ASSERT_TRUE(transfer.ReadModeToBuffer(8));
    // Only addresses below kGlobalAddr are compared, because ReadModeToBuffer leaves the global
    // kinds alone.
    for (int a = 0; a < kGlobalAddr; ++a)
        for (int slot = 0; slot < 2; ++slot) ASSERT_EQ(buffer[slot][a], written[slot][a]) << a;
    EXPECT_TRUE(messages.Messages().isEmpty());
}

TEST_F(LoopbackTcpTest, StartSyncOverTcp) {
    transfer.StartSyncTimer();
    link.DropLink();
    device.ClearRequests();
    // With the sync timer started, finding the speaker again triggers the start sync.
    link.SearchNow();
    ASSERT_TRUE(clock.RunUntil([&] { return link.Online(); }, kEventWaitMs));
    ASSERT_TRUE(clock.RunUntil([&] { return host.calls.contains("undo clear"); }, kEventWaitMs));
    // 18 requests in all: one search, one current-mode read and 16 block reads.
    EXPECT_EQ(device.Requests().size(), 1u + 1u + 16u); // search, current mode, blocks
    EXPECT_TRUE(messages.Messages().isEmpty());
}

TEST_F(LoopbackTcpTest, AFrameLongerThanAPieceArrivesWhole) {
    // Kind 3 is 187 bytes: four pieces of at most 60.
    ASSERT_TRUE(console.SendCommand(Command::WriteStoredBlock, 0, 3 * 256));
    EXPECT_EQ(device.Requests().back().size(), 187);
}

} // namespace
