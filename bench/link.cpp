// The start sync against the simulator over loopback TCP: the 17 exchanges
// of LoadModeFromDevice, from the call to its return.

#include "SpeakerDevice.h"
#include "SpeakerServer.h"
#include "link/DeviceLink.h"
#include "link/HeadlessTransferHost.h"
#include "link/QtLinkClock.h"
#include "link/wifi/TcpTransport.h"
#include "model/ParamModel.h"
#include "model/StderrMessageService.h"

#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

void BM_StartSyncOverLoopbackTcp(benchmark::State &state) {
    QtLinkClock clock;
    StderrMessageService messages;
    ParamModel model;
    model.BuildDefaults();
    HeadlessTransferHost host;
    DeviceLink console(clock, messages, model, host);
    ConnectionManager &link = console.Link();
    SpeakerDevice device;
    SpeakerServer server(device);
    TcpTransport tcp;
    if (!server.Listen(QHostAddress::LocalHost, 0)) {
        state.SkipWithError("cannot listen on 127.0.0.1");
        return;
    }
    link.AttachTransport(tcp);
    link.SetActiveTransport(&tcp);
    QObject::connect(&tcp, &TcpTransport::Connected, [&] { link.SearchNow(); });
    QObject::connect(&link, &ConnectionManager::ConnectStatusChanged, [&] { clock.Wake(); });
    bool expired = false;
    QTimer guard; // only against a hang when the connection never comes up
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        expired = true;
        clock.Wake();
    });
    guard.start(5000);
    tcp.ConnectToHost("127.0.0.1", server.Port());
    clock.RunUntil([&] { return link.Online() || expired; });
    if (!link.Online()) {
        state.SkipWithError("the simulator did not answer the search");
        return;
    }
    link.TakeStartSyncRequest();

    for (auto _ : state) {
        if (!console.Transfer().LoadModeFromDevice(0, true, Command::ReadCurrentBlock)) {
            state.SkipWithError("start sync failed");
            break;
        }
    }
    state.counters["exchanges"] = 17;
}

} // namespace

BENCHMARK(BM_StartSyncOverLoopbackTcp)->Unit(benchmark::kMillisecond)->UseRealTime();
