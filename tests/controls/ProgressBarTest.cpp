/*
 * Checks how C_ProgressBar stores its value and what it paints. The value is capped by the maximum
 * but has no lower bound. The painted look is the same for every value: a yellow frame, a
 * red-to-blue gradient and white text. The parameterised look test renders the bar into an image
 * through Rendered and samples fixed pixels of a 360 x 22 bar, so changing the bar's layout means
 * changing those coordinates.
 */
#include "SkinTestSupport.h"

#include "controls/C_ProgressBar.h"

#include <gtest/gtest.h>

using skintest::Rendered;

namespace {

TEST(ProgressBar, ValueIsLimitedByMaxValue) {
    C_ProgressBar bar;
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(bar.MaxValue(), 100);
    // The default maximum is 100, so 150 reads back as 100.
    bar.SetValue(150);
    EXPECT_EQ(bar.Value(), 100);
    bar.SetValue(40);
    // Lowering the maximum below the current value of 40 pulls the value down to 30.
    bar.SetMaxValue(30);
    EXPECT_EQ(bar.Value(), 30);
    // Nothing holds the value up from below, so -5 is kept as it is.
    bar.SetValue(-5);
    EXPECT_EQ(bar.Value(), -5);
}

// Whatever the value, the bar is the full gradient with the waiting text.
class ProgressBarLook : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ProgressBarLook, ShowsFrameFullGradientAndText) {
    C_ProgressBar bar;
    bar.resize(360, 22);
    bar.SetMaxValue(static_cast<int16_t>(GetParam().second));
    bar.SetValue(static_cast<int16_t>(GetParam().first));
    const QImage shown = Rendered(bar);
    const QRgb yellow = qRgb(255, 255, 0);
    EXPECT_EQ(shown.pixel(0, 0), yellow);
    EXPECT_EQ(shown.pixel(359, 11), yellow);
    EXPECT_EQ(shown.pixel(180, 21), yellow);
    // Inside the one-pixel frame the gradient runs from pure red at x 1 to pure blue at x 358, so
    // x 180 is about half of each.
    EXPECT_EQ(shown.pixel(1, 20), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(358, 20), qRgb(0, 0, 255));
    const QRgb middle = shown.pixel(180, 20);
    EXPECT_NEAR(qRed(middle), 128, 3);
    EXPECT_NEAR(qBlue(middle), 128, 3);
    // The bold white text starts 100 pixels left of the centre.
    bool text = false;
    // The band from x 80 to 99 lies within 100 pixels left of the centre at 180, while column 60
    // lies before the text starts and must show no white.
    for (int y = 3; y < 19; ++y)
        for (int x = 80; x < 100; ++x) text = text || shown.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(text);
    for (int y = 1; y < 21; ++y) EXPECT_NE(shown.pixel(60, y), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Values, ProgressBarLook,
                         ::testing::Values(std::pair{0, 100}, std::pair{50, 100},
                                           std::pair{100, 100}, std::pair{0, 0},
                                           std::pair{-7, -3}));

// Only checks that rendering at empty, one-pixel and very thin sizes completes.
TEST(ProgressBar, TinySizesDrawWithoutFault) {
    C_ProgressBar bar;
    for (QSize size : {QSize(0, 0), QSize(1, 1), QSize(2, 30), QSize(3, 3), QSize(500, 1)}) {
        bar.resize(size);
        bar.SetValue(1);
        Rendered(bar);
    }
    SUCCEED();
}

} // namespace
