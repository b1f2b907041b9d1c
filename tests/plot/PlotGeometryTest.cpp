#include "plot/PlotGeometry.h"

#include <gtest/gtest.h>

#include <limits>

TEST(PlotGeometry, ScaleOfAStandardPlot) {
    PlotGeometry g;
    ASSERT_TRUE(g.Resize(1006, 154));
    EXPECT_EQ(g.PlotRight(), 1001);
    EXPECT_EQ(g.PlotBottom(), 146);
    EXPECT_EQ(g.ZeroY(), 61);
    EXPECT_FLOAT_EQ(g.DbToY(0.0f), 61.0f);
    EXPECT_NEAR(g.DbToY(12.0f), 23.05f, 0.01f);
    EXPECT_NEAR(g.DbToY(-27.0f), 146.4f, 0.01f); // Z is rounded, so -27 dB is not quite B
}

TEST(PlotGeometry, GainsAndHeightsConvertInsideTheScale) {
    PlotGeometry g;
    g.Resize(1006, 154);
    struct Case {
        int raw;
        float y;
    };
    const Case toY[] = {
        {250, 61.0f},  // 0 dB
        {410, 10.4f},  // +16 dB is still on the scale
        {411, 10.0f},  // above it: the top
        {-20, 146.4f}, // -27 dB exactly is converted (Z is rounded) ...
        {-21, 146.0f}, // ... below it: the bottom
        {130, 98.95f}, // -12 dB
    };
    for (const Case &k : toY) EXPECT_NEAR(g.GainToY(k.raw), k.y, 0.01f) << k.raw;

    struct Back {
        double y;
        int raw;
    };
    const Back toRaw[] = {
        {-40.0, 410}, {10.0, 410},  // at or above the top: +16 dB
        {146.0, -20}, {300.0, -20}, // at or below the bottom: -27 dB
        {61.0, 250},  {23.05, 370}, {98.95, 130},
    };
    for (const Back &k : toRaw) EXPECT_EQ(g.YToRawGain(k.y), k.raw) << k.y;
}

TEST(PlotGeometry, PlotWithoutHeightKeepsThePreviousScale) {
    PlotGeometry g;
    g.Resize(1006, 154);
    EXPECT_FALSE(g.Resize(1006, PlotGeometry::kMinHeight - 1));
    EXPECT_EQ(g.PlotBottom(), 146);
    EXPECT_FALSE(g.Resize(1006, 154)); // unchanged
    ASSERT_TRUE(g.Resize(1006, PlotGeometry::kMinHeight));
    EXPECT_EQ(g.PlotBottom(), PlotGeometry::kTop + 1); // one pixel of scale, never zero
}

// Gains that never passed the record rules: the subtraction must not
// overflow and wrap a very low gain to the top of the plot.
TEST(PlotGeometry, ExtremeGainsStayAtTheEdgesOfTheScale) {
    PlotGeometry g;
    g.Resize(1006, 154);
    EXPECT_FLOAT_EQ(g.GainToY(std::numeric_limits<int>::min()), 146.0f);
    EXPECT_FLOAT_EQ(g.GainToY(std::numeric_limits<int>::min() + 249), 146.0f);
    EXPECT_FLOAT_EQ(g.GainToY(std::numeric_limits<int>::max()), 10.0f);
    EXPECT_FLOAT_EQ(g.GainToY(2000), 10.0f);
}
