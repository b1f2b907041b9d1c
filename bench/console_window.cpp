// The console window alone: a page switch and RefreshAllControls.

#include "ConsoleUnderTest.h"
#include "clock/ManualClock.h"
#include "console/ConsoleServices.h"
#include "console/frmEQ.h"
#include "controls/SkinSet.h"
#include "link/ConnectionSettings.h"
#include "model/RecordingDialogService.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The console window at its default size, offline, on virtual time.
struct Console : ConsoleUnderTest<ManualClock> {
    Console() : settings(dir.filePath(QStringLiteral("settings.ini"))) {
        window = std::make_unique<frmEQ>(services);
        window->resize(frmEQ::kMinWidth, frmEQ::kMinHeight);
        window->show();
        clock.Advance(20);
    }
    QTemporaryDir dir;
    RecordingDialogService dialogs;
    ConnectionSettings settings;
    ConsoleServices services{model, LoadSkins(), console, clock, messages, dialogs, settings};
    std::unique_ptr<frmEQ> window;
};

// A page switch as the user makes it: hide, re-initialise and show the
// page's controls, refresh them from the store, rebuild the curves, then the
// plot's deferred redraw and (second argument 1) the repaint of the window.
void BM_PageSwitch(benchmark::State &state) {
    Console c;
    const int pages[2] = {0, static_cast<int>(state.range(0))};
    const bool paint = state.range(1) != 0;
    int n = 0;
    for (auto _ : state) {
        c.window->SelectPage(pages[++n % 2]);
        c.clock.Advance(2);
        if (paint) benchmark::DoNotOptimize(c.window->grab());
    }
}

// RefreshAllControls of one page (0: 15 strips and both filters drawing, 3:
// the effects page with the most controls), curves included.
void BM_RefreshAllControls(benchmark::State &state) {
    Console c;
    c.window->SelectPage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        c.window->RefreshAllControls();
        c.clock.Advance(2);
    }
}

} // namespace

BENCHMARK(BM_PageSwitch)
    ->Args({3, 0})
    ->Args({4, 0})
    ->Args({3, 1})
    ->Args({4, 1})
    ->Args({7, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAllControls)->Arg(0)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
