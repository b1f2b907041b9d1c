// Drawing of the slider: a layer of static skin parts, built when the layout
// changes, and a frame with the moving parts, built when the state changes.
#include "controls/MScrollBar.h"

#include "controls/SliderHost.h"
#include "controls/SliderSkinStandIn.h"
#include "controls/SliderValueMap.h"
#include "controls/StripEntry.h"

#include <QPainter>

namespace {

constexpr QRgb kTextColour = 0xFFDDDDDD;
constexpr QRgb kGreyTextColour = 0xFF888888;
// The mute button uses the plain off/on switch images of the skin set.
constexpr int kMuteOffId = 142;
constexpr int kMuteOnId = 143;

QPixmap BlankLayer(const QWidget *w) {
    const qreal dpr = w->devicePixelRatioF();
    QPixmap pm(w->size() * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    return pm;
}

} // namespace

void MScrollBar::BkGround_Init(bool hideWhileCapturing) {
    Q_UNUSED(hideWhileCapturing);
    LoadSkins();
    background_ = BlankLayer(this);
    {
        QPainter p(&background_);
        for (const SkinPlacement &s : layout_.statics) DrawSkin(p, s.id, s.at);
    }
    Refresh();
}

void MScrollBar::Refresh() {
    if (!d_.TVisible || background_.isNull()) {
        update();
        return;
    }
    if (position_ > d_.MaxValue) position_ = d_.MaxValue;
    frame_ = background_;
    QPainter p(&frame_);
    const double centre = layout_.ThumbCentre(position_, d_.MaxValue);
    switch (d_.ScrollBarType) {
    case 1:
        DrawStrip(p, centre);
        break;
    case 5:
        DrawKnob(p);
        break;
    default:
        if (layout_.IsVertical())
            DrawFader(p, centre);
        else
            DrawHorizontal(p, centre);
        break;
    }
    update();
}

int MScrollBar::FillFor(bool greyed) const {
    if (greyed && layout_.fillGreyedId) return layout_.fillGreyedId;
    if (layout_.fillMutedId && d_.MuteRAMindex != 0 && host_ && host_->MuteOn(d_.MuteRAMindex))
        return layout_.fillMutedId;
    if (layout_.fillDancingId && host_ && host_->DancingSlot() && host_->PerBassMode(addr_) != 0)
        return layout_.fillDancingId;
    return layout_.fillId;
}

void MScrollBar::DrawValueText(QPainter &p, const QString &text, QPoint at, int width) const {
    // Type 8 greys its text while disabled, the others while greyed.
    const bool grey = d_.ScrollBarType == 8 ? !isEnabled() : Greyed();
    DrawTextAt(p, text, grey ? kGreyTextColour : kTextColour, at, width);
}

void MScrollBar::DrawMuteButton(QPainter &p) const {
    if (!layout_.muteButtonAt) return;
    QPoint at = *layout_.muteButtonAt;
    if (mutePressed_ && layout_.mutePressedDrops) at.ry() += 1;
    DrawSkin(p, muteFlag_ ? kMuteOnId : kMuteOffId, at);
}

void MScrollBar::DrawFader(QPainter &p, double centre) const {
    const bool greyed = Greyed();
    const int row = RoundEven(centre);
    // The recording-delay fader (type 8) shows its fill only while enabled.
    if (d_.ScrollBarType != 8 || isEnabled()) DrawSkinBelow(p, layout_.fillId, row);
    const bool dim = d_.ScrollBarType == 8 ? !isEnabled() : greyed;
    const int thumb = dim               ? layout_.thumbGreyedId
                      : forceShowFocus_ ? layout_.thumbHighlightId
                                        : layout_.thumbId;
    DrawSkin(p, thumb, layout_.ThumbOrigin(centre));
    DrawMuteButton(p);
    DrawValueText(p, DisplayText(), layout_.textAt, layout_.textWidth);
}

void MScrollBar::DrawHorizontal(QPainter &p, double centre) const {
    const bool greyed = Greyed();
    DrawSkinLeftOf(p, FillFor(greyed), RoundEven(centre));
    DrawSkin(p, greyed ? layout_.thumbGreyedId : layout_.thumbId, layout_.ThumbOrigin(centre));
    DrawMuteButton(p);
    DrawValueText(p, DisplayText(), layout_.textAt, layout_.textWidth);
}

void MScrollBar::DrawKnob(QPainter &p) const {
    double angle = double(position_) * 266 / d_.MaxValue - 133;
    if (angle < 0) angle += 360;
    DrawSkin(p, layout_.knobId, QPointF(0, 0), angle);
    DrawValueText(p, DisplayText(), layout_.textAt, layout_.textWidth);
}

void MScrollBar::DrawStrip(QPainter &p, double centre) const {
    const bool greyed = Greyed();
    const bool dim = greyed || eqDisabled_;
    const StripGeometry strip(d_.EQNormalStyle);
    DrawSkinBelow(p, FillFor(dim), RoundEven(centre));

    static constexpr int kShapeOff[3] = {130, 132, 134};
    static constexpr int kShapeOn[3] = {129, 131, 133};
    static constexpr int kShapeOnGrey[3] = {300, 301, 302};
    for (int shape = 0; shape < 3; ++shape) {
        const bool chosen = shape == d_.QType;
        const int id = !chosen ? kShapeOff[shape] : greyed ? kShapeOnGrey[shape] : kShapeOn[shape];
        DrawSkin(p, id, StripGeometry::ShapeButtonAt(shape));
    }

    const int thumb = greyed                              ? layout_.thumbGreyedId
                      : (forceShowFocus_ && !eqDisabled_) ? layout_.thumbHighlightId
                                                          : layout_.thumbId;
    DrawSkin(p, thumb, QPoint(16, RoundEven(centre) - 8));

    const BandFields f = BandFieldsOf();
    for (StripField field : {StripField::Gain, StripField::Q, StripField::Freq})
        DrawValueText(p, StripEntry::FieldText(field, f), strip.TextAt(field),
                      strip.TextWidth(field));
    DrawSkin(p, eqDisabled_ ? 295 : 294, strip.OnOffAt());
}
