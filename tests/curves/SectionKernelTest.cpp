// The vector forms of the curve kernel against the scalar form, column by
// column, on every page of a set of varied mode files.
#include "curves/CurvePoint.h"
#include "curves/PageCurves.h"
#include "curves/PointSection.h"
#include "curves/SectionKernel.h"
#include "library/ModeFile.h"
#include "model/ParamModel.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr double kToleranceDb = 0.001;
constexpr int kFlatGain = 250; // raw band gain of 0 dB
constexpr int kBandItem = 1;
constexpr int kHighPassItem = 2;
constexpr int kLowPassItem = 3;

struct Form {
    const char *name;
    SectionKernel::AccumulateFn fn;
};

// Every vector form this processor can run.
std::vector<Form> VectorForms() {
    std::vector<Form> forms{{"baseline", SectionKernel::AccumulateBaseline}};
    if (SectionKernel::HasAvx2()) forms.push_back({"avx2", SectionKernel::AccumulateAvx2});
    return forms;
}

// One mode file: how its store differs from the defaults.
struct ModeCase {
    const char *name;
    std::function<void(ParamTable &, std::mt19937 &)> edit;
};

// Applies f to every band item of the table (both bass-mode slots).
void ForEachBand(ParamTable &t, const std::function<void(ParamItem &)> &f) {
    for (int a = 0; a < kAddrCount; ++a)
        if (t[0][a].ItemKind == kBandItem)
            for (int slot = 0; slot < 2; ++slot) f(t[slot][a]);
}

// Applies f to the values of every filter item (type codes and cut-offs).
void ForEachFilterItem(ParamTable &t, const std::function<void(ParamItem &, bool cutOff)> &f) {
    for (int a = 0; a < kAddrCount; ++a) {
        const int kind = t[0][a].ItemKind;
        if (kind != kHighPassItem && kind != kLowPassItem) continue;
        // A type item is followed by its cut-off; a lone item is a cut-off.
        const bool typeItem = a + 1 < kAddrCount && t[0][a + 1].ItemKind == kind;
        for (int slot = 0; slot < 2; ++slot) f(t[slot][a], !typeItem);
        if (typeItem) {
            ++a;
            for (int slot = 0; slot < 2; ++slot) f(t[slot][a], true);
        }
    }
}

int Uniform(std::mt19937 &rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

const std::vector<ModeCase> &ModeCases() {
    static const std::vector<ModeCase> cases{
        {"defaults", [](ParamTable &, std::mt19937 &) {}},
        {"random bands and filters",
         [](ParamTable &t, std::mt19937 &rng) {
             ForEachBand(t, [&](ParamItem &b) {
                 b.QType = Uniform(rng, 0, 2);
                 b.Freq = Uniform(rng, 0, 362);
                 b.Gain = Uniform(rng, 0, 410);
                 b.Q = Uniform(rng, 0, 100);
                 b.SQ = Uniform(rng, 0, 100);
                 b.EQdisabled = Uniform(rng, 0, 5) == 0 ? -1 : 0;
             });
             ForEachFilterItem(t, [&](ParamItem &f, bool cutOff) {
                 f.Value = cutOff ? Uniform(rng, 0, 362) : Uniform(rng, 0, 6);
             });
         }},
        {"extreme gains, Q and frequencies",
         [](ParamTable &t, std::mt19937 &rng) {
             ForEachBand(t, [&](ParamItem &b) {
                 b.QType = Uniform(rng, 0, 2);
                 b.Freq = Uniform(rng, 0, 1) * 362;
                 b.Gain = Uniform(rng, 0, 1) * 410;
                 b.Q = Uniform(rng, 0, 1) * 100;
                 b.SQ = Uniform(rng, 0, 1) * 100;
             });
             ForEachFilterItem(t, [&](ParamItem &f, bool cutOff) {
                 f.Value = cutOff ? (Uniform(rng, 0, 1) ? 1 : 361) : Uniform(rng, 0, 5);
             });
         }},
        {"steep filters near the ends",
         [](ParamTable &t, std::mt19937 &rng) {
             ForEachFilterItem(t, [&](ParamItem &f, bool cutOff) {
                 f.Value = cutOff ? (Uniform(rng, 0, 1) ? Uniform(rng, 1, 12)
                                                         : Uniform(rng, 350, 361))
                                  : Uniform(rng, 0, 1);
             });
         }},
        {"flat",
         [](ParamTable &t, std::mt19937 &rng) {
             ForEachBand(t, [&](ParamItem &b) {
                 b.QType = Uniform(rng, 0, 2);
                 b.Freq = Uniform(rng, 0, 362);
                 b.Gain = kFlatGain;
                 b.Q = Uniform(rng, 0, 100);
                 b.SQ = Uniform(rng, 0, 100);
             });
             // Both ends of the table switch a filter off.
             ForEachFilterItem(t, [&](ParamItem &f, bool cutOff) {
                 if (cutOff) f.Value = Uniform(rng, 0, 1) * 362;
             });
         }},
    };
    return cases;
}

class SectionKernelOnModeFiles : public ::testing::Test {
protected:
    // Writes the case as a mode file and loads that file into the store.
    void LoadCase(const ModeCase &c, uint32_t seed) {
        ParamModel defaults;
        defaults.BuildDefaults();
        auto table = std::make_unique<ParamTable>(defaults.ParamStore());
        std::mt19937 rng(seed);
        c.edit(*table, rng);
        const QString path = dir_.filePath(QStringLiteral("case.sp"));
        ASSERT_TRUE(WriteModeFile(path, *table).ok()) << c.name;
        model_.BuildDefaults();
        ASSERT_TRUE(ReadModeFile(path, model_, ParamTableId::Store).ok()) << c.name;
    }

    QTemporaryDir dir_;
    ParamModel model_;
};

// Every point of every page and EQ group, in both bass modes, at the plot's
// usual widths and at one whose grid is no multiple of any vector width.
TEST_F(SectionKernelOnModeFiles, VectorFormsMatchTheScalarFormOnEveryPage) {
    const std::vector<Form> forms = VectorForms();
    uint32_t seed = 19;
    for (const ModeCase &c : ModeCases()) {
        LoadCase(c, seed++);
        const bool flatCase = std::string(c.name) == "flat";
        for (uint8_t bassMode : {0, 1}) {
            model_.SetBassMode(bassMode);
            for (int width : {1006, 3840, 59}) {
                PageCurves curves(model_);
                curves.Resize(width);
                const int n = curves.Grid().GridCount();
                const float *phi = curves.Grid().PhiTable().data();
                const float *phi2 = curves.Grid().Phi2Table().data();
                for (int page = 0; page < kMenuKinds; ++page) {
                    for (int group = 0; group < (page == 3 ? 3 : 1); ++group) {
                        curves.DrawPageWave(page, group, true);
                        std::vector<float> total(n, 0.0f);
                        for (int p = 0; p < curves.PointCount(); ++p) {
                            const CurvePoint &point = curves.Point(p);
                            const PointSection s = PointSection::For(point, page);
                            std::vector<float> want(n, 0.0f);
                            SectionKernel::AccumulateScalar(s.Terms, s.Count, phi, phi2,
                                                            want.data(), n);
                            for (int i = 0; i < n; ++i) total[i] += want[i];
                            const bool flat = point.PointKind == CurvePointKind::Band &&
                                              point.GainOrType == kFlatGain;
                            auto check = [&](const char *form, std::span<const float> got) {
                                for (int i = 0; i < n; ++i) {
                                    ASSERT_NEAR(got[i], want[i], kToleranceDb)
                                        << c.name << " " << form << " bass mode " << int(bassMode)
                                        << " width " << width << " page " << page << " group "
                                        << group << " point " << p << " column " << i;
                                    if (flat) {
                                        ASSERT_EQ(got[i], 0.0f) << form << " point " << p;
                                    }
                                }
                            };
                            check("chosen", curves.CurveRows(p));
                            for (const Form &f : forms) {
                                std::vector<float> got(n, 0.0f);
                                f.fn(s.Terms, s.Count, phi, phi2, got.data(), n);
                                check(f.name, got);
                            }
                        }
                        for (int i = 0; i < n; ++i) {
                            ASSERT_NEAR(curves.TotalCurve()[i], total[i], kToleranceDb)
                                << c.name << " page " << page << " column " << i;
                            if (flatCase) {
                                ASSERT_EQ(curves.TotalCurve()[i], 0.0f) << page;
                            }
                        }
                    }
                }
            }
        }
    }
}

// Columns where N or D has no logarithm repeat the previous column in every
// form, across the vector forms' block and lane boundaries, and a zero on
// the first column gives 0 dB.
TEST(SectionKernel, UndefinedColumnsRepeatThePreviousOneInEveryForm) {
    // N = (1 - phi)^2 vanishes at phi = 1; D = 1.
    SectionTerms t;
    t.P1 = 2.0f;
    t.P2 = 1.0f;
    t.P3 = 1.0f;
    const int n = 300;
    std::vector<float> phi(n), phi2(n);
    for (int i = 0; i < n; ++i) phi[i] = 0.1f + 0.5f * float(i) / n;
    for (int zeroAt : {0, 3, 7, 8, 255, 256, 299}) phi[zeroAt] = 1.0f;
    for (int i = 0; i < n; ++i) phi2[i] = phi[i] * phi[i];
    std::vector<float> want(n, 1.0f);
    SectionKernel::AccumulateScalar(t, 3, phi.data(), phi2.data(), want.data(), n);
    EXPECT_EQ(want[0], 1.0f);
    EXPECT_EQ(want[3], want[2]);
    for (const Form &f : VectorForms()) {
        std::vector<float> got(n, 1.0f);
        f.fn(t, 3, phi.data(), phi2.data(), got.data(), n);
        for (int i = 0; i < n; ++i) ASSERT_NEAR(got[i], want[i], 1e-4) << f.name << " " << i;
        for (int zeroAt : {3, 7, 8, 255, 256, 299})
            EXPECT_EQ(got[zeroAt], got[zeroAt - 1]) << f.name << " " << zeroAt;
        EXPECT_EQ(got[0], 1.0f) << f.name;
    }
}

// Ratios beyond the float range (a deep stop band against a tiny
// denominator) still follow the scalar form.
TEST(SectionKernel, RatiosOutsideTheFloatRangeFollowTheScalarForm) {
    SectionTerms t;
    t.P2 = 1e-30f;
    t.Q2 = 1e20f;
    const int n = 37;
    std::vector<float> phi(n, 0.25f), phi2(n, 0.0625f);
    std::vector<float> want(n, 0.0f);
    SectionKernel::AccumulateScalar(t, 1, phi.data(), phi2.data(), want.data(), n);
    EXPECT_NEAR(want[0], -500.0f, 0.01f);
    for (const Form &f : VectorForms()) {
        std::vector<float> got(n, 0.0f);
        f.fn(t, 1, phi.data(), phi2.data(), got.data(), n);
        for (int i = 0; i < n; ++i) ASSERT_EQ(got[i], want[i]) << f.name << " " << i;
    }
}

// The sum of the rows adds in the scalar order, so every form gives the
// scalar loop's bits (signed zeros included), on any width and row count.
TEST(SectionKernel, SumOfRowsIsBitForBitTheScalarSum) {
    std::vector<std::pair<const char *, SectionKernel::SumRowsFn>> forms{
        {"baseline", SectionKernel::SumRowsBaseline}};
    if (SectionKernel::HasAvx2()) forms.push_back({"avx2", SectionKernel::SumRowsAvx2});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> db(-60.0f, 20.0f);
    for (int n : {1, 7, 8, 9, 961, 3795}) {
        for (int rowCount : {0, 1, 17}) {
            const long stride = n + 3;
            std::vector<float> rows(rowCount * stride);
            for (float &v : rows) v = db(rng);
            if (rowCount > 0) rows[0] = -0.0f;
            std::vector<float> want(n, 5.0f);
            SectionKernel::SumRowsScalar(rows.data(), rowCount, stride, want.data(), n);
            for (const auto &[name, fn] : forms) {
                std::vector<float> got(n, 5.0f);
                fn(rows.data(), rowCount, stride, got.data(), n);
                ASSERT_EQ(0, std::memcmp(got.data(), want.data(), n * sizeof(float)))
                    << name << " n " << n << " rows " << rowCount;
            }
        }
    }
}

TEST(SectionKernel, ChoosesAvx2ExactlyWhenTheProcessorHasIt) {
    EXPECT_EQ(SectionKernel::ChosenSum() == SectionKernel::SumRowsAvx2, SectionKernel::HasAvx2());
    EXPECT_EQ(SectionKernel::Chosen() == SectionKernel::AccumulateAvx2, SectionKernel::HasAvx2());
    EXPECT_EQ(std::string(SectionKernel::ChosenName()), SectionKernel::HasAvx2() ? "avx2" : "baseline");
}

} // namespace
