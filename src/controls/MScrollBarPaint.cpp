// Drawing of the slider: a layer of static skin parts, built when the layout
// changes, and a frame with the moving parts, built when the state changes.
#include "controls/MScrollBar.h"

#include "controls/SkinDraw.h"
#include "controls/SkinIds.h"
#include "controls/SkinSet.h"
#include "controls/SliderHost.h"
#include "controls/SliderValueMap.h"
#include "controls/StripEntry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb kTextColour = 0xFFDDDDDD;
constexpr QRgb kGreyTextColour = 0xFF888888;

} // namespace

void MScrollBar::BkGround_Init() {
    // This only marks the layer stale; MakeBackground runs at the next MakeLayers.
    backgroundStale_ = true;
    Refresh();
}

void MScrollBar::MakeBackground() {
    backgroundStale_ = false;
    // The whole-fill cache depends on the layout and the device ratio, so it is dropped with the
    // old background.
    wholeFill_.Release();
    wholeFillId_ = 0;
    background_.Create(layout_.size, devicePixelRatioF());
    // With no image the frame is not rebuilt either, since MakeLayers returns while background_ is
    // null.
    if (background_.IsNull()) return;
    QPainter p(&background_.Image());
    for (const SkinPlacement &s : layout_.statics) {
        p.save();
        // Parts on the track are drawn through the track transform; save and restore keep it from
        // reaching the next part.
        if (s.onTrack) p.setTransform(layout_.trackImage, true);
        DrawSkin(skins_, p, s.id, s.at.x(), s.at.y());
        p.restore();
    }
}

bool MScrollBar::FillFromLayer() const {
    // The knob draws no fill. A horizontal fill scaled beyond a translation uses the layer, and so
    // does any fractional device ratio: 1.5 does, 2.0 does not.
    if (layout_.orientation == SliderOrientation::Knob) return false;
    if (layout_.IsHorizontal() && layout_.fillImage.type() > QTransform::TxTranslate) return true;
    const qreal ratio = devicePixelRatioF();
    return ratio != std::floor(ratio);
}

// The fill drawn whole: through SliderLayout::fillImage where the slider is
// horizontal, otherwise with its top-left corner at `origin`.
const SkinLayer &MScrollBar::WholeFill(int id, QPointF origin) const {
    // The cache is keyed by the fill id only, and it is rebuilt when that id changes or the layer
    // is empty.
    if (id == wholeFillId_ && !wholeFill_.IsNull()) return wholeFill_;
    wholeFillId_ = id;
    wholeFill_.Create(layout_.size, devicePixelRatioF());
    if (wholeFill_.IsNull()) return wholeFill_;
    QPainter p(&wholeFill_.Image());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (layout_.IsHorizontal()) p.setTransform(layout_.fillImage);
    DrawSkin(skins_, p, id, origin.x(), origin.y());
    return wholeFill_;
}

// The fill's rows from `row` down, its top-left corner at `origin`.
void MScrollBar::DrawFillBelow(QPainter &p, int id, QPointF origin, int row) const {
    // Without the layer, the skin's rows from `row` down are drawn directly, shifted to origin.
    if (!FillFromLayer()) {
        p.save();
        p.translate(origin);
        DrawSkinBelow(skins_, p, id, row);
        p.restore();
        return;
    }
    // A negative row draws the whole fill, and a row at or past the image height draws none.
    // Example: origin y 2 and row 40 copy the layer from y 42 down.
    row = std::max(row, 0);
    if (row < skins_.Size(id).height()) WholeFill(id, origin).DrawBelow(p, origin.y() + row);
}

void MScrollBar::MakeLayers() {
    if (backgroundStale_) MakeBackground();
    if (!d_.TVisible || background_.IsNull()) return;
    if (position_ > d_.MaxValue) position_ = d_.MaxValue;
    // Each frame starts from a fresh copy of the static layer, so moving parts never build on the
    // last frame.
    frame_.CopyFrom(background_);
    QPainter p(&frame_.Image());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double centre = layout_.ThumbCentre(position_, d_.MaxValue);
    // The strip and the knob each draw in their own way; every other type is drawn as a fader or a
    // horizontal slider, by orientation.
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
}

int MScrollBar::FillFor(bool greyed) const {
    // Priority runs greyed first, then muted (only with a nonzero MuteRAMindex that the host
    // reports muted). Next comes the dancing fill, when the host's dancing slot is active and this
    // address's bass mode is not 0, and then the plain fill. Without a host, only the greyed and
    // plain fills can result.
    if (greyed && layout_.fillGreyedId) return layout_.fillGreyedId;
    if (layout_.fillMutedId && d_.MuteRAMindex != 0 && host_ && host_->MuteOn(d_.MuteRAMindex))
        return layout_.fillMutedId;
    if (layout_.fillDancingId && host_ && host_->DancingSlot() && host_->PerBassMode(Addr()) != 0)
        return layout_.fillDancingId;
    return layout_.fillId;
}

void MScrollBar::DrawValueText(QPainter &p, const QString &text, QPoint at, int width) const {
    // Type 8 greys its text while disabled, the others while greyed.
    const bool grey = d_.ScrollBarType == 8 ? !isEnabled() : Greyed();
    const QRgb colour = grey ? kGreyTextColour : kTextColour;
    if (layout_.readoutBox)
        DrawTextFitted(p, text, colour, *layout_.readoutBox);
    else
        DrawTextAt(p, text, colour, QPointF(at), width);
}

void MScrollBar::DrawMuteButton(QPainter &p) const {
    if (!layout_.muteButtonAt) return;
    QPoint at = *layout_.muteButtonAt;
    int id = muteFlag_ ? skin::FaderMuteOn : skin::FaderMuteOff;
    if (mutePressed_) {
        // The horizontal sliders show a press by dropping the button a pixel.
        if (layout_.mutePressedDrops)
            at.ry() += 1;
        else
            id = skin::FaderMutePressed;
    }
    DrawSkin(skins_, p, id, at.x(), at.y());
}

void MScrollBar::DrawFader(QPainter &p, double centre) const {
    const bool greyed = Greyed();
    // The recording-delay fader (type 8) shows its fill only while enabled.
    // The fill lines up with the fader's back image, two pixels down.
    if (d_.ScrollBarType != 8 || isEnabled()) {
        const QPointF back = layout_.statics.front().at;
        // The fader always uses the plain fill, not FillFor's choice. Example: with the back image
        // at y 2 and the thumb centre at 80, rows from 78 down are drawn, so the fill runs from
        // the thumb centre to the bottom.
        DrawFillBelow(p, layout_.fillId, back, RoundEven(centre - back.y()));
    }
    const bool dim = d_.ScrollBarType == 8 ? !isEnabled() : greyed;
    // A dimmed thumb wins over the forced highlight.
    const int thumb = dim               ? layout_.thumbGreyedId
                      : forceShowFocus_ ? layout_.thumbHighlightId
                                        : layout_.thumbId;
    DrawSkinAt(p, thumb, layout_.ThumbOrigin(centre));
    DrawMuteButton(p);
    DrawValueText(p, DisplayText(), layout_.textAt, layout_.textWidth);
}

void MScrollBar::DrawHorizontal(QPainter &p, double centre) const {
    const bool greyed = Greyed();
    // The fill ends at the thumb centre, found in the fill image's own pixels.
    const double column = layout_.fillImage.inverted().map(QPointF(centre, 0)).x();
    if (FillFromLayer()) {
        const int fill = FillFor(greyed);
        // The cut is limited to the fill's width and mapped back to widget pixels before copying.
        const int cut = std::min(RoundEven(column), skins_.Size(fill).width());
        if (cut > 0) WholeFill(fill, {}).DrawLeftOf(p, layout_.fillImage.map(QPointF(cut, 0)).x());
    } else {
        p.save();
        p.setTransform(layout_.fillImage, true);
        DrawSkinLeftOf(skins_, p, FillFor(greyed), RoundEven(column));
        p.restore();
    }
    DrawSkinAt(p, greyed ? layout_.thumbGreyedId : layout_.thumbId, layout_.ThumbOrigin(centre));
    DrawMuteButton(p);
    DrawValueText(p, DisplayText(), layout_.textAt, layout_.textWidth);
}

void MScrollBar::DrawKnob(QPainter &p) const {
    // The knob turns through 266 degrees: position 0 gives -133, taken as 227; MaxValue gives 133;
    // half of MaxValue gives 0.
    double angle = double(position_) * 266 / d_.MaxValue - 133;
    if (angle < 0) angle += 360;
    DrawSkin(skins_, p, Greyed() ? skin::KnobGreyed : layout_.knobId, 0, 0, angle);
    DrawValueText(p, DisplayText(), layout_.textAt, layout_.textWidth);
}

void MScrollBar::DrawStrip(QPainter &p, double centre) const {
    const bool greyed = Greyed();
    // A switched-off band dims only the fill; the shape buttons, thumb and text grey only when
    // greyed.
    const bool dim = greyed || eqDisabled_;
    const StripGeometry strip(d_.EQNormalStyle);
    DrawFillBelow(p, FillFor(dim), {}, RoundEven(centre));

    static constexpr int kShapeOff[3] = {130, 132, 134};
    static constexpr int kShapeOn[3] = {129, 131, 133};
    static constexpr int kShapeOnGrey[3] = {300, 301, 302};
    for (int shape = 0; shape < 3; ++shape) {
        const bool chosen = shape == d_.QType;
        // The chosen shape is QType; it alone shows an on image, a grey one when greyed.
        const int id = !chosen ? kShapeOff[shape] : greyed ? kShapeOnGrey[shape] : kShapeOn[shape];
        DrawSkinAt(p, id, StripGeometry::ShapeButtonAt(shape));
    }

    // The highlight thumb is not shown while the band is off.
    const int thumb = greyed                              ? layout_.thumbGreyedId
                      : (forceShowFocus_ && !eqDisabled_) ? layout_.thumbHighlightId
                                                          : layout_.thumbId;
    // At the lowest gains the thumb reaches the readout panel: the readout
    // stays on top.
    p.save();
    p.setClipRect(QRectF(0, 0, width(), strip.TextBox(StripField::Gain).top()));
    DrawSkinAt(p, thumb, layout_.ThumbOrigin(centre));
    p.restore();

    const BandFields f = BandFieldsOf();
    const QRgb colour = greyed ? kGreyTextColour : kTextColour;
    for (StripField field : {StripField::Gain, StripField::Q, StripField::Freq})
        DrawTextFitted(p, StripEntry::FieldText(field, f), colour, strip.TextBox(field));
    DrawSkinAt(p, eqDisabled_ ? skin::BandOff : skin::BandOn, strip.OnOffAt());
    // The entry plate sits under the QLineEdit while an entry is open.
    if (entryTarget_) DrawSkinAt(p, skin::EntryBox, strip.EntryBoxAt(*entryTarget_));
}

void MScrollBar::DrawSkinAt(QPainter &p, int id, QPoint at) const {
    DrawSkin(skins_, p, id, at.x(), at.y());
}
