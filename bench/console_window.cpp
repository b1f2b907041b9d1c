#include "console/ConsoleServices.h"
#include "console/frmEQ.h"
#include "controls/SkinSet.h"
#include "link/ConnectionSettings.h"
#include "link/DeviceLink.h"
#include "link/ManualLinkClock.h"
#include "link/TransferHost.h"
#include "model/ParamModel.h"
#include "model/RecordingMessageService.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

// Until the file-dialog service lands, the window never opens a dialog.
class DialogService {};

namespace {

class QuietTransferHost : public TransferHost {
public:
    void SetConsoleEnabled(bool, bool) override {}
    void SetProgressVisible(bool) override {}
    void CloseRecordLevelWindow() override {}
    void SetLevelSliderMaxima(const std::array<int32_t, 3> &) override {}
    AdminCheckResult AdminCheck() override { return AdminCheckResult::Passed; }
    void ShowBassState(uint8_t, uint8_t) override {}
    void RefreshAllControls() override {}
    void UndoClear() override {}
};

// The console window at its default size, offline, on virtual time.
struct Console {
    Console() : settings(dir.filePath(QStringLiteral("settings.ini"))) {
        window = std::make_unique<frmEQ>(services);
        window->resize(frmEQ::kMinWidth, frmEQ::kMinHeight);
        window->show();
        clock.Advance(20);
    }
    QTemporaryDir dir;
    ManualLinkClock clock;
    RecordingMessageService messages;
    ParamModel model;
    QuietTransferHost host;
    DeviceLink device{clock, messages, model, host};
    DialogService dialogs;
    ConnectionSettings settings;
    ConsoleServices services{model, LoadSkins(), device, clock, messages, dialogs, settings};
    std::unique_ptr<frmEQ> window;
};

// A page switch as the user makes it: hide, re-initialise and show the
// page's controls, refresh them from the store, rebuild the curves, then the
// plot's deferred redraw and the repaint of the whole window.
void BM_PageSwitch(benchmark::State &state) {
    Console c;
    const int pages[2] = {0, static_cast<int>(state.range(0))};
    int n = 0;
    for (auto _ : state) {
        c.window->SelectPage(pages[++n % 2]);
        c.clock.Advance(2);
        benchmark::DoNotOptimize(c.window->grab());
    }
}

// The same without the repaint: what the switch itself costs.
void BM_PageSwitchNoPaint(benchmark::State &state) {
    Console c;
    const int pages[2] = {0, static_cast<int>(state.range(0))};
    int n = 0;
    for (auto _ : state) {
        c.window->SelectPage(pages[++n % 2]);
        c.clock.Advance(2);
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

BENCHMARK(BM_PageSwitch)->Arg(3)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageSwitchNoPaint)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAllControls)->Arg(0)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
