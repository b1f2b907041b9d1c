// The edit path end to end: a user's slider step in the console window until
// the speaker simulator receives its frame, over a real TCP connection on
// 127.0.0.1, on the program's clock; and a long drag's frames and CPU.

#include "ConsoleUnderTest.h"
#include "SpeakerDevice.h"
#include "SpeakerServer.h"
#include "clock/QtClock.h"
#include "console/ConsoleServices.h"
#include "console/frmEQ.h"
#include "controls/MScrollBar.h"
#include "controls/SkinSet.h"
#include "controls/SliderLayout.h"
#include "link/ConnectionSettings.h"
#include "link/wifi/TcpTransport.h"
#include "model/RecordingDialogService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kLevelAddr = 1024; // the main output's music level

// The console window online with the simulator over loopback TCP.
struct OnlineConsole : ConsoleUnderTest<QtClock> {
    QTemporaryDir dir;
    RecordingDialogService dialogs;
    ConnectionSettings settings{dir.filePath(QStringLiteral("settings.ini"))};
    SpeakerDevice speaker;
    SpeakerServer server{speaker};
    TcpTransport tcp;
    ConsoleServices services{model, LoadSkins(), console, clock, messages, dialogs, settings};
    std::unique_ptr<frmEQ> window;
    MScrollBar *slider = nullptr;

    bool Start() {
        if (!server.Listen(QHostAddress::LocalHost, 0)) return false;
        window = std::make_unique<frmEQ>(services);
        window->show();
        UseTransport(tcp);
        QObject::connect(&tcp, &TcpTransport::Connected, [this] { clock.Wake(); });
        tcp.ConnectToHost(QStringLiteral("127.0.0.1"), server.Port());
        if (!clock.RunUntil([&] { return tcp.IsConnected(); }, 5000)) return false;
        link.SearchNow();
        if (!WaitOnline(5000)) return false;
        window->SelectPage(4);
        slider = window->MyScrollBar(window->Bindings().SliderAt(kLevelAddr));
        return slider != nullptr;
    }

    // One key step of the level slider, as the user makes it under the pointer.
    void Step(int dir) {
        const SliderLayout &l = slider->Layout();
        const int c = int(l.ThumbCentre(slider->Position(), slider->MaxValue()));
        const QPoint at =
            l.IsVertical() ? QPoint(l.thumbFixed + 2, c) : QPoint(c, l.thumbFixed + 2);
        QEnterEvent enter(at, at, slider->mapToGlobal(at));
        QApplication::sendEvent(slider, &enter);
        const Qt::Key key = dir > 0 ? Qt::Key_Up : Qt::Key_Down;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(slider, &press);
    }

    qsizetype Frames() const { return speaker.Requests().size(); }
};

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// From the slider's step to the simulator's receipt of the frame.
void BM_EditLatencyLoopbackTcp(benchmark::State &state) {
    OnlineConsole c;
    if (!c.Start()) return state.SkipWithError("no loopback connection to the simulator");
    std::vector<double> ms;
    int dir = -1;
    QObject::connect(&c.server, &SpeakerServer::BytesReceived, [&c] { c.clock.Wake(); });
    for (auto _ : state) {
        // Let the previous exchange's reply arrive first.
        c.clock.RunUntil([] { return false; }, 20);
        const qsizetype before = c.Frames();
        QElapsedTimer t;
        t.start();
        c.Step(dir);
        dir = -dir;
        if (!c.clock.RunUntil([&] { return c.Frames() > before; }, 1000))
            return state.SkipWithError("the edit never reached the simulator");
        const double elapsed = double(t.nsecsElapsed()) / 1e6;
        ms.push_back(elapsed);
        state.SetIterationTime(elapsed / 1e3);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}
BENCHMARK(BM_EditLatencyLoopbackTcp)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// Ten seconds of continuous movement at 100 events per second: the frames
// that reach the simulator (at most one per 10 ms tick) and the CPU the
// process used (console and in-process simulator together).
void BM_TenSecondDrag(benchmark::State &state) {
    OnlineConsole c;
    if (!c.Start()) return state.SkipWithError("no loopback connection to the simulator");
    for (auto _ : state) {
        const qsizetype before = c.Frames();
        const double cpu0 = CpuSeconds();
        QElapsedTimer t;
        t.start();
        int events = 0;
        QTimer mover;
        QObject::connect(&mover, &QTimer::timeout, [&] {
            c.Step((events / 50) % 2 ? 1 : -1); // down and up in half-second sweeps
            ++events;
        });
        mover.start(10);
        c.clock.RunUntil([&] { return events >= 1000; }, 10000);
        mover.stop();
        c.clock.RunUntil([] { return false; }, 100);
        const double wall = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(wall);
        state.counters["events"] = events;
        state.counters["frames"] = double(c.Frames() - before);
        state.counters["cpu_pct"] = 100.0 * (CpuSeconds() - cpu0) / wall;
        state.counters["last_frame_matches"] =
            c.speaker.CurrentValue(c.model.BassMode, kLevelAddr) ==
            c.model.Item(c.model.BassMode, kLevelAddr).Value;
    }
}
BENCHMARK(BM_TenSecondDrag)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The console online and left alone for five seconds.
void BM_IdleOnline(benchmark::State &state) {
    OnlineConsole c;
    if (!c.Start()) return state.SkipWithError("no loopback connection to the simulator");
    for (auto _ : state) {
        const double cpu0 = CpuSeconds();
        QElapsedTimer t;
        t.start();
        c.clock.RunUntil([] { return false; }, 5000);
        const double wall = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(wall);
        state.counters["cpu_pct"] = 100.0 * (CpuSeconds() - cpu0) / wall;
    }
}
BENCHMARK(BM_IdleOnline)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
