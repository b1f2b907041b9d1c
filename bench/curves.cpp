// The page recompute and a drag step, side by side with their yardsticks in
// the same run: a plain vectorised reference of the same maths
// (support/CurveReference) and scipy's sosfreqz plus dB (scipy_sosfreqz.py,
// run with the system's python3 when it has scipy, skipped otherwise). The
// kernel form this processor runs is printed as each benchmark's label.
#include "curves/CurvePoint.h"
#include "curves/PageCurves.h"
#include "curves/PointListener.h"
#include "curves/PointSection.h"
#include "curves/SectionKernel.h"
#include "model/ParamModel.h"
#include "support/CurveReference.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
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
        n = curves.Grid().GridCount();
        for (int p = 0; p < curves.PointCount(); ++p) sections.push_back(SectionOf(p));
        rows.assign(sections.size() * n, 0.0f);
        total.assign(n, 0.0f);
    }
    ReferenceSection SectionOf(int point) const {
        const PointSection s = PointSection::For(curves.Point(point), curves.Page());
        return {s.Coefs.B0, s.Coefs.B1, s.Coefs.B2, s.Coefs.A1, s.Coefs.A2, s.Count};
    }
    const float *Phi() const { return curves.Grid().PhiTable().data(); }
    const float *Phi2() const { return curves.Grid().Phi2Table().data(); }

    ParamModel model;
    BenchListener listener;
    PageCurves curves;
    int n = 0;
    // The reference's input and output.
    std::vector<ReferenceSection> sections;
    std::vector<float> rows;
    std::vector<float> total;
};

void BM_FullPageRecompute(benchmark::State &state) {
    Setup s(static_cast<int>(state.range(0)));
    state.SetLabel(SectionKernel::ChosenName());
    for (auto _ : state) {
        s.curves.DrawPageWave(0, 0, true);
        benchmark::DoNotOptimize(s.curves.TotalCurve().data());
    }
}

// One mouse move of a drag: the dragged point's row and the sum.
void BM_DragPath(benchmark::State &state) {
    Setup s(static_cast<int>(state.range(0)));
    state.SetLabel(SectionKernel::ChosenName());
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

void BM_ReferencePage(benchmark::State &state) {
    Setup s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ReferencePage(s.sections.data(), static_cast<int>(s.sections.size()), s.Phi(), s.Phi2(),
                      s.rows.data(), s.total.data(), s.n);
        benchmark::DoNotOptimize(s.total.data());
    }
}

// The reference's drag step: the point's new section (coefficients from the
// project, as the dragged values give them), its row and the sum.
void BM_ReferenceDrag(benchmark::State &state) {
    Setup s(static_cast<int>(state.range(0)));
    const int point = static_cast<int>(state.range(1));
    int step = 0;
    for (auto _ : state) {
        s.curves.Point(point).Freq = 100 + (step++ & 63);
        const ReferenceSection section = s.SectionOf(point);
        ReferenceDrag(section, point, static_cast<int>(s.sections.size()), s.Phi(), s.Phi2(),
                      s.rows.data(), s.total.data(), s.n);
        benchmark::DoNotOptimize(s.total.data());
    }
}

// One section's row in each kernel form: the scalar form the curves used to
// run, the baseline vector form every x86-64 runs, and AVX2 where present.
void BM_SectionKernel(benchmark::State &state) {
    Setup s(static_cast<int>(state.range(1)));
    const std::pair<const char *, SectionKernel::AccumulateFn> forms[] = {
        {"scalar", SectionKernel::AccumulateScalar},
        {"baseline", SectionKernel::AccumulateBaseline},
        {"avx2", SectionKernel::HasAvx2() ? SectionKernel::AccumulateAvx2 : nullptr}};
    const auto [name, fn] = forms[state.range(0)];
    if (!fn) {
        state.SkipWithError("this processor has no AVX2");
        return;
    }
    state.SetLabel(name);
    const PointSection section = PointSection::For(s.curves.Point(7), 0);
    std::vector<float> row(s.n, 0.0f);
    for (auto _ : state) {
        fn(section.Terms, section.Count, s.Phi(), s.Phi2(), row.data(), s.n);
        benchmark::DoNotOptimize(row.data());
    }
}

// scipy's figures for one width, measured once by the script.
struct ScipyFigures {
    double rowsSeconds = 0;
    double totalSeconds = 0;
    double maxDiffDb = 0;
};

std::optional<ScipyFigures> MeasureScipy(int width, QString &why) {
    static std::map<int, std::optional<ScipyFigures>> measured;
    static QString lastWhy;
    if (auto it = measured.find(width); it != measured.end()) {
        why = lastWhy;
        return it->second;
    }
    Setup s(width);
    QJsonArray freqs, sections, total;
    for (int i = 0; i < s.n; ++i) freqs.append(s.curves.FreqAtX(CurveGrid::kLeft + i));
    for (const ReferenceSection &r : s.sections)
        sections.append(QJsonArray{r.b0, r.b1, r.b2, r.a1, r.a2, r.count});
    for (float v : s.curves.TotalCurve()) total.append(double(v));
    const QByteArray input = QJsonDocument(QJsonObject{
                                               {"freqs", freqs},
                                               {"sections", sections},
                                               {"total", total},
                                           })
                                 .toJson(QJsonDocument::Compact);
    // Debian's python3 is the one python3-scipy installs into.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : QStringLiteral("python3");
    QProcess proc;
    proc.start(python, {QStringLiteral(TAV_BENCH_DIR "/scipy_sosfreqz.py")});
    std::optional<ScipyFigures> out;
    if (!proc.waitForStarted()) {
        lastWhy = QStringLiteral("no python3");
    } else {
        proc.write(input);
        proc.closeWriteChannel();
        proc.waitForFinished(120000);
        if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() == 3) {
            lastWhy = QStringLiteral("python3 has no scipy (python3-scipy)");
        } else if (proc.exitCode() != 0) {
            lastWhy = QStringLiteral("scipy_sosfreqz.py failed: ") +
                      QString::fromUtf8(proc.readAllStandardError()).left(200);
        } else {
            const QJsonObject o = QJsonDocument::fromJson(proc.readAllStandardOutput()).object();
            out = ScipyFigures{o["rows"].toDouble(), o["total"].toDouble(),
                               o["max_diff_db"].toDouble()};
        }
    }
    measured[width] = out;
    why = lastWhy;
    return out;
}

// scipy's processor time per call, reported as this benchmark's (manual)
// time: range(1) 0 gives the per-point rows and their sum, 1 the whole
// cascade's total alone. max_diff_db is how far scipy's total lies from the
// project's (the project keeps its historic short 2*pi, so a few hundredths
// are expected near the top of the range).
void BM_ScipySosfreqz(benchmark::State &state) {
    QString why;
    const std::optional<ScipyFigures> f = MeasureScipy(static_cast<int>(state.range(0)), why);
    if (!f) {
        state.SkipWithError(("skipped: " + why).toStdString().c_str());
        return;
    }
    const double seconds = state.range(1) == 0 ? f->rowsSeconds : f->totalSeconds;
    state.SetLabel(state.range(1) == 0 ? "rows+sum" : "total only");
    for (auto _ : state) state.SetIterationTime(seconds);
    state.counters["max_diff_db"] = f->maxDiffDb;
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
BENCHMARK(BM_ReferencePage)->Arg(1006)->Arg(3840)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceDrag)
    ->Args({1006, 7})
    ->Args({1006, 15})
    ->Args({3840, 7})
    ->Args({3840, 15})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SectionKernel)
    ->ArgsProduct({{0, 1, 2}, {1006, 3840}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScipySosfreqz)
    ->ArgsProduct({{1006, 3840}, {0, 1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);
