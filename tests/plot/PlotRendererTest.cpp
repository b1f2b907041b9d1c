#include "plot/PlotRenderer.h"
#include "ModelSetup.h"
#include "controls/SkinFont.h"
#include "controls/SkinIds.h"
#include "controls/SkinSet.h"
#include "curves/PageCurves.h"
#include "model/ParamModel.h"

#include <QColor>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A page of the default store drawn at the console's size, without widget.
class PlotRendererTest : public ::testing::Test {
protected:
    PlotRendererTest() { InstallSkinFonts(); }

    void Draw(int page, PlotLook look = PlotLook::AtRest()) {
        curves = std::make_unique<PageCurves>(*model);
        renderer = std::make_unique<PlotRenderer>(*model, *curves, *skins);
        curves->Resize(1006);
        ASSERT_TRUE(renderer->Resize(1006, 154));
        curves->DrawPageWave(page, 0, true);
        renderer->DrawOtherCurves();
        renderer->DrawPlot(look);
    }

    // The pixels of the combined curve's line in column x.
    std::vector<QColor> TotalLineAt(int x) const {
        const float y = renderer->Geometry().DbToY(curves->TotalCurve()[x - CurveGrid::kLeft]);
        std::vector<QColor> out;
        for (int dy = -1; dy <= 1; ++dy)
            out.push_back(
                renderer->FinalLayer().pixelColor(x, static_cast<int>(std::lround(y)) + dy));
        return out;
    }

    std::unique_ptr<ParamModel> model = [] {
        auto m = std::make_unique<ParamModel>();
        m->BuildDefaults();
        return m;
    }();
    const SkinSet *skins = &LoadSkins();
    std::unique_ptr<PageCurves> curves;
    std::unique_ptr<PlotRenderer> renderer;
};

// Solid squares over no background, so that the pixel under a marker names
// the image drawn there.
SkinSet MarkerSkins() {
    const auto solid = [](int side, QRgb color) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(color);
        return image;
    };
    SkinSet s;
    s.Set(skin::MarkerDisabled, solid(12, qRgb(255, 0, 255)));
    for (int t = 0; t < 17; ++t) {
        s.Set(skin::MarkerFirst + t, solid(16, qRgb(0, 100 + t, 255)));
        s.Set(skin::MarkerSelectedFirst + t, solid(32, qRgb(255, 100 + t, 0)));
    }
    return s;
}
const QColor kDisabledMarker(255, 0, 255);
QColor Marker(int t) {
    return {0, 100 + t, 255};
}
QColor SelectedMarker(int t) {
    return {255, 100 + t, 0};
}

// The core of the texts beside the selected marker (0xB0FFFFFF): lighter
// than anything else drawn there, the grey combined curve (0x828282) included.
bool TextPixel(const QColor &c) {
    return std::min({c.red(), c.green(), c.blue()}) > 135;
}

bool Yellow(const QColor &c) {
    return c.red() > 200 && c.green() > 150 && c.blue() < 90;
}
bool Grey(const QColor &c) {
    return c.red() > 90 && std::abs(c.red() - c.green()) < 16 &&
           std::abs(c.green() - c.blue()) < 16;
}

} // namespace

TEST_F(PlotRendererTest, CombinedCurveIsGreyWhileThePlotIsLocked) {
    // Column 400 of the subwoofer page lies between markers.
    Draw(7);
    ASSERT_FALSE(curves->PlotLocked());
    auto line = TotalLineAt(400);
    EXPECT_TRUE(std::any_of(line.begin(), line.end(), Yellow));

    model->SetBassAutoControl(1);
    Draw(7);
    ASSERT_TRUE(curves->PlotLocked());
    line = TotalLineAt(400);
    EXPECT_TRUE(std::any_of(line.begin(), line.end(), Grey));
    EXPECT_FALSE(std::any_of(line.begin(), line.end(), Yellow));
}

TEST_F(PlotRendererTest, BypassImageCoversThePlotOnlyWhenSet) {
    Draw(0);
    const QImage plain = renderer->FinalLayer().copy();
    model_setup::PokeStore(*model, 0, ParamModel::BypassAddr(0, 0), ParamField::Value, 1);
    renderer->DrawPlot(PlotLook::AtRest());
    const QImage bypassed = renderer->FinalLayer();
    // Drawn at (W / 2 - 100, H / 3) = (403, 51).
    EXPECT_NE(plain.pixel(410, 58), bypassed.pixel(410, 58));
    EXPECT_EQ(plain.pixel(100, 140), bypassed.pixel(100, 140));
}

TEST_F(PlotRendererTest, DrawingThePlotLeavesTheCachedLayersAlone) {
    Draw(0);
    const QImage background = renderer->BackgroundLayer().copy();
    const QImage others = renderer->CurvesLayer().copy();
    renderer->DrawPlot({FadePhase::SelectedCurve, 5, true});
    EXPECT_EQ(renderer->BackgroundLayer(), background);
    EXPECT_EQ(renderer->CurvesLayer(), others);
    EXPECT_NE(renderer->FinalLayer(), others);
}

// A pulse redraws only the markers over what lay beneath them: the same
// pixels as a full drawing, differing from the other phase only inside
// PulseRect (the part a pulse repaints). A change beneath the markers (or a
// drawing in between) makes the next pulse a full drawing.
TEST_F(PlotRendererTest, PulseDrawsWhatAFullDrawingDrawsInsideItsRect) {
    Draw(0);
    EXPECT_FALSE(renderer->DrawPulse({FadePhase::CombinedCurve, 5, false}))
        << "nothing kept after a plain drawing";
    for (const bool pulse : {true, false}) {
        const PlotLook look{FadePhase::CombinedCurve, 5, pulse};
        ASSERT_TRUE(renderer->DrawPulse(look));
        const QImage quick = renderer->FinalLayer().copy();
        renderer->DrawPlot({FadePhase::CombinedCurve, 5, !pulse});
        const QImage other = renderer->FinalLayer().copy();
        renderer->DrawPlot(look);
        EXPECT_EQ(quick, renderer->FinalLayer()) << pulse;
        EXPECT_FALSE(renderer->DrawPulse(look)) << "a drawing came between";

        const QRect rect = renderer->PulseRect();
        ASSERT_FALSE(rect.isEmpty());
        int changed = 0, outside = 0;
        for (int y = 0; y < quick.height(); ++y)
            for (int x = 0; x < quick.width(); ++x)
                if (quick.pixel(x, y) != other.pixel(x, y)) {
                    ++changed;
                    outside += !rect.contains(x, y);
                }
        EXPECT_GT(changed, 0);
        EXPECT_EQ(outside, 0) << pulse;
    }

    renderer->DrawOtherCurves();
    EXPECT_FALSE(renderer->DrawPulse({FadePhase::CombinedCurve, 5, true}));
    EXPECT_FALSE(renderer->DrawPulse({FadePhase::SelectedCurve, 5, true})) << "another fade";
    EXPECT_TRUE(renderer->DrawPulse({FadePhase::SelectedCurve, 5, false}));
}

TEST_F(PlotRendererTest, RefusesASizeThatDoesNotMatchTheGrid) {
    Draw(0);
    EXPECT_FALSE(renderer->Resize(1200, 154)); // the grid is still 1006 wide
    EXPECT_FALSE(renderer->Resize(1006, 154)); // unchanged
    EXPECT_EQ(renderer->FinalLayer().size(), QSize(1006, 154));
}

class PlotMarkerTest : public PlotRendererTest {
protected:
    PlotMarkerTest() { skins = &markerSkins; }

    QPoint MarkerAt(int point) const {
        const CurvePoint &p = curves->Point(point);
        const PlotGeometry &g = renderer->Geometry();
        return {static_cast<int>(std::lround(g.MarkerX(p, curves->Grid()))), g.MarkerY(p)};
    }
    QColor PixelAt(QPoint at) const { return renderer->FinalLayer().pixelColor(at); }
    // Light grey text pixels right of the selected marker, where a band's
    // frequency, gain and Q go.
    int InfoPixels() const {
        const QPoint at = MarkerAt(curves->SelectedPoint());
        int n = 0;
        for (int x = at.x() + 16; x < at.x() + 60; ++x)
            for (int y = at.y() - 16; y < at.y() + 20; ++y) n += TextPixel(PixelAt({x, y}));
        return n;
    }

    SkinSet markerSkins = MarkerSkins();
};

TEST_F(PlotMarkerTest, EachPointHasTheMarkerOfItsKindAndState) {
    model_setup::PokeStore(*model, 0, 3, ParamField::EQdisabled, -1);
    Draw(0);
    ASSERT_EQ(curves->PointCount(), 17);
    for (int j = 0; j < 17; ++j) {
        QColor want = Marker(j);
        if (j == 0) want = SelectedMarker(0);
        if (j == 3) want = kDisabledMarker; // switched off: kept, greyed
        if (j == 15) want = Marker(16);     // high-pass
        if (j == 16) want = Marker(15);     // low-pass
        EXPECT_EQ(PixelAt(MarkerAt(j)), want) << j;
    }
    EXPECT_GE(InfoPixels(), 6);

    curves->UpdatePoint(3); // a switched-off band shows no information
    renderer->DrawOtherCurves();
    renderer->DrawPlot(PlotLook::AtRest());
    EXPECT_EQ(PixelAt(MarkerAt(3)), kDisabledMarker);
    EXPECT_EQ(InfoPixels(), 0);
}

TEST_F(PlotMarkerTest, SelectedMarkerGrowsWhileThePulseIsOn) {
    Draw(0);
    const QPoint edge = MarkerAt(0) + QPoint(18, 0); // inside 40 x 40, outside 32 x 32
    EXPECT_NE(PixelAt(edge), SelectedMarker(0));
    renderer->DrawPlot({FadePhase::CombinedCurve, 5, true});
    EXPECT_EQ(PixelAt(edge), SelectedMarker(0));
    EXPECT_EQ(PixelAt(MarkerAt(0) - QPoint(18, 18)), SelectedMarker(0));
}

TEST_F(PlotMarkerTest, LockedPlotGreysEveryMarkerAndShowsNoPointInformation) {
    model->SetBassAutoControl(1); // the music page's bands differ per bass mode
    Draw(0);
    ASSERT_TRUE(curves->PlotLocked());
    for (int j = 0; j < curves->PointCount(); ++j)
        EXPECT_EQ(PixelAt(MarkerAt(j)), kDisabledMarker) << j;
    EXPECT_EQ(InfoPixels(), 0);
}

// The selected point's information stays whole inside the plot, above the
// frequency labels, and clear of the pulsing ring, wherever the marker is.
TEST_F(PlotRendererTest, PointInformationStaysInsideThePlotAndClearOfTheRing) {
    Draw(0);
    const PlotGeometry &g = renderer->Geometry();
    const QRectF inside(CurveGrid::kLeft, PlotGeometry::kTop, g.PlotRight() - CurveGrid::kLeft,
                        g.DbToY(-25.5f) - PlotGeometry::kTop);
    const QSizeF block(62, 41); // three lines: "20220Hz", "-12.0dB", "128.00 Q"
    const double right = g.PlotRight(), bottom = g.DbToY(-24);
    for (QPointF marker : {QPointF(CurveGrid::kLeft + 2, bottom), QPointF(right - 2, g.DbToY(16)),
                           QPointF(right - 30, bottom), QPointF(500, g.ZeroY()),
                           QPointF(CurveGrid::kLeft + 2, g.DbToY(16))}) {
        const QRectF at = renderer->InfoBlockPlace(block, marker);
        EXPECT_TRUE(inside.contains(at)) << marker.x() << "," << marker.y();
        const QRectF ring(marker - QPointF(20, 20), QSizeF(40, 40));
        EXPECT_FALSE(at.intersects(ring)) << marker.x() << "," << marker.y();
    }
}

// A steep filter's fill stops at the lowest grid line: the frequency labels'
// row keeps its background.
TEST_F(PlotRendererTest, FillsStopAboveTheFrequencyLabels) {
    model_setup::PokeStore(*model, 0, 15, ParamField::Value,
                           300); // high-pass far up: off the scale
    Draw(0, {FadePhase::CombinedCurve, PlotLook::kMaxFadeLevel, false});
    const PlotGeometry &g = renderer->Geometry();
    const int y = static_cast<int>(std::lround(g.DbToY(-24))) + 3;
    for (int x = CurveGrid::kLeft + 40; x < CurveGrid::kLeft + 80; ++x)
        EXPECT_EQ(renderer->FinalLayer().pixel(x, y), renderer->BackgroundLayer().pixel(x, y)) << x;
}
