#include "curves/PageCurves.h"
#include "FakeConsole.h"
#include "FakeCurveView.h"
#include "ModelSetup.h"
#include "curves/PagePointBuilder.h"
#include "model/ParamModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kWidth = 1006;

bool IsFlat(std::span<const float> row) {
    return std::all_of(row.begin(), row.end(), [](float v) { return v == 0.0f; });
}

// The default store with one slider per parameter address of kinds 0 .. 7.
class PageCurvesTest : public ::testing::Test {
protected:
    PageCurvesTest() : curves(model) {
        model.BuildDefaults();
        host.AddSliders(0, 1817);
        curves.SetView(&view);
        curves.SetListener(&host);
        curves.Resize(kWidth);
    }

    void Draw(int page, int group = 0) { curves.DrawPageWave(page, group); }
    // The slider showing a point: the first of the point's bound address.
    int SliderOfPoint(int point) const { return host.SliderOf(curves.Point(point).ValueAddr()); }
    const ParamItem &Item(int slot, int addr) const { return model.ParamStore()[slot][addr]; }
    // Writes a field in both bass-mode slots.
    void SetValue(int addr, int value) {
        model_setup::PokeStore(model, 0, addr, ParamField::Value, value);
        model_setup::PokeStore(model, 1, addr, ParamField::Value, value);
    }
    // Column of the grid closest to a frequency.
    int ColumnOf(double hz) const {
        return static_cast<int>(std::lround(curves.XAtFreq(hz))) - CurveGrid::kLeft;
    }

    ParamModel model;
    FakeConsole host;
    FakeCurveView view;
    PageCurves curves;
};

} // namespace

TEST_F(PageCurvesTest, MusicPageUsesAllSeventeenPoints) {
    Draw(0);
    ASSERT_EQ(curves.PointCount(), 17);
    for (int p = 0; p < 15; ++p) {
        EXPECT_EQ(curves.Point(p).PointKind, CurvePointKind::Band) << p;
        EXPECT_EQ(curves.Point(p).Addr, p);
        EXPECT_EQ(curves.Point(p).Row, p);
        EXPECT_EQ(host.sliders[host.SliderOf(p)].point, p);
    }
    EXPECT_EQ(curves.Point(15).PointKind, CurvePointKind::HighPass);
    EXPECT_EQ(curves.Point(15).Addr, 15);
    EXPECT_EQ(curves.Point(16).PointKind, CurvePointKind::LowPass);
    EXPECT_EQ(curves.Point(16).Addr, 16);
    EXPECT_EQ(curves.SelectedPoint(), 0);
    EXPECT_EQ(view.rebuilt, 1);
    EXPECT_FALSE(view.lastKeepTimersOff);

    // The singing copy carries a curve: band 0 is +8 dB at 25 Hz.
    EXPECT_NEAR(curves.CurveRows(0)[ColumnOf(25.3)], 8.0f, 0.1f);
    // The total is the sum of the rows.
    const int col = ColumnOf(1000.0);
    float sum = 0.0f;
    for (int p = 0; p < 17; ++p) sum += curves.CurveRows(p)[col];
    EXPECT_NEAR(curves.TotalCurve()[col], sum, 1e-4f);
    EXPECT_EQ(curves.TotalCurve().size(), 961u);
}

TEST_F(PageCurvesTest, BassModeSelectsTheSlotThePointsShow) {
    model.SetBassMode(1); // the dancing copy is flat
    Draw(0);
    EXPECT_EQ(curves.Point(0).GainOrType, 250);
    EXPECT_TRUE(IsFlat(curves.TotalCurve()));
}

TEST_F(PageCurvesTest, FiltersAtEitherEndOfTheTableAddNothing) {
    // Subwoofer page: HP type/cut-off at 1799/1800, LP type/cut-off at 1801/1802.
    struct Case {
        int hp, lp;
        bool hpFlat, lpFlat;
    };
    const Case cases[] = {{0, 362, true, true},
                          {1, 361, false, false},
                          {362, 0, true, true},
                          {74, 146, false, false}};
    for (const Case &k : cases) {
        SetValue(1800, k.hp);
        SetValue(1802, k.lp);
        Draw(7);
        ASSERT_EQ(curves.PointCount(), 7);
        EXPECT_EQ(curves.Point(5).Freq, k.hp);
        EXPECT_EQ(curves.Point(6).Freq, k.lp);
        EXPECT_EQ(IsFlat(curves.CurveRows(5)), k.hpFlat) << k.hp;
        EXPECT_EQ(IsFlat(curves.CurveRows(6)), k.lpFlat) << k.lp;
        if (k.hpFlat && k.lpFlat) {
            // The combined curve is that of the bands alone.
            for (int col : {0, ColumnOf(100.0), 960}) {
                float bands = 0.0f;
                for (int b = 0; b < 5; ++b) bands += curves.CurveRows(b)[col];
                EXPECT_FLOAT_EQ(curves.TotalCurve()[col], bands) << col;
            }
        }
    }
}

TEST_F(PageCurvesTest, FilterPairsTakeTheirTypeAndBindTheCutOffSlider) {
    SetValue(1799, 3); // Bessel 24dB
    SetValue(1800, 95);
    Draw(7);
    const CurvePoint &hp = curves.Point(5);
    EXPECT_EQ(hp.Addr, 1799);
    EXPECT_EQ(hp.IsPair, -1);
    EXPECT_EQ(hp.GainOrType, 3);
    EXPECT_EQ(hp.Freq, 95);
    EXPECT_EQ(hp.ValueAddr(), 1800);
    EXPECT_EQ(hp.TypeAddr(), 1799);
    EXPECT_EQ(curves.PointOfAddr(1800), 5);
    EXPECT_EQ(curves.PointOfTypeAddr(1799), 5);
    EXPECT_EQ(curves.PointOfAddr(1799), PageCurves::kNoPoint); // the type item is no bound address
    EXPECT_EQ(host.sliders[host.SliderOf(1800)].value, 95);
    EXPECT_EQ(host.sliders[host.SliderOf(1800)].point, 5);
    EXPECT_EQ(host.sliders[host.SliderOf(1799)].point, -1);
    EXPECT_EQ(curves.Point(6).Addr, 1801);
    EXPECT_EQ(curves.Point(6).Freq, 146);
    // Drawn from the five-entry list: two Bessel sections at 120 Hz, and the
    // default low-pass type 0 is four Butterworth sections at 321 Hz.
    EXPECT_NEAR(curves.CurveRows(5)[ColumnOf(120.0)], 2 * -4.77, 0.1);
    EXPECT_NEAR(curves.CurveRows(6)[ColumnOf(321.0)], 4 * -3.01, 0.15);
}

TEST_F(PageCurvesTest, CutOffIndexKeepsTheOffEndsAndClampsTheRest) {
    const std::pair<int, int> cases[] = {{0, 0},  {362, 362}, {1, 1},      {361, 361},
                                         {-4, 1}, {363, 361}, {5000, 361}, {200, 200}};
    for (auto [stored, drawn] : cases)
        EXPECT_EQ(PagePointBuilder::CutOffIndex(stored), drawn) << stored;
}

TEST_F(PageCurvesTest, SwitchedOffBandKeepsItsPointWithAFlatRow) {
    Draw(0);
    const float before = curves.TotalCurve()[ColumnOf(630.0)];
    model_setup::PokeStore(model, 0, 7, ParamField::EQdisabled,
                           -1); // 630 Hz, +15 dB in the singing copy
    Draw(0);
    ASSERT_EQ(curves.PointCount(), 17);
    EXPECT_EQ(curves.Point(7).BandOff, -1);
    EXPECT_TRUE(host.sliders[host.SliderOf(7)].band.BandOff == -1);
    EXPECT_TRUE(IsFlat(curves.CurveRows(7)));
    EXPECT_LT(curves.TotalCurve()[ColumnOf(630.0)], before - 10.0f);
}

TEST_F(PageCurvesTest, LoneHighPassCutOffUsesTwoSectionsOnlyOnMicrophonePages) {
    // Same cut-off (index 74, 80.3 Hz) on pages 0 .. 3; only pages 1 and 2
    // draw the 24 dB response.
    SetValue(15, 74);
    struct Case {
        int page, hpAddr, point, type;
        double dbAtCutOff;
    };
    const Case cases[] = {{0, 15, 15, 0, -3.01}, {1, 256, 15, 1, -6.02}, {2, 512, 15, 1, -6.02}};
    for (const Case &k : cases) {
        Draw(k.page);
        const CurvePoint &hp = curves.Point(k.point);
        ASSERT_EQ(hp.Addr, k.hpAddr) << k.page;
        EXPECT_EQ(hp.IsPair, 0);
        EXPECT_EQ(hp.GainOrType, k.type);
        EXPECT_EQ(hp.Freq, 74);
        EXPECT_NEAR(curves.CurveRows(k.point)[ColumnOf(80.3)], k.dbAtCutOff, 0.1) << k.page;
    }
    // Effects page: lone cut-offs, one section each.
    SetValue(774, 74);
    Draw(3, 0);
    EXPECT_EQ(curves.Point(5).GainOrType, 0);
    EXPECT_NEAR(curves.CurveRows(5)[ColumnOf(80.3)], -3.01, 0.1);
    EXPECT_EQ(curves.Point(6).GainOrType, 0); // lone low-pass
}

TEST_F(PageCurvesTest, EffectsPagePointsFollowTheEqGroup) {
    struct Case {
        int group;
        int count;
        int firstBand;
        int hp, lp; // -1: none
    };
    const Case cases[] = {{0, 7, 776, 774, 775}, {1, 7, 794, 781, 782}, {2, 5, 799, -1, -1}};
    for (const Case &k : cases) {
        Draw(3, k.group);
        ASSERT_EQ(curves.PointCount(), k.count) << k.group;
        for (int b = 0; b < 5; ++b) EXPECT_EQ(curves.Point(b).Addr, k.firstBand + b);
        if (k.hp >= 0) {
            EXPECT_EQ(curves.Point(5).Addr, k.hp);
            EXPECT_EQ(curves.Point(5).PointKind, CurvePointKind::HighPass);
            EXPECT_EQ(curves.Point(6).Addr, k.lp);
            EXPECT_EQ(curves.Point(6).PointKind, CurvePointKind::LowPass);
        }
    }
    // Sliders of the other groups lose their labels.
    EXPECT_EQ(host.sliders[host.SliderOf(776)].point, -1);
    EXPECT_EQ(host.sliders[host.SliderOf(799)].point, 0);
}

TEST_F(PageCurvesTest, PlotLockedOnlyWithAutoControlAndPerBassModeBands) {
    struct Case {
        int autoControl;
        int page;
        bool locked;
    };
    const Case cases[] = {
        {1, 7, true},  // subwoofer bands differ per bass mode
        {1, 4, true},  // so do the main output's
        {1, 1, false}, // microphone bands are shared
        {0, 7, false}, // auto control off
        {1, 8, false}, // no band on the page
    };
    for (const Case &k : cases) {
        model.SetBassAutoControl(static_cast<uint8_t>(k.autoControl));
        Draw(k.page);
        EXPECT_EQ(curves.PlotLocked(), k.locked) << k.autoControl << " page " << k.page;
    }
}

TEST_F(PageCurvesTest, PointWithoutSliderUpdatesNoSlider) {
    FakeConsole sparse;
    sparse.AddSlider(2560);
    sparse.AddSliders(0, 6); // bands 0 .. 6 only
    PageCurves c(model);
    c.SetListener(&sparse);
    c.Resize(kWidth);
    c.DrawPageWave(0, 0);
    EXPECT_EQ(sparse.unbound, 1);
    EXPECT_EQ(sparse.SliderOf(c.Point(0).ValueAddr()), 1);
    EXPECT_EQ(sparse.sliders[1].point, 0);
    EXPECT_EQ(sparse.SliderOf(c.Point(7).ValueAddr()), -1);
    EXPECT_EQ(sparse.SliderOf(c.Point(15).ValueAddr()), -1);
    // Slider 0 (another parameter) is neither labelled nor written.
    EXPECT_EQ(sparse.sliders[0].point, -1);
    EXPECT_FALSE(sparse.sliders[0].hasBand);
    EXPECT_EQ(sparse.sliders[0].value, -12345);
    // Without a listener the curves are the same.
    PageCurves alone(model);
    alone.Resize(kWidth);
    alone.DrawPageWave(0, 0);
    EXPECT_TRUE(
        std::equal(alone.TotalCurve().begin(), alone.TotalCurve().end(), c.TotalCurve().begin()));
}

TEST_F(PageCurvesTest, FirstSliderOfAnAddressIsTheOneBound) {
    const int second = host.AddSlider(3); // a later slider for band 3
    Draw(0);
    EXPECT_EQ(SliderOfPoint(3), 3);
    EXPECT_EQ(host.sliders[3].point, 3);
    EXPECT_EQ(host.sliders[second].point, -1);
    EXPECT_FALSE(host.sliders[second].hasBand);
    const CurvePoint &shown = host.sliders[3].band;
    EXPECT_EQ(shown.Freq, Item(0, 3).Freq);
    EXPECT_EQ(shown.GainOrType, Item(0, 3).Gain);
    EXPECT_EQ(shown.Q, 16);
    EXPECT_EQ(shown.SQ, 10);
}

TEST_F(PageCurvesTest, UpdatePointRecomputesTheEditedRowAndHighlightsItsSlider) {
    const int other = host.AddSlider(2560); // outside the page: never highlighted
    Draw(1);
    host.sliders[other].point = 4;
    curves.UpdatePoint(0);
    EXPECT_FALSE(view.lastSelectionChanged);

    CurvePoint &p = curves.Point(4);
    p.GainOrType = 370; // +12 dB, edited on its slider
    curves.UpdatePoint(4);
    EXPECT_EQ(curves.SelectedPoint(), 4);
    EXPECT_TRUE(view.lastSelectionChanged);
    EXPECT_EQ(view.updated, 2);
    const int col = ColumnOf(160.0);
    EXPECT_NEAR(curves.CurveRows(4)[col], 12.0f, 0.05f);
    EXPECT_GT(curves.TotalCurve()[col], 11.0f);

    for (int p2 = 0; p2 < curves.PointCount(); ++p2)
        EXPECT_EQ(host.sliders[SliderOfPoint(p2)].focus, p2 == 4) << p2;
    EXPECT_EQ(host.sliders[other].focusCalls, 0);
    EXPECT_EQ(host.sliders[host.SliderOf(276)].focusCalls, 0); // unlabelled level slider

    curves.UpdatePoint(17); // no such point
    curves.UpdatePoint(-1);
    EXPECT_EQ(curves.SelectedPoint(), 4);
    EXPECT_EQ(view.updated, 2);
}

TEST_F(PageCurvesTest, DragPathLeavesOtherRowsAlone) {
    Draw(0);
    const std::vector<float> row3(curves.CurveRows(3).begin(), curves.CurveRows(3).end());
    curves.Point(5).Freq = 250;
    curves.ComputePointCurve(5);
    curves.SumCurves();
    EXPECT_TRUE(std::equal(row3.begin(), row3.end(), curves.CurveRows(3).begin()));
    EXPECT_EQ(view.updated, 0);
}

TEST_F(PageCurvesTest, NarrowPlotKeepsThePreviousCurves) {
    Draw(0);
    const std::vector<float> total(curves.TotalCurve().begin(), curves.TotalCurve().end());
    EXPECT_FALSE(curves.Resize(30));
    EXPECT_EQ(curves.Grid().GridCount(), 961);
    EXPECT_TRUE(std::equal(total.begin(), total.end(), curves.TotalCurve().begin()));
    // A refresh while minimised still rebuilds the points on the old grid.
    model_setup::PokeStore(model, 0, 7, ParamField::Gain, 250);
    curves.DrawPageWave(0, 0, true);
    EXPECT_EQ(curves.TotalCurve().size(), 961u);
    EXPECT_TRUE(view.lastKeepTimersOff);

    // Wide again: a new grid whose rows wait for the next rebuild.
    EXPECT_TRUE(curves.Resize(3840));
    EXPECT_EQ(curves.TotalCurve().size(), 3795u);
    EXPECT_TRUE(IsFlat(curves.TotalCurve()));
    curves.DrawPageWave(0, 0, true);
    ASSERT_EQ(curves.CurveRows(0).size(), 3795u);
    EXPECT_NEAR(curves.CurveRows(0)[ColumnOf(25.3)], 8.0f, 0.1f);
}

TEST_F(PageCurvesTest, BadStoredValuesDrawFiniteCurves) {
    model_setup::PokeStore(model, 0, 0, ParamField::Q, 400); // beyond the Q table
    model_setup::PokeStore(model, 0, 1, ParamField::QType,
                           1); // low shelf with a slope far too steep for its gain
    model_setup::PokeStore(model, 0, 1, ParamField::SQ, 100);
    model_setup::PokeStore(model, 0, 1, ParamField::Gain, 370);
    model_setup::PokeStore(model, 0, 2, ParamField::Freq, 9999); // beyond the frequency table
    model_setup::PokeStore(model, 0, 3, ParamField::Freq, -7);
    model_setup::PokeStore(model, 0, 4, ParamField::QType,
                           9); // unknown shape: drawn as a low shelf
    model_setup::PokeStore(model, 0, 4, ParamField::Gain, 5000);
    Draw(0);
    for (int p = 0; p < curves.PointCount(); ++p)
        for (float v : curves.CurveRows(p)) ASSERT_TRUE(std::isfinite(v)) << p;
    EXPECT_TRUE(IsFlat(curves.CurveRows(1)));
}

// A gain beyond the band limits (one that did not come through a file or the
// speaker) is drawn at the nearest limit: the lowest 32-bit value no longer
// overflows and drops the band, and 2000 no longer draws +145 dB.
TEST_F(PageCurvesTest, ExtremeGainsDrawAtTheBandLimits) {
    struct Case {
        int32_t gain;
        float peakDb; // at the band's own frequency
    };
    const Case cases[] = {
        {std::numeric_limits<int32_t>::min(), -25.0f},
        {-1, -25.0f},
        {2000, 16.0f},
        {std::numeric_limits<int32_t>::max(), 16.0f},
    };
    for (const Case &c : cases) {
        model_setup::PokeStore(model, 0, 7, ParamField::Gain, c.gain); // music band 7, 630 Hz
        Draw(0);
        const auto row = curves.CurveRows(7);
        const auto [lo, hi] = std::minmax_element(row.begin(), row.end());
        for (float v : row) ASSERT_TRUE(std::isfinite(v)) << c.gain;
        EXPECT_NEAR(c.peakDb < 0 ? *lo : *hi, c.peakDb, 0.2f) << c.gain;
        EXPECT_NEAR(row[ColumnOf(630.0)], c.peakDb, 0.2f) << c.gain;
    }
}
