// The start sync against the simulator over loopback TCP: the 17 exchanges
// of LoadModeFromDevice, from the call to its return.

#include "ConsoleUnderTest.h"
#include "SpeakerDevice.h"
#include "SpeakerServer.h"
#include "clock/QtClock.h"
#include "link/wifi/TcpTransport.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StartSyncOverLoopbackTcp(benchmark::State &state) {
    ConsoleUnderTest<QtClock> c;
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

    for (auto _ : state) {
        if (!c.transfer.LoadModeFromDevice(0, true, Command::ReadCurrentBlock)) {
            state.SkipWithError("start sync failed");
            break;
        }
    }
    state.counters["exchanges"] = 17;
}

} // namespace

BENCHMARK(BM_StartSyncOverLoopbackTcp)->Unit(benchmark::kMillisecond)->UseRealTime();
