#include "curves/CurveHost.h"
#include "curves/PageCurves.h"
#include "model/ParamModel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A console with one slider per address of the music page and enough others
// to match the size of the real slider array.
class BenchHost : public CurveHost {
public:
    BenchHost() {
        for (int a = 0; a < 190; ++a) addrs_.push_back(a < 24 ? a : 256 + a);
        points_.assign(addrs_.size(), -1);
    }
    int CurrentPage() const override { return 0; }
    int EffectEqGroup() const override { return 0; }
    int SliderCount() const override { return static_cast<int>(addrs_.size()); }
    int SliderAddr(int s) const override { return addrs_[s]; }
    int SliderEQindex(int s) const override { return points_[s]; }
    void SetSliderEQindex(int s, int point) override { points_[s] = point; }
    void ShowBandOnSlider(int, const CurvePoint &p) override { benchmark::DoNotOptimize(p); }
    void SetSliderValue(int, int value) override { benchmark::DoNotOptimize(value); }
    void SetSliderForceShowFocus(int, bool focus) override { benchmark::DoNotOptimize(focus); }

private:
    std::vector<int> addrs_;
    std::vector<int> points_;
};

// The music page with all 15 bands and both filters drawing.
struct Setup {
    explicit Setup(int width) : curves(model, host) {
        model.BuildDefaults();
        model.ParamStore()[0][15].Value = 74;  // high-pass at 80 Hz
        model.ParamStore()[0][16].Value = 300; // low-pass at 6230 Hz
        curves.Resize(width);
        curves.DrawPageWave(true);
    }
    ParamModel model;
    BenchHost host;
    PageCurves curves;
};

void BM_FullPageRecompute(benchmark::State &state) {
    Setup s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.curves.DrawPageWave(true);
        benchmark::DoNotOptimize(s.curves.TotalCurve().data());
    }
}

// One mouse move of a drag: the dragged point's row and the sum.
void BM_DragPath(benchmark::State &state) {
    Setup s(static_cast<int>(state.range(0)));
    const int point = static_cast<int>(state.range(1));
    int step = 0;
    for (auto _ : state) {
        CurvePoint &p = s.curves.Point(point);
        p.Freq = 100 + (step++ & 63);
        s.curves.ComputePointCurve(point);
        s.curves.SumCurves();
        benchmark::DoNotOptimize(s.curves.TotalCurve().data());
    }
}

} // namespace

BENCHMARK(BM_FullPageRecompute)->Arg(1006)->Arg(3840)->Unit(benchmark::kMicrosecond);
// Point 7 is a peaking band, point 15 the high-pass filter.
BENCHMARK(BM_DragPath)
    ->Args({1006, 7})
    ->Args({1006, 15})
    ->Args({3840, 7})
    ->Args({3840, 15})
    ->Unit(benchmark::kMicrosecond);
