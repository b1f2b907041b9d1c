/*
 * Tests drawing a page's curves into image layers without a widget, using the default store. Each
 * draw builds a PageOnlyHost, PageCurves and a PlotRenderer, sizes them to a 1006-column grid and
 * a 154-row plot, and draws the page, the other curves and the plot in turn. The tests then read
 * pixels or compare layers of the renderer. They cover the combined curve's colour when the plot
 * is locked, the bypass image, that the cached layers stay untouched, and refused sizes.
 */
#include "curves/PlotRenderer.h"
#include "controls/SkinFont.h"
#include "controls/SkinSet.h"
#include "curves/PageCurves.h"
#include "curves/PageOnlyHost.h"
#include "model/ParamModel.h"

#include <QColor>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A page of the default store drawn at the console's size, without widget.
class PlotRendererTest : public ::testing::Test {
protected:
    PlotRendererTest() { InstallSkinFonts(); }

    // Builds new host, curves and renderer on each call over the same model, so a second Draw in
    // one test starts from fresh objects; a failed ASSERT here returns only from this helper.
    void Draw(int page, PlotLook look = PlotLook::AtRest()) {
        host = std::make_unique<PageOnlyHost>(page, 0);
        curves = std::make_unique<PageCurves>(*model, *host);
        renderer = std::make_unique<PlotRenderer>(*model, *curves, *host, LoadSkins());
        curves->Resize(1006);
        ASSERT_TRUE(renderer->Resize(1006, 154));
        curves->DrawPageWave(true);
        renderer->DrawOtherCurves();
        renderer->DrawPlot(look);
    }

    // The pixels of the combined curve's line in column x.
    std::vector<QColor> TotalLineAt(int x) const {
        // Subtracting CurveGrid::Left turns the pixel column into a grid index; the row is
        // rounded, so the line is sampled one pixel above and below as well.
        const float y = renderer->Geometry().DbToY(curves->TotalCurve()[x - CurveGrid::Left]);
        std::vector<QColor> out;
        for (int dy = -1; dy <= 1; ++dy)
            out.push_back(
                renderer->FinalLayer().pixelColor(x, static_cast<int>(std::lround(y)) + dy));
        return out;
    }

    // The model outlives every Draw, so tests can change it between draws.
    std::unique_ptr<ParamModel> model = [] {
        auto m = std::make_unique<ParamModel>();
        m->BuildDefaults();
        return m;
    }();
    std::unique_ptr<PageOnlyHost> host;
    std::unique_ptr<PageCurves> curves;
    std::unique_ptr<PlotRenderer> renderer;
};

bool Yellow(const QColor &c) {
    return c.red() > 200 && c.green() > 150 && c.blue() < 90;
}
// Red above 90 keeps a dark background from passing as grey.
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

    model->BassAutoControl = 1;
    Draw(7);
    ASSERT_TRUE(curves->PlotLocked());
    line = TotalLineAt(400);
    EXPECT_TRUE(std::any_of(line.begin(), line.end(), Grey));
    EXPECT_FALSE(std::any_of(line.begin(), line.end(), Yellow));
}

TEST_F(PlotRendererTest, BypassImageCoversThePlotOnlyWhenSet) {
    Draw(0);
    const QImage plain = renderer->FinalLayer().copy();
    model->ParamStore()[0][ParamModel::BypassAddr(0, 0)].Value = 1;
    renderer->DrawPlot(PlotLook::AtRest());
    const QImage bypassed = renderer->FinalLayer();
    // Drawn at (W / 2 - 100, H / 3) = (403, 51).
    EXPECT_NE(plain.pixel(410, 58), bypassed.pixel(410, 58));
    // A pixel far from the bypass image stays the same.
    EXPECT_EQ(plain.pixel(100, 140), bypassed.pixel(100, 140));
}

TEST_F(PlotRendererTest, DrawingThePlotLeavesTheCachedLayersAlone) {
    Draw(0);
    const QImage background = renderer->BackgroundLayer().copy();
    const QImage others = renderer->CurvesLayer().copy();
    // A non-resting look must only redraw the final layer over the cached ones.
    renderer->DrawPlot({FadePhase::SelectedCurve, 5, true});
    EXPECT_EQ(renderer->BackgroundLayer(), background);
    EXPECT_EQ(renderer->CurvesLayer(), others);
    EXPECT_NE(renderer->FinalLayer(), others);
}

TEST_F(PlotRendererTest, RefusesASizeThatDoesNotMatchTheGrid) {
    Draw(0);
    EXPECT_FALSE(renderer->Resize(1200, 154)); // the grid is still 1006 wide
    EXPECT_FALSE(renderer->Resize(1006, 154)); // unchanged
    // A refused Resize keeps the old layer size.
    EXPECT_EQ(renderer->FinalLayer().size(), QSize(1006, 154));
}
