// Cost of one slider redraw, as paid on every drag step and every value
// written in by a page refresh (up to 190 sliders at once).
#include "controls/MScrollBar.h"
#include "controls/SkinSet.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>

namespace {

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The slider is shown (off screen): a hidden control leaves its layers until
// it is shown. Besides wall and CPU time of the drawing thread, the CPU time
// other threads of the process spent meanwhile, per unit of the drawing
// thread's: Qt hands smooth scaling of tall images to its thread pool, so
// this is near 0 when no redraw scales an image, whatever else the machine
// is doing (which wall time also counts).
void BM_SliderRedraw(benchmark::State &state) {
    MScrollBar s(LoadSkins());
    SliderDesign d;
    d.ScrollBarType = int(state.range(0));
    d.ValueType = d.ScrollBarType == 2 ? 13 : 0;
    d.MaxValue = 148;
    s.ApplyDesign(d);
    s.show();
    int v = 0;
    const double process0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double thread0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (auto _ : state) {
        s.SetValue(float(v));
        v = (v + 7) % s.MaxValue();
    }
    const double thread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
    const double others = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0 - thread;
    state.counters["other_threads_cpu"] = thread > 0 ? others / thread : 0;
}

// The machine's own wall-to-CPU ratio in the same run: plain arithmetic on
// the drawing thread, about as long as a redraw, touching nothing shared.
// On a loaded machine wall time exceeds CPU time by this much for any work,
// so a redraw's ratio is read against this one.
void BM_CpuYardstick(benchmark::State &state) {
    uint64_t x = 88172645463325252ull;
    for (auto _ : state) {
        for (int i = 0; i < 20000; ++i) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
        }
        benchmark::DoNotOptimize(x);
    }
}

} // namespace

BENCHMARK(BM_CpuYardstick)->Unit(benchmark::kMicrosecond);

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
