#include "curves/CurvePoint.h"
#include "curves/PageCurves.h"
#include "curves/PointListener.h"
#include "model/ParamModel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A console with one slider per address of the music page and enough others
// to match the size of the real slider array, found by address through a
// table as the console's binding table does.
class BenchListener : public PointListener {
public:
    BenchListener() : sliderOf_(kAddrCount, -1) {
        for (int s = 0; s < 190; ++s) {
            const int addr = s < 24 ? s : 256 + s;
            if (sliderOf_[addr] < 0) sliderOf_[addr] = s;
        }
        labels_.assign(190, -1);
    }
    void PointsUnbound() override { std::fill(labels_.begin(), labels_.end(), -1); }
    void PointBound(int point, int addr, const CurvePoint &values) override {
        const int s = sliderOf_[addr];
        if (s < 0) return;
        labels_[s] = point;
        benchmark::DoNotOptimize(values);
    }
    void PointValuesChanged(int, int, const CurvePoint &values) override {
        benchmark::DoNotOptimize(values);
    }
    void PointHighlighted(int, int addr, bool selected) override {
        benchmark::DoNotOptimize(sliderOf_[addr]);
        benchmark::DoNotOptimize(selected);
    }

private:
    std::vector<int> sliderOf_; // per address: first slider bound to it, or -1
    std::vector<int> labels_;
};

// The music page with all 15 bands and both filters drawing.
struct Setup {
    explicit Setup(int width) : curves(model) {
        curves.SetListener(&listener);
        model.BuildDefaults();
        model.StoreWrite(15, ParamField::Value, 74);  // high-pass at 80 Hz
        model.StoreWrite(16, ParamField::Value, 300); // low-pass at 6230 Hz
        curves.Resize(width);
        curves.DrawPageWave(0, 0, true);
    }
    ParamModel model;
    BenchListener listener;
    PageCurves curves;
};

void BM_FullPageRecompute(benchmark::State &state) {
    Setup s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.curves.DrawPageWave(0, 0, true);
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
