/*
 * Draws still images of the console's slider controls for the gallery. Each function paints on a
 * fresh SkinLayer of the control's size through OnLayer, then copies the layer to `at`, so all
 * coordinates inside are layer-relative. The thumb is placed by a linear map from the given
 * position or fraction to pixels. Skin images and text colour are chosen from State.
 */
#include "SliderPreview.h"

#include "controls/SkinDraw.h"
#include "controls/SkinIds.h"
#include "controls/SkinLayer.h"
#include "controls/SkinSet.h"

#include <QPainter>

#include <cmath>
#include <functional>

namespace preview {
namespace {

constexpr QRgb kText = 0xFFDDDDDD, kGreyText = 0xFF888888;

// Each slider draws on its own layer, as the control does, and the layer
// is copied into place.
void OnLayer(QPainter &p, QPoint at, QSize size, const std::function<void(QPainter &)> &draw) {
    SkinLayer layer;
    layer.Create(size);
    QPainter lp(&layer.Image());
    lp.setRenderHint(QPainter::SmoothPixmapTransform);
    draw(lp);
    // Painting on the layer has to end before its image is copied onto p.
    lp.end();
    layer.DrawOnto(p, at);
}

int ThumbImage(State s, int normal, int greyed) {
    if (s == State::Greyed) return greyed;
    // Only the fader thumb has a lit image; any other thumb id comes back unchanged when focused.
    return s == State::Focused && normal == skin::FaderThumb ? skin::FaderThumbLit : normal;
}

} // namespace

void Fader(QPainter &p, const SkinSet &skins, QPoint at, int position, bool muted, State state) {
    OnLayer(p, at, {74, 180}, [&](QPainter &l) {
        DrawSkin(skins, l, skin::FaderBack, 0, 2);
        DrawSkin(skins, l, skin::ValueBox, 22, 160);
        // Position 150 puts the thumb centre at 26 (top) and 0 puts it at 149; position 75 gives
        // 87.5.
        const double centre = (150.0 - position) * 123 / 150 + 26;
        l.save();
        l.translate(0, 2);
        // The 2-pixel shift matches the back image, which is drawn at y 2.
        DrawSkinBelow(skins, l, skin::FaderFill, int(centre) - 2);
        l.restore();
        DrawSkin(skins, l, muted ? skin::FaderMuteOn : skin::FaderMuteOff, 13, 161);
        DrawSkin(skins, l, ThumbImage(state, skin::FaderThumb, skin::FaderThumbGreyed), 24,
                 centre - 11);
        // Positions above 100 count double in the readout: 120 shows 140%, 150 shows 200%.
        const int shown = position < 100 ? position : 2 * position - 100;
        DrawTextAt(l, QString::number(shown) + "%", state == State::Greyed ? kGreyText : kText,
                   QPointF(30, 160), 2);
    });
}

void Strip(QPainter &p, const SkinSet &skins, QPoint at, int s, int position, int shape, bool off,
           State state, const QString &freq, const QString &q) {
    // s picks the tall variant: 0 gives a layer 178 high, 1 gives 224, and every y below grows
    // with s.
    OnLayer(p, at, {43, 178 + 46 * s}, [&](QPainter &l) {
        DrawSkin(skins, l, s ? skin::StripBackTall : skin::StripBack, 0, 0);
        DrawSkin(skins, l, skin::LabelMusicL, 15, 0);
        // Position 360 puts the centre at 18. Position 0 puts it at 113, or at 140 when s is 1.
        const double centre = (360.0 - position) * (95 + 27 * s) / 360 + 18;
        const bool grey = off || state == State::Greyed;
        // Off or greyed wins over dancing: an off band shows the off fill even while dancing.
        const int fill = grey ? (s ? skin::StripFillOffTall : skin::StripFillOff)
                         : state == State::Dancing
                             ? (s ? skin::StripFillDanceTall : skin::StripFillDance)
                             : (s ? skin::StripFillTall : skin::StripFill);
        DrawSkinBelow(skins, l, fill, int(centre));
        const int on[] = {skin::ShapePeakOn, skin::ShapeLowShelfOn, skin::ShapeHighShelfOn};
        const int offIds[] = {skin::ShapePeakOff, skin::ShapeLowShelfOff, skin::ShapeHighShelfOff};
        const int greyIds[] = {skin::ShapePeakGreyed, skin::ShapeLowShelfGreyed,
                               skin::ShapeHighShelfGreyed};
        // Only the icon at index shape is drawn on, or greyed; the other two are off, and a shape
        // outside 0 … 2 leaves all three off.
        for (int k = 0; k < 3; ++k)
            DrawSkin(skins, l,
                     k != shape               ? offIds[k]
                     : state == State::Greyed ? greyIds[k]
                                              : on[k],
                     0, 60 + 18 * k);
        // A focused strip whose band is off gets the normal thumb, not the lit one.
        const int thumb = state == State::Focused && !grey ? skin::FaderThumbLit
                          : state == State::Greyed         ? skin::FaderThumbGreyed
                                                           : skin::FaderThumb;
        DrawSkin(skins, l, thumb, 16, centre - 8);
        const QRgb colour = state == State::Greyed ? kGreyText : kText;
        // Position 240 reads 0.0 dB, 360 reads +12.0 and 0 reads -24.0.
        const double db = (position - 240) / 10.0;
        DrawTextAt(l, QString::number(db, 'f', 1), colour, QPointF(8, 125 + 33 * s), 4);
        DrawTextAt(l, q, colour, QPointF(5, 151 + 39 * s), 5);
        DrawTextAt(l, freq, colour, QPointF(9, 138 + 36 * s), 4);
        DrawSkin(skins, l, off ? skin::BandOff : skin::BandOn, 17, 166 + 42 * s);
        // The selection frame is drawn last so that it lies over everything else.
        if (state == State::Focused)
            DrawSkin(skins, l, s ? skin::StripSelectedTall : skin::StripSelected, 0, 0);
    });
}

void TallSlider(QPainter &p, const SkinSet &skins, QPoint at, double fraction, int readoutX,
                const QString &text, State state) {
    OnLayer(p, at, {150, 40}, [&](QPainter &l) {
        DrawSkin(skins, l, skin::TrackTall, 0, 0);
        DrawSkin(skins, l, skin::ValueBoxKnob, readoutX, 0);
        // Fraction 0 … 1 puts the centre at 12 … 134, and the thumb is drawn 7.5 pixels left of it
        // so that it sits centred.
        const double centre = 122 * fraction + 12;
        const int fill = state == State::Greyed    ? skin::TrackTallGreyed
                         : state == State::Dancing ? skin::TrackTallDance
                                                   : skin::TrackTallFill;
        DrawSkinLeftOf(skins, l, fill, int(centre));
        DrawSkin(skins, l, state == State::Greyed ? skin::HThumbGreyed : skin::HThumb, centre - 7.5,
                 15);
        DrawTextAt(l, text, state == State::Greyed ? kGreyText : kText, QPointF(readoutX + 6, 1),
                   3);
    });
}

void Slider(QPainter &p, const SkinSet &skins, QPoint at, double fraction, const QString &text,
            State state) {
    OnLayer(p, at, {170, 30}, [&](QPainter &l) {
        DrawSkin(skins, l, skin::Track, 0, 0);
        DrawSkin(skins, l, skin::ValueBox, 138, 4);
        // Fraction 0 … 1 maps to 7 … 129.
        const double centre = 122 * fraction + 7;
        const int fill = state == State::Greyed    ? skin::TrackGreyed
                         : state == State::Dancing ? skin::TrackDance
                                                   : skin::TrackFill;
        DrawSkinLeftOf(skins, l, fill, int(centre));
        DrawSkin(skins, l, state == State::Greyed ? skin::HThumbGreyed : skin::HThumb, centre - 7.5,
                 2);
        DrawTextAt(l, text, state == State::Greyed ? kGreyText : kText, QPointF(143, 4), 3);
    });
}

void LevelSlider(QPainter &p, const SkinSet &skins, QPoint at, double fraction, bool muted,
                 const QString &text) {
    OnLayer(p, at, {182, 28}, [&](QPainter &l) {
        DrawSkin(skins, l, skin::TrackLong, 0, 0);
        DrawSkin(skins, l, skin::ValueBoxSmall, 157, 7);
        // Fraction 0 … 1 maps to 8 … 148. Muting changes only the fill; this slider has no greyed
        // look.
        const double centre = 140 * fraction + 8;
        DrawSkinLeftOf(skins, l, muted ? skin::TrackLongMuted : skin::TrackLongFill, int(centre));
        DrawSkin(skins, l, skin::HThumb, centre - 7.5, 4);
        DrawTextAt(l, text, kText, QPointF(159, 8), 2);
    });
}

void Knob(QPainter &p, const SkinSet &skins, QPoint at, int position, bool greyed) {
    OnLayer(p, at, {127, 167}, [&](QPainter &l) {
        DrawSkin(skins, l, skin::KnobScale, 0, 0);
        DrawSkin(skins, l, skin::ValueBoxKnob, 47, 140);
        // 80 positions span 266 degrees: 0 gives -133 (kept as 227), 40 gives 0 and 80 gives 133.
        double angle = position * 266.0 / 80 - 133;
        if (angle < 0) angle += 360;
        // An angle of exactly 0, which is position 40, is passed as 360.
        DrawSkin(skins, l, greyed ? skin::KnobGreyed : skin::Knob, 0, 0, angle == 0 ? 360 : angle);
        DrawTextAt(l, QString::number(position), greyed ? kGreyText : kText, QPointF(58, 140), 2);
    });
}

} // namespace preview
