#include "link/wifi/TCPFrm.h"
#include "DiscoveryResponder.h"
#include "LinkTestSupport.h"
#include "SpeakerDevice.h"
#include "SpeakerServer.h"
#include "clock/ManualClock.h"
#include "clock/QtClock.h"
#include "link/ConnectionSettings.h"
#include "link/wifi/DiscoveryProbe.h"
#include "support/EventWait.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A client socket that remembers the size of every write handed to it and
// every address it was told to connect to.
class RecordingSocket : public QTcpSocket {
public:
    std::vector<qint64> writes;
    std::vector<std::pair<QString, quint16>> targets;

    void connectToHost(const QString &host, quint16 port, OpenMode mode,
                       NetworkLayerProtocol protocol) override {
        targets.emplace_back(host, port);
        QTcpSocket::connectToHost(host, port, mode, protocol);
    }
    using QTcpSocket::connectToHost;

protected:
    qint64 writeData(const char *data, qint64 len) override {
        writes.push_back(len);
        return QTcpSocket::writeData(data, len);
    }
};

// The simulator serves TCP on a loopback address other than 127.0.0.1, which
// would mean "discover the speaker".
const QHostAddress kSpeakerHost(QStringLiteral("127.0.0.2"));

class TcpFrmTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server->Listen(kSpeakerHost, 0)) << server->ErrorString().toStdString();
        settings.SetAddress(kSpeakerHost.toString());
        settings.SetPort(server->Port());
        settings.SetBroadcastAddress(kSpeakerHost.toString()); // never the network
    }

    std::unique_ptr<TCPFrm> Load(Clock &clock, RecordingSocket **socket = nullptr) {
        auto s = std::make_unique<RecordingSocket>();
        if (socket) *socket = s.get();
        return std::make_unique<TCPFrm>(settings, clock, nullptr, std::move(s));
    }

    QTemporaryDir dir;
    ConnectionSettings settings{dir.filePath("settings.ini")};
    SpeakerDevice device;
    std::unique_ptr<SpeakerServer> server = std::make_unique<SpeakerServer>(device);
    QtClock clock;
};

TEST_F(TcpFrmTest, FirstConnectAfter300MsThenEveryTwoSeconds) {
    ManualClock manual;
    const auto frm = Load(manual);
    EXPECT_EQ(frm->ConnectTimerInterval(), TCPFrm::kFirstConnectMs);
    manual.Advance(TCPFrm::kFirstConnectMs - 1);
    EXPECT_EQ(frm->Client().State(), QAbstractSocket::UnconnectedState);
    manual.Advance(1);
    EXPECT_NE(frm->Client().State(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(frm->ConnectTimerInterval(), TCPFrm::kReconnectMs);
    ASSERT_TRUE(clock.RunUntil([&] { return frm->IsConnected(); }, kEventWaitMs));
    EXPECT_EQ(frm->RemoteHost(), kSpeakerHost.toString());
    EXPECT_EQ(frm->RemotePort(), server->Port());
}

TEST_F(TcpFrmTest, FramesGoOutInPiecesOfSixtyOnlyWhileConnected) {
    RecordingSocket *socket = nullptr;
    const auto frm = Load(clock, &socket);
    QByteArray frame(130, '\0');
    for (int i = 0; i < frame.size(); ++i) frame[i] = char(i);

    EXPECT_FALSE(frm->SendBytes(frame)) << "not connected yet: dropped";
    EXPECT_TRUE(socket->writes.empty());

    frm->ConnectTick();
    ASSERT_TRUE(clock.RunUntil([&] { return frm->IsConnected(); }, kEventWaitMs));
    QByteArray received;
    QObject::connect(server.get(), &SpeakerServer::BytesReceived,
                     [&](const QByteArray &b) { received += b; });
    EXPECT_TRUE(frm->SendBytes(frame));
    EXPECT_EQ(socket->writes, (std::vector<qint64>{60, 60, 10}));
    ASSERT_TRUE(clock.RunUntil([&] { return received.size() >= frame.size(); }, kEventWaitMs));
    EXPECT_EQ(received, frame);
}

TEST_F(TcpFrmTest, ReconnectsAfterTheSpeakerRestarts) {
    const auto frm = Load(clock);
    frm->ConnectTick();
    ASSERT_TRUE(clock.RunUntil([&] { return frm->IsConnected(); }, kEventWaitMs));
    const quint16 port = server->Port();

    server.reset(); // the speaker goes away
    ASSERT_TRUE(clock.RunUntil([&] { return !frm->IsConnected(); }, kEventWaitMs));
    frm->ConnectTick(); // refused while it is down
    ASSERT_TRUE(clock.RunUntil(
        [&] { return frm->Client().State() == QAbstractSocket::UnconnectedState; }, kEventWaitMs));
    EXPECT_FALSE(frm->IsConnected());

    server = std::make_unique<SpeakerServer>(device);
    ASSERT_TRUE(server->Listen(kSpeakerHost, port)) << server->ErrorString().toStdString();
    frm->ConnectTick();
    ASSERT_TRUE(clock.RunUntil([&] { return frm->IsConnected(); }, kEventWaitMs));
    ASSERT_TRUE(clock.RunUntil([&] { return server->ConnectionCount() == 1; }, kEventWaitMs));
}

TEST_F(TcpFrmTest, UnloadClosesTheConnection) {
    auto frm = Load(clock);
    frm->ConnectTick();
    ASSERT_TRUE(clock.RunUntil([&] { return server->ConnectionCount() == 1; }, kEventWaitMs));
    frm.reset();
    EXPECT_TRUE(clock.RunUntil([&] { return server->ConnectionCount() == 0; }, kEventWaitMs));
}

// Only the speaker's close of an established connection is PeerClosed: not a
// close of this side (a new address), nor an attempt that was refused.
TEST_F(TcpFrmTest, OnlyTheSpeakersCloseIsReportedAsPeerClosed) {
    const auto frm = Load(clock);
    QSignalSpy closed(frm.get(), &Transport::PeerClosed);
    frm->ConnectTick();
    ASSERT_TRUE(clock.RunUntil([&] { return frm->IsConnected() && server->ConnectionCount() == 1; },
                               kEventWaitMs));
    frm->SetRemote(kSpeakerHost.toString(), server->Port());
    ASSERT_TRUE(clock.RunUntil([&] { return server->ConnectionCount() == 0; }, kEventWaitMs));
    EXPECT_EQ(closed.count(), 0);

    frm->ConnectTick();
    ASSERT_TRUE(clock.RunUntil([&] { return frm->IsConnected() && server->ConnectionCount() == 1; },
                               kEventWaitMs));
    server->DisconnectAll();
    ASSERT_TRUE(clock.RunUntil([&] { return !frm->IsConnected(); }, kEventWaitMs));
    EXPECT_EQ(closed.count(), 1);

    server.reset();
    frm->ConnectTick(); // refused: nobody listens
    ASSERT_TRUE(clock.RunUntil(
        [&] { return frm->Client().State() == QAbstractSocket::UnconnectedState; }, kEventWaitMs));
    EXPECT_EQ(closed.count(), 1);
}

// Discovery: the saved address 127.0.0.1 makes the tick broadcast the probe
// (to a loopback "broadcast" address in tests) instead of connecting.
class TcpFrmDiscoveryTest : public TcpFrmTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settings.SetAddress(QStringLiteral("127.0.0.1"));
        settings.SetBroadcastAddress(kResponderHost.toString());
    }

    // Stands in for the speaker's discovery port and answers as told.
    void ListenAsResponder() {
        ASSERT_TRUE(fakeResponder.bind(kResponderHost, 0));
        settings.SetDiscoveryPort(fakeResponder.localPort());
    }
    // The probe the console sent, and where to answer it.
    QNetworkDatagram ReceiveProbe() {
        EXPECT_TRUE(
            clock.RunUntil([&] { return fakeResponder.hasPendingDatagrams(); }, kEventWaitMs));
        const QNetworkDatagram probe = fakeResponder.receiveDatagram();
        EXPECT_EQ(probe.data(), DiscoveryProbe::ProbeBytes());
        return probe;
    }

    const QHostAddress kResponderHost{QStringLiteral("127.0.0.77")};
    QUdpSocket fakeResponder;
};

TEST_F(TcpFrmDiscoveryTest, ReplyConnectsToItsSourceAtTheAnnouncedPort) {
    // The speaker's default port 333 as in the field; binding it needs root.
    SpeakerServer speaker(device);
    if (!speaker.Listen(kResponderHost, 333))
        GTEST_SKIP() << "port 333 cannot be bound here: " << speaker.ErrorString().toStdString();
    DiscoveryResponder responder(333);
    ASSERT_TRUE(responder.Listen(kResponderHost, 0));
    settings.SetDiscoveryPort(responder.Port());

    const auto frm = Load(clock);
    frm->ConnectTick();
    ASSERT_TRUE(clock.RunUntil([&] { return frm->IsConnected(); }, kEventWaitMs));
    EXPECT_EQ(frm->RemoteHost(), kResponderHost.toString());
    EXPECT_EQ(frm->RemotePort(), 333);
    EXPECT_TRUE(clock.RunUntil([&] { return speaker.ConnectionCount() == 1; }, kEventWaitMs));
    EXPECT_EQ(settings.Address(), "127.0.0.1") << "the address found is not saved";
}

// The same reply without a server on port 333: the client is sent to the
// reply's source at port 333, and the mismatched reply before it is passed over.
TEST_F(TcpFrmDiscoveryTest, ReplyNamesItsSourceAndPort333) {
    ListenAsResponder();
    RecordingSocket *socket = nullptr;
    const auto frm = Load(clock, &socket);
    frm->ConnectTick();
    const QNetworkDatagram probe = ReceiveProbe();
    fakeResponder.writeDatagram(Bytes({0xFE, 0x06, 0x4D, 0x01, 0x4E, 0x01}), probe.senderAddress(),
                                probe.senderPort());
    fakeResponder.writeDatagram(Bytes({0xFE, 0x06, 0x4D, 0x01, 0x4D, 0x01}), probe.senderAddress(),
                                probe.senderPort());
    ASSERT_TRUE(clock.RunUntil([&] { return !socket->targets.empty(); }, kEventWaitMs));
    const std::vector<std::pair<QString, quint16>> expected{{kResponderHost.toString(), 333}};
    EXPECT_EQ(socket->targets, expected);
    EXPECT_EQ(frm->RemoteHost(), kResponderHost.toString());
    EXPECT_EQ(frm->RemotePort(), 333);
}

TEST_F(TcpFrmDiscoveryTest, MalformedRepliesAreIgnored) {
    ListenAsResponder();
    ASSERT_TRUE(server->Listen(kResponderHost, 0));
    const auto frm = Load(clock);
    frm->ConnectTick();
    const QNetworkDatagram probe = ReceiveProbe();
    // Were any of these taken, the client would be busy connecting to port
    // 334 (or 0) when the good reply arrives, and would pass it over.
    for (const QByteArray &bad :
         {Bytes({0xFE, 0x06, 0x4D, 0x01, 0x4E, 0x01}), Bytes({0xFE, 0x06, 0x4E, 0x01, 0x4D, 0x01}),
          Bytes({0xFE, 0x07, 0x4E, 0x01, 0x4E, 0x01}), Bytes({0xFE, 0x06, 0x4E, 0x01, 0x4E}),
          Bytes({0xFE, 0x06, 0x00, 0x00, 0x00, 0x00}), DiscoveryProbe::ProbeBytes()})
        fakeResponder.writeDatagram(bad, probe.senderAddress(), probe.senderPort());
    fakeResponder.writeDatagram(DiscoveryProbe::Reply(server->Port()), probe.senderAddress(),
                                probe.senderPort());
    ASSERT_TRUE(clock.RunUntil([&] { return frm->IsConnected(); }, kEventWaitMs));
    EXPECT_EQ(frm->RemotePort(), server->Port());
}

TEST_F(TcpFrmDiscoveryTest, ProbeIsRepeatedUntilAnswered) {
    ListenAsResponder();
    const auto frm = Load(clock);
    frm->ConnectTick();
    ReceiveProbe();
    frm->ConnectTick();
    ReceiveProbe();
    EXPECT_FALSE(frm->IsConnected());
    EXPECT_EQ(frm->RemoteHost(), "127.0.0.1");
    EXPECT_EQ(frm->DiscoverySocket().localAddress(), QHostAddress(QHostAddress::LocalHost))
        << "a loopback target keeps the probe socket on loopback";
}

TEST_F(TcpFrmDiscoveryTest, AProbeNobodyTookDoesNotStopLaterReplies) {
    // The first probes go to a port where nothing listens; the reset this
    // causes must not keep the answer of a speaker from being read.
    {
        QUdpSocket gone;
        ASSERT_TRUE(gone.bind(kResponderHost, 0));
        settings.SetDiscoveryPort(gone.localPort());
    }
    ASSERT_TRUE(server->Listen(kResponderHost, 0));
    const auto frm = Load(clock);
    frm->ConnectTick();
    frm->ConnectTick();
    QCoreApplication::processEvents();
    QUdpSocket speaker;
    ASSERT_TRUE(speaker.bind(kResponderHost, 0));
    speaker.writeDatagram(DiscoveryProbe::Reply(server->Port()), QHostAddress::LocalHost,
                          frm->DiscoverySocket().localPort());
    ASSERT_TRUE(clock.RunUntil([&] { return frm->IsConnected(); }, kEventWaitMs));
    EXPECT_EQ(frm->RemoteHost(), kResponderHost.toString());
}

} // namespace
