// Undo on the console's side, offline: a snapshot into a full history (each
// one drops the oldest image first), and the write-back of an image in which
// every parameter of one page differs. Both run inside a user's click or
// gesture and must stay well under a frame (16 ms).

#include "ConsoleUnderTest.h"
#include "clock/ManualClock.h"
#include "edit/BulkEditHost.h"
#include "edit/UndoRedo.h"

#include <benchmark/benchmark.h>

namespace {

class NoWindow : public BulkEditHost {
public:
    void SetConsoleEnabled(bool) override {}
    void RefreshAllControls() override {}
    void HighlightSelectedSlider() override {}
    void ShowBassState(uint8_t, uint8_t) override {}
    void ShowUndoState(bool, bool) override {}
};

// The console's link without a transport (offline), with undo over it.
struct OfflineConsole : ConsoleUnderTest<ManualClock> {
    NoWindow window;
    UndoRedo undo{model, console.Sender(), link, clock, window};
};

void BM_UndoSnapshotFullHistory(benchmark::State &state) {
    OfflineConsole c;
    for (int i = 0; i < UndoHistory::kSlots; ++i) c.undo.UndoSnapshot();
    for (auto _ : state) {
        c.undo.UndoSnapshot();
        benchmark::ClobberMemory();
    }
    state.counters["index"] = c.undo.History().UndoIndex();
}
BENCHMARK(BM_UndoSnapshotFullHistory)->Unit(benchmark::kMicrosecond);

void BM_UndoRestoreFullPageOffline(benchmark::State &state) {
    OfflineConsole c;
    constexpr int kEffects = 3; // the largest page: 45 items, bands and plain
    UndoImage before, after;
    c.model.RecordUndoImage(before);
    const int first = c.model.MenuStart[kEffects], last = c.model.MenuEnd[kEffects];
    for (int a = first; a <= last; ++a) {
        const bool band = c.model.ParamStore()[0][a].ItemKind == 1;
        c.model.StoreWrite(a, band ? ParamField::Gain : ParamField::Value,
                           band ? 260 : c.model.ParamStore()[0][a].Value + 1);
    }
    c.model.RecordUndoImage(after);
    bool back = true;
    for (auto _ : state) {
        c.undo.RestoreImage(back ? before : after);
        back = !back;
    }
    state.counters["addresses"] = last - first + 1;
}
BENCHMARK(BM_UndoRestoreFullPageOffline)->Unit(benchmark::kMicrosecond);

} // namespace
