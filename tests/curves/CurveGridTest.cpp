/*
 * Tests CurveGrid's mapping between plot x and frequency on a log axis, running from 10 Hz at x 40
 * to about 22 kHz at the plot's right edge. It also tests when the phi tables, built from
 * FilterCalc::PhiOf, are rebuilt.
 */
#include "curves/CurveGrid.h"
#include "curves/FilterCalc.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(CurveGrid, GeometryOfAStandardPlot) {
    CurveGrid g;
    // Width 1006 gives a right edge at 1001 and 961 columns from x 40, so the last column, x 1000,
    // is one pixel short of the edge.
    ASSERT_TRUE(g.Resize(1006));
    EXPECT_EQ(g.GridCount(), 961);
    EXPECT_EQ(g.PlotRight(), 1001);
    EXPECT_EQ(std::lround(g.XAtFreq(1000.0)), 615);
    EXPECT_EQ(std::lround(g.XAtFreq(10000.0)), 903);
    EXPECT_NEAR(g.FreqAtX(40), 10.0, 1e-9);
    EXPECT_NEAR(g.FreqAtX(g.PlotRight()), 22000.0, 0.05);
    // The last column lies just below 22 kHz, so the grid never reaches the edge.
    EXPECT_LT(g.FreqAtX(40 + g.GridCount() - 1), 22000.0);
    for (double f : {17.0, 321.0, 4000.0, 20220.0})
        EXPECT_NEAR(g.FreqAtX(g.XAtFreq(f)), f, f * 1e-6);
}

// A new width clears the built flag and resizes the tables to width minus 45 entries, 3840 giving
// 3795; EnsurePhiTables fills them, with Phi2 holding the square of Phi for each column.
TEST(CurveGrid, PhiTablesAreBuiltOnceAfterEachResize) {
    CurveGrid g;
    g.Resize(1006);
    EXPECT_FALSE(g.SineValue_Calced());
    g.EnsurePhiTables();
    ASSERT_TRUE(g.SineValue_Calced());
    ASSERT_EQ(g.PhiTable().size(), 961u);
    const int i = 575; // x = 615, about 1 kHz
    const float expected = FilterCalc::PhiOf(g.FreqAtX(40 + i));
    EXPECT_EQ(g.PhiTable()[i], expected);
    EXPECT_EQ(g.Phi2Table()[i], expected * expected);

    g.Resize(3840);
    EXPECT_FALSE(g.SineValue_Calced());
    EXPECT_EQ(g.PhiTable().size(), 3795u);
    g.EnsurePhiTables();
    EXPECT_EQ(g.PhiTable()[0], FilterCalc::PhiOf(10.0));
}

TEST(CurveGrid, NarrowOrUnchangedWidthKeepsTheGrid) {
    CurveGrid g;
    g.Resize(1006);
    g.EnsurePhiTables();
    // Widths of 45 or less, and the current width, return false and leave the tables built; 46 is
    // the smallest accepted width, giving one column.
    for (int w : {45, 0, -3}) {
        EXPECT_FALSE(g.Resize(w));
        EXPECT_EQ(g.GridCount(), 961);
        EXPECT_TRUE(g.SineValue_Calced());
    }
    EXPECT_FALSE(g.Resize(1006));
    EXPECT_TRUE(g.SineValue_Calced());
    EXPECT_TRUE(g.Resize(46));
    EXPECT_EQ(g.GridCount(), 1);
}
