// The start sync against the simulator over loopback TCP: the 17 exchanges
// of LoadModeFromDevice, from the call to its return; beside it, the floor
// any such exchange stands on: 17 round trips of a minimal echo over the
// same loopback in the same thread and event loop.

#include "ConsoleUnderTest.h"
#include "SpeakerDevice.h"
#include "SpeakerServer.h"
#include "clock/QtClock.h"
#include "link/wifi/TcpTransport.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kStartSyncExchanges = 17;

// Counts how often the link wakes its waits.
class CountingClock : public QtClock {
public:
    void Wake() override {
        ++wakes;
        QtClock::Wake();
    }
    long wakes = 0;
};

void BM_StartSyncOverLoopbackTcp(benchmark::State &state) {
    ConsoleUnderTest<CountingClock> c;
    SpeakerDevice device;
    SpeakerServer server(device);
    TcpTransport tcp;
    if (!server.Listen(QHostAddress::LocalHost, 0)) {
        state.SkipWithError("cannot listen on 127.0.0.1");
        return;
    }
    c.UseTransport(tcp);
    QObject::connect(&tcp, &TcpTransport::Connected, [&] { c.link.SearchNow(); });
    tcp.ConnectToHost("127.0.0.1", server.Port());
    if (!c.WaitOnline(5000)) {
        state.SkipWithError("the simulator did not answer the search");
        return;
    }

    c.clock.wakes = 0;
    for (auto _ : state) {
        if (!c.transfer.LoadModeFromDevice(0, true, Command::ReadCurrentBlock)) {
            state.SkipWithError("start sync failed");
            break;
        }
    }
    state.counters["exchanges"] = kStartSyncExchanges;
    state.counters["wakes"] =
        benchmark::Counter(double(c.clock.wakes), benchmark::Counter::kAvgIterations);
}

// The yardstick: a server that writes back what it reads, and a client that
// sends a message and runs the event loop until all of it has come back, 17
// times. Messages are as long as the start sync's replies are on average.
void BM_RawLoopbackEcho(benchmark::State &state) {
    constexpr int kReplyBytes = 1634 / kStartSyncExchanges;
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        state.SkipWithError("cannot listen on 127.0.0.1");
        return;
    }
    std::unique_ptr<QTcpSocket> peer;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        peer.reset(server.nextPendingConnection());
        peer->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(peer.get(), &QTcpSocket::readyRead,
                         [&] { peer->write(peer->readAll()); });
    });
    QTcpSocket client;
    client.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    if (!client.waitForConnected(5000)) {
        state.SkipWithError("cannot connect to 127.0.0.1");
        return;
    }
    while (!peer) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    qint64 received = 0;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { received += client.readAll().size(); });

    const QByteArray message(kReplyBytes, 'x');
    for (auto _ : state) {
        for (int i = 0; i < kStartSyncExchanges; ++i) {
            received = 0;
            client.write(message);
            while (received < message.size())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    state.counters["round_trips"] = kStartSyncExchanges;
}

} // namespace

BENCHMARK(BM_StartSyncOverLoopbackTcp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawLoopbackEcho)->Unit(benchmark::kMillisecond)->UseRealTime();
