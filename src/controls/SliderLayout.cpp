#include "controls/SliderLayout.h"

#include "controls/SkinIds.h"

#include <algorithm>
#include <cmath>
#include <limits>

int RoundEven(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::nearbyint(std::clamp(v, lo, hi)));
}

int ClampPosition(double p, int maxValue) {
    if (std::isnan(p) || p < 0) return 0;
    if (p > maxValue) return maxValue;
    return RoundEven(p);
}

namespace {

// The inset area of a readout image placed at `at`, where the value text goes.
std::optional<QRectF> ValueBoxArea(int id, QPointF at) {
    switch (id) {
    case skin::ValueBoxSmall: return QRectF(at, QSizeF(24, 14));
    case skin::ValueBox: return QRectF(at, QSizeF(30, 15));
    case skin::ValueBoxKnob: return QRectF(at, QSizeF(32, 15));
    case skin::ValueBoxMid: return QRectF(at, QSizeF(40, 15));
    case skin::ValueBoxWide: return QRectF(at + QPointF(12, 0), QSizeF(44, 15));
    case skin::ValueBoxLong: return QRectF(at, QSizeF(60, 15));
    default: return std::nullopt;
    }
}

// The vertical faders (types 0 and 8) share their track and thumb.
void FaderTrack(SliderLayout &l) {
    l.size = {74, 180};
    l.orientation = SliderOrientation::Vertical;
    l.thumbSize = {18, 22};
    l.thumbFixed = 24;
    l.trackStart = 26;
    l.trackLength = 123;
    l.fillId = 103;
    l.thumbId = 102;
    l.thumbHighlightId = 270;
    l.thumbGreyedId = 107;
    l.textWidth = 2;
}

void HorizontalThumb(SliderLayout &l, int y) {
    l.orientation = SliderOrientation::Horizontal;
    l.thumbSize = {15, 22};
    l.thumbFixed = y;
    l.thumbId = 137;
    l.thumbHighlightId = 137;
    l.thumbGreyedId = 108;
}

// Types 2, 3 and 7 take track, fills and text place from the value type.
QSize ByValueType(SliderLayout &l, int valueType) {
    if (valueType == 2 || valueType == 3 || valueType == 4) {
        HorizontalThumb(l, 2);
        l.trackStart = 7;
        l.trackLength = 122;
        l.fillId = 141;
        l.fillGreyedId = 273;
        l.fillDancingId = 277;
        l.statics.push_back({140, {0, 0}, true});
        if (valueType == 3) {
            l.statics.push_back({269, {150, 4}});
            l.textAt = {154, 4};
            l.muteButtonAt = QPoint(140, 5);
            return {180, 26};
        }
        l.statics.push_back({valueType == 2 ? 269 : 382, {138, 4}});
        l.textAt = {143, 4};
        return {170, 30};
    }
    HorizontalThumb(l, 15);
    l.trackStart = 12;
    l.trackLength = 122;
    l.fillId = 136;
    l.fillGreyedId = 271;
    l.fillDancingId = 275;
    const int second = valueType != 0 ? 37 : 66;
    l.statics.push_back({135, {0, 0}, true});
    l.statics.push_back({382, {double(second), 0}});
    l.textAt = {second + 6, 1};
    return {150, 40};
}

} // namespace

SliderLayout SliderLayout::For(int scrollBarType, int valueType, int eqNormalStyle, int hScrollSize,
                               int labelId) {
    SliderLayout l;
    l.type = (scrollBarType >= 0 && scrollBarType <= 8) ? scrollBarType : 0;
    const int s = eqNormalStyle == 1 ? 1 : 0;
    switch (l.type) {
    case 0:
        FaderTrack(l);
        l.statics = {{104, {0, 2}}, {269, {22, 160}}};
        l.textAt = {30, 160};
        l.muteButtonAt = QPoint(13, 161);
        break;
    case 1:
        l.size = {43, 178 + 46 * s};
        l.orientation = SliderOrientation::Vertical;
        // The strip draws the fader's thumb image (18 x 22) centred on the
        // gain: the whole image is the grab zone.
        l.thumbSize = {18, 22};
        l.thumbFixed = 16;
        l.trackStart = 18;
        l.trackLength = 95 + 27 * s;
        l.statics = {{s == 0 ? 113 : 374, {0, 0}}};
        if (labelId != 0) l.statics.push_back({labelId, {15, 0}});
        l.fillId = s == 0 ? 112 : 375;
        l.fillGreyedId = s == 0 ? 272 : 377;
        l.fillDancingId = s == 0 ? 276 : 376;
        l.thumbId = 102;
        l.thumbHighlightId = 270;
        l.thumbGreyedId = 107;
        l.textWidth = 4;
        break;
    case 2:
    case 3:
    case 7: {
        const QSize byValue = ByValueType(l, valueType);
        if (l.type == 2) {
            l.size = byValue;
            l.textWidth = 3;
        } else {
            // A 25-pixel slider has room for the 22-pixel thumb only at the
            // top, whatever the value type; the tall track image (groove at
            // y 26, thumb centres from x 12) moves up under it.
            l.textWidth = 6;
            const bool tallFill = l.fillId == 136;
            l.thumbFixed = 2;
            l.statics.clear();
            l.statics.push_back({135, {0, 0}, true});
            l.trackImage = QTransform::fromTranslate(l.trackStart - 12, -13);
            if (tallFill) l.fillImage = QTransform::fromTranslate(0, -13);
            QPoint box;
            if (l.type == 3) {
                l.size = {184, 25};
                box = {126, 5};
                l.statics.push_back({139, box});
            } else {
                l.size = {174, 25};
                box = {135, 5};
                l.statics.push_back({valueType != 0 ? 269 : 101, box});
            }
            // The text belongs in this layout's readout box: with the width
            // rule (6 characters) a text of up to five characters fits the
            // visible box of 139 from x 140, and the percent texts of
            // value type 10 fit the 30-pixel box of type 7 from x 133.
            if (l.type == 7)
                l.textAt = box + QPoint(-2, 1);
            else if (tallFill)
                l.textAt = box + QPoint(14, 1);
        }
        l.mutePressedDrops = true;
        break;
    }
    case 4:
        l.size = {124, 42};
        HorizontalThumb(l, 18);
        l.trackStart = 8;
        l.trackLength = 110;
        l.statics = {{140, {0, 0}, true}, {138, {57, 1.5}}};
        // The groove of 140 takes thumb centres 7 ... 129 at y 13; this
        // track runs 8 ... 118 at y 29, below the readout.
        l.trackImage = QTransform::fromTranslate(8 - 7 * 110.0 / 122, 16).scale(110.0 / 122, 1);
        l.fillImage = l.trackImage;
        l.fillId = 141;
        l.fillGreyedId = 273;
        l.fillDancingId = 277;
        l.textAt = {64, 2};
        l.textWidth = 3;
        break;
    case 5:
        l.size = {127, 167};
        l.orientation = SliderOrientation::Knob;
        l.statics = {{382, {47, 140}}};
        l.knobId = 182;
        l.textAt = {58, 140};
        l.textWidth = 2;
        break;
    case 6:
        l.size = {182, 28};
        HorizontalThumb(l, 4);
        l.trackStart = 8;
        l.trackLength = 140;
        l.statics = {{220, {0, 0}}, {101, {157, 7}}};
        l.fillId = 221;
        l.fillMutedId = 274;
        l.textAt = {159, 8};
        l.textWidth = 2;
        break;
    case 8:
        FaderTrack(l);
        l.statics = {{104, {0, 2}}, {269, {18, 162}}};
        l.textAt = {27, 162};
        break;
    }
    // Only the value-type-3 layout names a place for the mute button; the
    // others put it by the press zone x 140 ... 152. The 150-pixel sliders
    // end inside that zone, so there the button sits in the free top row,
    // moved left just enough to show whole.
    if (hScrollSize == 3 && l.type != 0 && !l.muteButtonAt)
        l.muteButtonAt = l.fillId == 136 ? QPoint(137, 2) : QPoint(140, 5);
    if (hScrollSize != 3 && l.type != 0) l.muteButtonAt.reset();
    for (const SkinPlacement &st : l.statics)
        if (const std::optional<QRectF> box = ValueBoxArea(st.id, st.at)) l.readoutBox = *box;
    return l;
}

double SliderLayout::ThumbCentre(int position, int maxValue) const {
    const int m = maxValue < 1 ? 1 : maxValue;
    if (IsVertical()) return double(m - position) * trackLength / m + trackStart;
    return double(trackLength) * position / m + trackStart;
}

int SliderLayout::PositionAt(QPoint pt, int maxValue) const {
    const int m = maxValue < 1 ? 1 : maxValue;
    if (IsVertical()) return ClampPosition(m - double(m) * (pt.y() - trackStart) / trackLength, m);
    return ClampPosition(double(m) * (pt.x() - trackStart) / trackLength, m);
}

bool SliderLayout::ThumbHit(QPoint pt, double centre) const {
    if (IsVertical())
        return pt.x() >= thumbFixed && pt.x() <= thumbFixed + thumbSize.width() &&
               std::abs(pt.y() - centre) <= thumbSize.height() / 2.0;
    if (IsHorizontal())
        return pt.y() >= thumbFixed - 2 && pt.y() <= thumbFixed + thumbSize.height() + 2 &&
               std::abs(pt.x() - centre) <= thumbSize.width() / 2.0;
    return false;
}

QPoint SliderLayout::ThumbOrigin(double centre) const {
    if (IsVertical()) return {thumbFixed, RoundEven(centre) - thumbSize.height() / 2};
    return {RoundEven(centre) - thumbSize.width() / 2, thumbFixed};
}
