/*
 * Tests SliderLayout::For, which turns a slider's type, value type, style and two more arguments
 * into a control size, orientation, image placements and thumb geometry. It also tests the
 * thumb-to-pointer mapping, the rounding and clamping helpers, StripGeometry's hit zones and
 * SliderDesign's map round trip. Parameterised suites fix the size per type and check that the
 * compact layouts place their borrowed track and fill images so the groove runs under the thumb
 * centre. The other tests compare exact pixel positions, so any change to a layout constant means
 * updating these numbers.
 */
#include "controls/SliderLayout.h"
#include "controls/SliderDesign.h"
#include "controls/StripGeometry.h"

#include <gtest/gtest.h>

namespace {

// One row per case gives the expected control size and orientation; style matters only where a row
// varies it, as type 1 grows from 178 to 224 pixels tall with style 1.
struct SizeCase {
    int type;
    int valueType;
    int style;
    QSize size;
    SliderOrientation orientation;
};

class SliderLayoutSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SliderLayoutSize, SizeAndOrientationFollowTypeAndValueType) {
    const SizeCase c = GetParam();
    // The fourth argument is 0 and the fifth is 105 throughout, so only type, value type and style
    // vary.
    const SliderLayout l = SliderLayout::For(c.type, c.valueType, c.style, 0, 105);
    EXPECT_EQ(l.size, c.size);
    EXPECT_EQ(l.orientation, c.orientation);
}

// Type 2's size depends on value type: 2 and 4 give 170x30, 3 gives 180x26, and 0 and 13 give
// 150x40.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, SliderLayoutSize,
    ::testing::Values(SizeCase{0, 10, 0, {74, 180}, SliderOrientation::Vertical},
                      SizeCase{1, 15, 0, {43, 178}, SliderOrientation::Vertical},
                      SizeCase{1, 15, 1, {43, 224}, SliderOrientation::Vertical},
                      SizeCase{2, 2, 0, {170, 30}, SliderOrientation::Horizontal},
                      SizeCase{2, 4, 0, {170, 30}, SliderOrientation::Horizontal},
                      SizeCase{2, 3, 0, {180, 26}, SliderOrientation::Horizontal},
                      SizeCase{2, 0, 0, {150, 40}, SliderOrientation::Horizontal},
                      SizeCase{2, 13, 0, {150, 40}, SliderOrientation::Horizontal},
                      SizeCase{3, 3, 0, {184, 25}, SliderOrientation::Horizontal},
                      SizeCase{4, 0, 0, {124, 42}, SliderOrientation::Horizontal},
                      SizeCase{5, 0, 0, {127, 167}, SliderOrientation::Knob},
                      SizeCase{6, 0, 0, {182, 28}, SliderOrientation::Horizontal},
                      SizeCase{7, 10, 0, {174, 25}, SliderOrientation::Horizontal},
                      SizeCase{8, 17, 0, {74, 180}, SliderOrientation::Vertical},
                      // Unknown types fall back to the fader.
                      SizeCase{9, 0, 0, {74, 180}, SliderOrientation::Vertical},
                      SizeCase{-1, 0, 0, {74, 180}, SliderOrientation::Vertical}));

// The compact layouts reuse type 2's track images, whose grooves were drawn
// for type 2's thumb path: 135 for centres x 12 ... 134 at y 26, 140 for
// x 7 ... 129 at y 13. The thumb must fit the control and ride the groove.
struct CompactCase {
    // The track image id that the layout must choose first among its static images.
    int type, valueType;
    int trackId;
    QPointF grooveFrom, grooveTo; // thumb-centre path in the image's pixels
};

class SliderLayoutCompact : public ::testing::TestWithParam<CompactCase> {};

TEST_P(SliderLayoutCompact, ThumbFitsAndRidesTheGroove) {
    const CompactCase c = GetParam();
    const SliderLayout l = SliderLayout::For(c.type, c.valueType, 0, 0, 105);
    EXPECT_GE(l.thumbFixed, 0);
    // The thumb must lie wholly inside the control's height.
    EXPECT_LE(l.thumbFixed + l.thumbSize.height(), l.size.height());
    ASSERT_FALSE(l.statics.empty());
    EXPECT_EQ(l.statics[0].id, c.trackId);
    EXPECT_TRUE(l.statics[0].onTrack);
    const double centreY = l.thumbFixed + l.thumbSize.height() / 2.0;
    // Mapping the groove's two ends through trackImage's transform must give the track's start and
    // end x and the thumb centre's y, within 0.01 pixel, so the borrowed image lines up with the
    // computed thumb path.
    const QPointF from = l.trackImage.map(c.grooveFrom), to = l.trackImage.map(c.grooveTo);
    EXPECT_NEAR(from.x(), l.trackStart, 0.01);
    EXPECT_NEAR(to.x(), l.trackStart + l.trackLength, 0.01);
    EXPECT_NEAR(from.y(), centreY, 0.01);
    EXPECT_NEAR(to.y(), centreY, 0.01);
    // The fill image lands on the same path.
    const QPointF fillGroove = l.fillId == 136 ? QPointF(12, 26) : QPointF(7, 13);
    EXPECT_NEAR(l.fillImage.map(fillGroove).y(), centreY, 0.01);
    EXPECT_NEAR(l.fillImage.map(fillGroove).x(), l.trackStart, 0.01);
    // A press on the drawn thumb grabs it.
    const double mid = l.ThumbCentre(40, 80);
    EXPECT_TRUE(l.ThumbHit(QPoint(int(mid), int(centreY)), mid));
    // The value text sits inside the control.
    EXPECT_LT(l.textAt.y() + 12, l.size.height() + 1);
}

// Types 3 and 7 borrow image 135 and type 4 borrows 140; the type 2 rows show that value type 0
// picks 135 and value type 3 picks 140.
INSTANTIATE_TEST_SUITE_P(Types347, SliderLayoutCompact,
                         ::testing::Values(CompactCase{3, 3, 135, {12, 26}, {134, 26}},
                                           CompactCase{3, 12, 135, {12, 26}, {134, 26}},
                                           CompactCase{7, 10, 135, {12, 26}, {134, 26}},
                                           CompactCase{7, 2, 135, {12, 26}, {134, 26}},
                                           CompactCase{4, 0, 140, {7, 13}, {129, 13}},
                                           // Type 2 draws its images where they stand.
                                           CompactCase{2, 0, 135, {12, 26}, {134, 26}},
                                           CompactCase{2, 3, 140, {7, 13}, {129, 13}}));

// Value type 3 moves type 2's track start from 12 to 7 and its text to (154, 4), and sets the
// dancing fill to image 277; for the same value type, textWidth is 6 on type 3 but 3 on type 2.
TEST(SliderLayout, ValueTypeChoosesTrackTextAndSecondImage) {
    const SliderLayout plain = SliderLayout::For(2, 0, 0, 0, 0);
    EXPECT_EQ(plain.trackStart, 12);
    EXPECT_EQ(plain.thumbFixed, 15);
    EXPECT_EQ(plain.textAt, QPoint(72, 1)); // second image at 66 when ValueType 0
    const SliderLayout freq = SliderLayout::For(2, 13, 0, 0, 0);
    EXPECT_EQ(freq.textAt, QPoint(43, 1));
    const SliderLayout ratio = SliderLayout::For(2, 3, 0, 0, 0);
    EXPECT_EQ(ratio.trackStart, 7);
    EXPECT_EQ(ratio.textAt, QPoint(154, 4));
    EXPECT_EQ(ratio.fillDancingId, 277);
    EXPECT_EQ(SliderLayout::For(3, 3, 0, 0, 0).textWidth, 6);
    EXPECT_EQ(SliderLayout::For(2, 3, 0, 0, 0).textWidth, 3);
}

// The type 0 fader has a mute button even with a fourth argument of 0; type 2 gets one only when
// that argument is 3, at (140, 5) for value type 3.
TEST(SliderLayout, MuteButtonOnlyWithMuteOption) {
    EXPECT_TRUE(SliderLayout::For(0, 10, 0, 0, 0).muteButtonAt.has_value());
    EXPECT_FALSE(SliderLayout::For(2, 10, 0, 0, 0).muteButtonAt.has_value());
    EXPECT_EQ(SliderLayout::For(2, 3, 0, 3, 0).muteButtonAt, QPoint(140, 5));
    // The 150-pixel sliders end inside the press zone x 140 ... 152; their
    // button stays whole within the control, reaching into the zone.
    const SliderLayout tall = SliderLayout::For(2, 10, 0, 3, 0);
    ASSERT_TRUE(tall.muteButtonAt.has_value());
    EXPECT_LE(tall.muteButtonAt->x() + 13, tall.size.width());
    EXPECT_GE(tall.muteButtonAt->x() + 13, 140);
}

// Style 0 with label 0 yields only the track image; style 1 with label 110 adds image 110 after
// track 374 and switches the fill to 375.
TEST(SliderLayout, StripLabelOnlyWhenNonZero) {
    EXPECT_EQ(SliderLayout::For(1, 15, 0, 0, 0).statics.size(), 1u);
    const SliderLayout l = SliderLayout::For(1, 15, 1, 0, 110);
    ASSERT_EQ(l.statics.size(), 2u);
    EXPECT_EQ(l.statics[0].id, 374);
    EXPECT_EQ(l.statics[1].id, 110);
    EXPECT_EQ(l.fillId, 375);
}

// On the fader, 150 of 150 puts the centre at y 26 and 0 at y 149, a 123-pixel span, so the value
// grows upward.
TEST(SliderLayout, ThumbCentreAndPointerPositionAgree) {
    const SliderLayout fader = SliderLayout::For(0, 10, 0, 0, 0);
    EXPECT_DOUBLE_EQ(fader.ThumbCentre(150, 150), 26); // top is the maximum
    EXPECT_DOUBLE_EQ(fader.ThumbCentre(0, 150), 149);
    // 150 positions on 123 pixels: the pixel under the thumb centre is within one step.
    for (int p : {0, 1, 37, 75, 149, 150})
        EXPECT_NEAR(fader.PositionAt(QPoint(30, int(fader.ThumbCentre(p, 150) + 0.5)), 150), p, 1);
    // Beyond either end the position is limited.
    EXPECT_EQ(fader.PositionAt(QPoint(30, -50), 150), 150);
    EXPECT_EQ(fader.PositionAt(QPoint(30, 400), 150), 0);

    // Type 6 grows rightward: 60 of 60 centres at x 148, and x 78 reads back as 30, the midpoint,
    // which fits a track from 8 to 148.
    const SliderLayout h = SliderLayout::For(6, 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(h.ThumbCentre(60, 60), 148);
    EXPECT_EQ(h.PositionAt(QPoint(78, 10), 60), 30);
    EXPECT_EQ(h.PositionAt(QPoint(-20, 10), 60), 0);
}

// The fader's hit zone reaches left to x 24 but not x 23, and down to 11 pixels below the centre
// but not 12.
TEST(SliderLayout, ThumbHitZones) {
    const SliderLayout fader = SliderLayout::For(0, 10, 0, 0, 0);
    const double c = fader.ThumbCentre(75, 150);
    EXPECT_TRUE(fader.ThumbHit(QPoint(30, int(c)), c));
    EXPECT_TRUE(fader.ThumbHit(QPoint(24, int(c + 11)), c));
    EXPECT_FALSE(fader.ThumbHit(QPoint(23, int(c)), c));
    EXPECT_FALSE(fader.ThumbHit(QPoint(30, int(c + 12)), c));

    const SliderLayout h = SliderLayout::For(6, 0, 0, 0, 0);
    const double hc = h.ThumbCentre(30, 60);
    EXPECT_TRUE(h.ThumbHit(QPoint(int(hc) + 7, 2), hc)); // two pixels above the thumb
    // Nine pixels right of the centre, or row 1 directly above it, is outside the horizontal
    // thumb's zone.
    EXPECT_FALSE(h.ThumbHit(QPoint(int(hc) + 9, 10), hc));
    EXPECT_FALSE(h.ThumbHit(QPoint(int(hc), 1), hc));
}

// RoundEven rounds halves to the even neighbour and saturates at INT_MAX; ClampPosition turns NaN
// and negatives into 0, and anything above the maximum, as 80.4 and 1e12 are, into the maximum.
TEST(SliderLayout, RoundingAndClamping) {
    EXPECT_EQ(RoundEven(2.5), 2);
    EXPECT_EQ(RoundEven(3.5), 4);
    EXPECT_EQ(RoundEven(-0.5), 0);
    EXPECT_EQ(RoundEven(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(ClampPosition(std::nan(""), 80), 0);
    EXPECT_EQ(ClampPosition(-3, 80), 0);
    EXPECT_EQ(ClampPosition(80.4, 80), 80);
    EXPECT_EQ(ClampPosition(1e12, 80), 80);
}

struct ZoneCase {
    int style;
    int y;
    std::optional<StripField> field;
};

// In style 0 each field spans 13 rows: Gain 126 to 138, Freq 139 to 151, Q 152 to 164; style 1
// sits lower, sampled at 159, 175 and 191, with nothing at 204.
TEST(StripGeometry, EntryZonesInOrderForBothStyles) {
    const ZoneCase cases[] = {
        {0, 125, std::nullopt},     {0, 126, StripField::Gain}, {0, 138, StripField::Gain},
        {0, 139, StripField::Freq}, {0, 151, StripField::Freq}, {0, 152, StripField::Q},
        {0, 164, StripField::Q},    {0, 165, std::nullopt},     {1, 159, StripField::Gain},
        {1, 175, StripField::Freq}, {1, 191, StripField::Q},    {1, 204, std::nullopt},
    };
    for (const ZoneCase &c : cases)
        EXPECT_EQ(StripGeometry(c.style).EntryZoneAt(c.y), c.field)
            << "style " << c.style << " y " << c.y;
}

// Points (5, 61), (5, 90) and (15, 113) give shapes 0, 1 and 2, while x 16 is outside every
// button; the style 0 on/off zone includes y 170 but not 166, and style 1's includes 210.
TEST(StripGeometry, ShapeButtonsAndOnOffZone) {
    const StripGeometry g(0);
    EXPECT_EQ(g.ShapeAt(QPoint(5, 61)), 0);
    EXPECT_EQ(g.ShapeAt(QPoint(5, 78)), std::nullopt); // borders belong to no button
    EXPECT_EQ(g.ShapeAt(QPoint(5, 90)), 1);
    EXPECT_EQ(g.ShapeAt(QPoint(15, 113)), 2);
    EXPECT_EQ(g.ShapeAt(QPoint(16, 70)), std::nullopt);
    EXPECT_TRUE(g.InOnOffZone(170));
    EXPECT_FALSE(g.InOnOffZone(166));
    EXPECT_TRUE(StripGeometry(1).InOnOffZone(210));
}

// The unreadable MaxValue falls back to 80 and the missing LabelID to 105, while readable entries
// keep their values; writing to a map and reading it back must reproduce the same map.
TEST(SliderDesign, MissingAndUnreadableEntriesTakeDefaults) {
    const SliderDesign d = SliderDesign::FromMap(
        {{"ScrollBarType", 2}, {"MaxValue", "abc"}, {"Q", 12}, {"TVisible", false}});
    EXPECT_EQ(d.ScrollBarType, 2);
    EXPECT_EQ(d.MaxValue, 80);
    EXPECT_EQ(d.q, 12);
    EXPECT_FALSE(d.TVisible);
    EXPECT_EQ(d.LabelID, 105);
    const SliderDesign back = SliderDesign::FromMap(d.ToMap());
    EXPECT_EQ(back.ToMap(), d.ToMap());
}

} // namespace
