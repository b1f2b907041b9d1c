#pragma once

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <optional>
#include <vector>

// Orientation of a slider: which axis the thumb travels, or a rotary knob.
enum class SliderOrientation { Vertical, Horizontal, Knob };

// One skin image at a fixed place of the control.
struct SkinPlacement {
    int id = 0;
    QPointF at;
    bool onTrack = false; // drawn through SliderLayout::trackImage
};

// The fixed geometry and skin ids of one slider variant. Worked out once per
// change of the variant's inputs (type, value type, strip style, mute option),
// never while painting.
struct SliderLayout {
    int type = 0;
    QSize size;
    SliderOrientation orientation = SliderOrientation::Vertical;
    QSize thumbSize;
    int thumbFixed = 0;  // x of a vertical thumb, y of a horizontal one
    int trackStart = 0;  // top of a vertical track, left end of a horizontal one
    int trackLength = 1; // pixels from position MaxValue to position 0
    std::vector<SkinPlacement> statics;
    // Fill images (0 = none). Vertical fills run from the thumb downwards,
    // horizontal fills from the left end up to the thumb.
    int fillId = 0;
    int fillGreyedId = 0;
    int fillDancingId = 0;
    int fillMutedId = 0;
    // The compact horizontal layouts (types 3, 4 and 7) share their track
    // images with type 2, whose groove lies elsewhere; these mappings move
    // (and for type 4 narrow) the track image and the fills so that the
    // groove runs under this layout's thumb. Identity for the other types.
    QTransform trackImage;
    QTransform fillImage;
    int thumbId = 0;
    int thumbHighlightId = 0;
    int thumbGreyedId = 0;
    int knobId = 0;
    QPoint textAt;
    int textWidth = 0;
    // The readout image's inset area: the value text is centred in it, its
    // size fitted so that every value of every type stays inside.
    std::optional<QRectF> readoutBox;
    std::optional<QPoint> muteButtonAt;
    bool mutePressedDrops = false; // the pressed mute button sits one pixel lower

    // scrollBarType outside 0 ... 8 is taken as 0.
    static SliderLayout For(int scrollBarType, int valueType, int eqNormalStyle, int hScrollSize,
                            int labelId);

    bool IsVertical() const { return orientation == SliderOrientation::Vertical; }
    bool IsHorizontal() const { return orientation == SliderOrientation::Horizontal; }

    // Thumb centre along the track (y for vertical, x for horizontal).
    double ThumbCentre(int position, int maxValue) const;

    // Position under the pointer along the track, limited to 0 ... maxValue.
    // Not for the knob, whose position follows the drag distance instead.
    int PositionAt(QPoint pt, int maxValue) const;

    // Whether a press at pt grabs the thumb whose centre is at `centre`.
    bool ThumbHit(QPoint pt, double centre) const;

    // Top-left corner of the thumb image for a given centre.
    QPoint ThumbOrigin(double centre) const;
};

// Rounds to the nearest integer, ties to even, as every conversion of the
// console does.
int RoundEven(double v);

// Position limited to 0 ... maxValue; NaN gives 0.
int ClampPosition(double p, int maxValue);
