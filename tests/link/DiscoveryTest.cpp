/*
 * Tests the Wi-Fi discovery exchange. DiscoveryProbe builds the fixed probe and parses replies
 * into the speaker's port, and DiscoveryResponder stands in for the speaker. On loopback, the
 * responder answers a probe with a reply carrying the port it was built with.
 */
#include "DiscoveryResponder.h"
#include "LinkTestSupport.h"
#include "link/wifi/DiscoveryProbe.h"

#include <QEventLoop>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

// Only the first datagram parses. Each of the others changes a single byte of it, or drops or adds
// a trailing byte, and has to yield no port.
TEST(DiscoveryProbeTest, ReplyParsing) {
    const struct {
        QByteArray datagram;
        std::optional<uint16_t> port;
    } cases[] = {
        {Bytes({0xFE, 0x06, 0x4D, 0x01, 0x4D, 0x01}), 333},
        {Bytes({0xFE, 0x06, 0x4D, 0x01, 0x4E, 0x01}), std::nullopt},
        {Bytes({0xFE, 0x07, 0x4D, 0x01, 0x4D, 0x01}), std::nullopt},
        {Bytes({0xFE, 0x06, 0x4D, 0x01, 0x4D}), std::nullopt},
        {Bytes({0xFE, 0x06, 0x4D, 0x01, 0x4D, 0x01, 0x00}), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.datagram.toHex().toStdString());
        EXPECT_EQ(DiscoveryProbe::ParseReply(c.datagram), c.port);
    }
    // Parsing a built reply returns the port it was built with, so Reply and ParseReply agree.
    EXPECT_EQ(DiscoveryProbe::ParseReply(DiscoveryProbe::Reply(54321)), 54321);
    EXPECT_EQ(DiscoveryProbe::ProbeBytes().size(), 16);
}

TEST(DiscoveryResponderTest, AnswersTheProbeOnLoopbackOnly) {
    DiscoveryResponder responder(4567);
    // Port 0 lets the system choose a free port; responder.Port() reports the port actually bound.
    ASSERT_TRUE(responder.Listen(QHostAddress::LocalHost, 0));
    QUdpSocket console;
    ASSERT_TRUE(console.bind(QHostAddress::LocalHost, 0));
    QEventLoop loop;
    // The loop stops at the first readyRead on the console socket or after ten seconds, whichever
    // comes first.
    QObject::connect(&console, &QUdpSocket::readyRead, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit); // guard against a hang only
    // Anything but the probe is ignored; the probe is answered.
    console.writeDatagram(QByteArray("hello"), QHostAddress::LocalHost, responder.Port());
    console.writeDatagram(DiscoveryProbe::ProbeBytes(), QHostAddress::LocalHost, responder.Port());
    loop.exec();
    ASSERT_TRUE(console.hasPendingDatagrams());
    const QNetworkDatagram reply = console.receiveDatagram();
    EXPECT_EQ(DiscoveryProbe::ParseReply(reply.data()), 4567);
    EXPECT_EQ(reply.senderAddress(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_FALSE(console.hasPendingDatagrams());
}

} // namespace
