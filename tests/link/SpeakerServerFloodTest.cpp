#include "SpeakerDevice.h"
#include "SpeakerServer.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

// A client on 127.0.0.1 that floods the simulator with sync words (each one
// is echoed) and never reads. Its receive buffer is kept small, so the
// echoes pile up on the simulator's side after a few hundred kilobytes.
class NonReadingClient {
public:
    explicit NonReadingClient(quint16 port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0;
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
    ~NonReadingClient() { ::close(fd_); }

    bool Connected() const { return connected_; }

    // Sends what the socket takes now; false once the peer has reset the
    // connection.
    bool Send(const std::vector<char> &bytes, qint64 &sent) {
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) sent += n;
        return n >= 0 || errno == EAGAIN || errno == EWOULDBLOCK;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

TEST(SpeakerServerFlood, AClientThatDoesNotReadIsDroppedWithinABoundedFlood) {
    SpeakerDevice device;
    SpeakerServer server(device);
    ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0));
    NonReadingClient client(server.Port());
    ASSERT_TRUE(client.Connected());

    const std::vector<char> chunk(16 * 1024, char(0xFF));
    constexpr qint64 kBudget = 32 * 1024 * 1024; // the most this test ever sends
    qint64 sent = 0;
    bool resetSeen = false;
    bool accepted = false;
    for (int i = 0; i < 200000 && sent < kBudget; ++i) {
        if (!client.Send(chunk, sent)) resetSeen = true;
        QCoreApplication::processEvents();
        accepted = accepted || server.ConnectionCount() == 1;
        if (accepted && server.DroppedCount() > 0 && resetSeen) break;
    }
    EXPECT_TRUE(accepted);
    EXPECT_EQ(server.DroppedCount(), 1);
    EXPECT_EQ(server.ConnectionCount(), 0);
    EXPECT_TRUE(resetSeen) << "the client still could send after " << sent << " bytes";
    EXPECT_LT(sent, kBudget);
}

// A client that reads its replies is never dropped, however much it sends.
TEST(SpeakerServerFlood, AReadingClientIsServed) {
    SpeakerDevice device;
    SpeakerServer server(device);
    ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.Port());
    ASSERT_TRUE(client.waitForConnected(5000));
    const QByteArray chunk(16 * 1024, char(0xFF));
    constexpr qint64 kTotal = 4 * SpeakerServer::kMaxPendingBytes;
    qint64 written = 0;
    qint64 echoed = 0;
    for (int i = 0; i < 200000 && echoed < kTotal; ++i) {
        if (written < kTotal && client.bytesToWrite() == 0) written += client.write(chunk);
        QCoreApplication::processEvents();
        client.waitForReadyRead(0);
        echoed += client.readAll().size();
    }
    EXPECT_EQ(echoed, kTotal);
    EXPECT_EQ(server.DroppedCount(), 0);
    EXPECT_EQ(server.ConnectionCount(), 1);
}

} // namespace
