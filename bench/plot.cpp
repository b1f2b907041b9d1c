#include "controls/SkinSet.h"
#include "curves/PageCurves.h"
#include "model/ParamModel.h"
#include "plot/PlotRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The music page with all 15 bands and both filters drawing, laid out for a
// plot of the given size.
struct Setup {
    Setup(int width, int height) : curves(model), renderer(model, curves, LoadSkins()) {
        model.BuildDefaults();
        model.StoreWrite(15, ParamField::Value, 74);  // high-pass at 80 Hz
        model.StoreWrite(16, ParamField::Value, 300); // low-pass at 6230 Hz
        curves.Resize(width);
        renderer.Resize(width, height);
        curves.DrawPageWave(0, 0, true);
        curves.UpdatePoint(9);
        renderer.DrawOtherCurves();
    }
    ParamModel model;
    PageCurves curves;
    PlotRenderer renderer;
};

// One redraw of the finished plot as during a drag: the selected point's
// area filled, its curve, the combined curve, the markers with the large
// pulse look and the point information.
void BM_DrawPlot(benchmark::State &state) {
    auto s =
        std::make_unique<Setup>(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const PlotLook look{FadePhase::SelectedCurve, PlotLook::kMaxFadeLevel, true};
    for (auto _ : state) {
        s->renderer.DrawPlot(look);
        benchmark::DoNotOptimize(s->renderer.FinalLayer().constBits());
    }
}

// The layer of the other curves, redrawn when the selection changes.
void BM_DrawOtherCurves(benchmark::State &state) {
    auto s =
        std::make_unique<Setup>(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        s->renderer.DrawOtherCurves();
        benchmark::DoNotOptimize(s->renderer.CurvesLayer().constBits());
    }
}

} // namespace

BENCHMARK(BM_DrawPlot)
    ->Args({1006, 154})
    ->Args({3840, 154})
    ->Args({3840, 1000})
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawOtherCurves)
    ->Args({1006, 154})
    ->Args({3840, 154})
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
