// Cost of one slider redraw, as paid on every drag step and every value
// written in by a page refresh (up to 190 sliders at once).
#include "controls/MScrollBar.h"
#include "controls/SkinSet.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SliderRedraw(benchmark::State &state) {
    MScrollBar s(LoadSkins());
    SliderDesign d;
    d.ScrollBarType = int(state.range(0));
    d.ValueType = d.ScrollBarType == 2 ? 13 : 0;
    d.MaxValue = 148;
    s.ApplyDesign(d);
    int v = 0;
    for (auto _ : state) {
        s.SetValue(float(v));
        v = (v + 7) % s.MaxValue();
    }
}

} // namespace

// Fader, equaliser strip, horizontal slider, the compact sliders whose
// track images are drawn through a mapping (3, 4), knob.
BENCHMARK(BM_SliderRedraw)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Unit(benchmark::kMicrosecond);
