// Faders, horizontal sliders, the knob, their thumbs and value readouts.

#include "Catalog.h"
#include "Grooves.h"

#include "controls/SkinIds.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace {

// A faint plate that groups a slider's parts on the page.
void DrawPlate(QPainter &p, const QRectF &r) {
    // The save/restore pair keeps this plate's pen, brush and antialias setting from leaking into
    // the grooves that DrawFaderBack and DrawTrackBack draw next.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    p.setBrush(QColor(16, 18, 21, 150));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.restore();
}

// The left margin of ValueBoxWide that stays transparent. The 56-wide image gets a 44-wide box
// starting at x 12.
constexpr double kWideBoxClear = 12;

// Fills the whole image with an inset box. It is shared by the five value-box sizes registered in
// AddSliderSkins.
void DrawValueBox(QPainter &p, QSize s) {
    paint::InsetBox(p, QRectF(QPointF(0, 0), s), 2);
}

enum class Cap { Normal, Lit, Greyed };

// A fader cap: metal body, grip ridges, an indicator line across its middle
// (vertical for horizontal sliders).
void DrawThumb(QPainter &p, QSize s, Cap cap, bool horizontal) {
    // A half-pixel inset puts the 1-pixel edge pen on pixel centres.
    const QRectF r(0.5, 0.5, s.width() - 1, s.height() - 1);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // Greyed caps get a flat two-stop gradient. The others get four stops whose jump between 45%
    // and 55% makes a ridge across the middle.
    if (cap == Cap::Greyed) {
        g.setColorAt(0, QColor(84, 88, 95));
        g.setColorAt(1, QColor(56, 59, 64));
    } else {
        g.setColorAt(0, QColor(176, 182, 191));
        g.setColorAt(0.45, QColor(104, 110, 119));
        g.setColorAt(0.55, QColor(86, 92, 100));
        g.setColorAt(1, QColor(46, 49, 55));
    }
    p.setPen(QPen(pal::Edge, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 2.5, 2.5);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Grip ridges: dark/light line pairs either side of the middle.
    const int n = horizontal ? s.width() : s.height();
    const int mid = n / 2;
    for (int d : {-7, -5, 4, 6}) {
        const int at = mid + d;
        if (at < 2 || at > n - 3) continue;
        for (int k = 0; k < 2; ++k) {
            p.setPen(k == 0 ? QColor(0, 0, 0, 90) : QColor(255, 255, 255, 45));
            if (horizontal)
                p.drawLine(at + k, 3, at + k, s.height() - 4);
            else
                p.drawLine(3, at + k, s.width() - 4, at + k);
        }
    }
    // The indicator is a 2-pixel bar covering mid - 1 and mid. It is amber when lit, grey when
    // greyed and near white otherwise.
    const QColor line = cap == Cap::Lit      ? pal::Amber
                        : cap == Cap::Greyed ? QColor(130, 134, 140)
                                             : QColor(250, 250, 250);
    p.setPen(Qt::NoPen);
    p.setBrush(line);
    if (horizontal)
        p.drawRect(mid - 1, 2, 2, s.height() - 4);
    else
        p.drawRect(2, mid - 1, s.width() - 4, 2);
    // Lit caps also get an amber outline just inside the edge.
    if (cap == Cap::Lit) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(paint::Alpha(pal::Amber, 200), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
}

// The vertical fader; thumb centres run from y 24 to 147 at x 33 (the image
// is drawn 2 pixels below the control's top).
constexpr double kFaderX = 33, kFaderTop = 24, kFaderBottom = 147;
// The slot is 5 wide and centred on x 33 (30.5 to 35.5). It runs from y 16 to 156, reaching 8
// pixels above the top thumb centre and 9 below the bottom one.
const QRectF kFaderSlot(30.5, 16, 5, 140);

// Draws the plate inset by 1 pixel at each side, then the slot, then two tick rows at mirrored
// offsets (-20 to -8 and 8 to 20) either side of the thumb path.
void DrawFaderBack(QPainter &p, QSize s) {
    DrawPlate(p, QRectF(1, 0, s.width() - 2, s.height()));
    groove::Slot(p, kFaderSlot);
    const QPointF top(kFaderX, kFaderTop), bottom(kFaderX, kFaderBottom);
    groove::Ticks(p, top, bottom, 10, -20, -8, 5, true);
    groove::Ticks(p, top, bottom, 10, 8, 20, 5, true);
    // Unity (100 of 150) sits two thirds up.
    const QPointF unity(kFaderX, kFaderTop + (kFaderBottom - kFaderTop) / 3);
    // The unity marks use a span of 22, wider than the ticks' 20, on both sides.
    groove::Mark(p, unity, -22, -8, true);
    groove::Mark(p, unity, 8, 22, true);
}

void DrawFaderFill(QPainter &p, QSize) {
    // The fill is the slot shortened 4 pixels at each end, so it runs from y 20 to 152.
    groove::Fill(p, kFaderSlot.adjusted(0, 4, 0, -4), groove::Lit, true);
}

// The mute button: its press zone is 13 pixels wide, but the readout box
// starts 9 pixels in, so the visible button keeps to the left 9.
void DrawMuteButton(QPainter &p, QSize s, int state) {
    // State 0 is off, 1 is muted (red) and 2 is pressed. AddSliderSkins registers them as
    // FaderMuteOff + 0, 1 and 2.
    const QRectF r(0, 0, 9, s.height());
    if (state == 1) {
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, pal::Red.lighter(125));
        g.setColorAt(1, pal::Red.darker(150));
        p.setPen(QPen(pal::Edge, 1));
        p.setBrush(g);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    } else {
        paint::ButtonFace(p, r, state == 2 ? Look::Pressed : Look::Normal, 2);
    }
    // When pressed, the letter drops 1 pixel to follow the sunken face.
    paint::Caption(p, r.translated(0, state == 2 ? 1 : 0), QStringLiteral("M"),
                   state == 1 ? QColor(255, 240, 240) : pal::TextDim, paint::Font(7, true));
}

// The centre of the 127-pixel knob image (127 / 2). The knob and KnobScale both use it, so the
// layers line up.
constexpr QPointF kKnobCentre(63.5, 63.5);

void DrawKnob(QPainter &p, QSize, bool greyed) {
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = kKnobCentre;
    // Soft shadow under the knob.
    QRadialGradient shadow(c + QPointF(0, 3), 48);
    shadow.setColorAt(0.8, QColor(0, 0, 0, 120));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(c + QPointF(0, 3), 48, 48);
    // Knurled skirt.
    QRadialGradient skirt(c - QPointF(10, 12), 60);
    skirt.setColorAt(0, QColor(70, 74, 81));
    skirt.setColorAt(1, QColor(22, 24, 27));
    p.setPen(QPen(pal::Edge, 1));
    p.setBrush(skirt);
    p.drawEllipse(c, 42, 42);
    p.setPen(QPen(QColor(0, 0, 0, 110), 1));
    // Sixty knurl lines, one every 6 degrees, run from radius 36 to 41.5. At a = 0 the direction
    // is (0, -1), straight up, and it turns clockwise on screen.
    for (int a = 0; a < 360; a += 6) {
        const double rad = qDegreesToRadians(double(a));
        const QPointF d(std::sin(rad), -std::cos(rad));
        p.drawLine(c + d * 36, c + d * 41.5);
    }
    // Brushed cap: a conical gradient catches light like spun metal.
    QConicalGradient metal(c, 45);
    // There are nine stops at i / 8. Stops 0 and 8 are both even and both dark, so the colour
    // matches where the cone wraps around.
    for (int i = 0; i <= 8; ++i)
        metal.setColorAt(i / 8.0, i % 2 ? QColor(150, 155, 163) : QColor(92, 97, 105));
    p.setPen(QPen(QColor(20, 21, 24), 1.2));
    p.setBrush(metal);
    p.drawEllipse(c, 32, 32);
    // This overlay runs from translucent white to translucent black over the same disc, giving it
    // a domed look.
    QRadialGradient dome(c - QPointF(8, 10), 40);
    dome.setColorAt(0, QColor(255, 255, 255, 60));
    dome.setColorAt(1, QColor(0, 0, 0, 60));
    p.setBrush(dome);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, 32, 32);
    // The pointer, straight up at angle 0.
    const QColor pointer = greyed ? QColor(140, 144, 150) : pal::Amber;
    // A wide translucent stroke goes under a 3-pixel solid one to make a glow. A dot at 38.5 above
    // the centre sits on the skirt, between radius 32 and 42.
    p.setPen(QPen(paint::Alpha(pointer, 60), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(0, -12), c + QPointF(0, -28));
    p.setPen(QPen(pointer, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(0, -12), c + QPointF(0, -28));
    p.setPen(Qt::NoPen);
    p.setBrush(pointer);
    p.drawEllipse(c + QPointF(0, -38.5), 2.2, 2.2);
}

// Channel caps of the strips and recording faders: a coloured light bar;
// a brighter pip at the left or right end marks the left or right channel.
void DrawLabelCap(QPainter &p, QSize s, const QColor &c, int side) {
    p.setRenderHint(QPainter::Antialiasing);
    // side < 0 puts the pip 4 pixels from the left end, side > 0 puts it 4 from the right, and 0
    // draws no pip (LabelMic).
    const QRectF r(0.5, 1.5, s.width() - 1, s.height() - 3);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, c.lighter(130));
    g.setColorAt(1, c.darker(170));
    p.setPen(QPen(pal::Edge, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 2.5, 2.5);
    if (side != 0) {
        const double x = side < 0 ? r.left() + 4 : r.right() - 4;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(QPointF(x, r.center().y()), 1.6, 1.6);
    }
}

// A horizontal track: slot between `x0` and `x1` centred on `y`, ticks
// above and below for thumb centres from `t0` to `t1`.
struct HTrack {
    double x0, x1, y, t0, t1;
    // The slot is 5 pixels tall and centred on y; for kTrack that is x 3 to 133 and y 10.5 to
    // 15.5.
    QRectF SlotRect() const { return QRectF(x0, y - 2.5, x1 - x0, 5); }
};
const HTrack kTrack{3, 133, 13, 7, 129};      // 140
const HTrack kTrackTall{8, 138, 26, 12, 134}; // 135
const HTrack kTrackLong{4, 152, 15, 8, 148};  // 220

// plateTop leaves the rows above it bare. TrackTall passes 15, so its plate covers y 15 to 40 of
// the 40-high image.
void DrawTrackBack(QPainter &p, QSize s, const HTrack &t, double plateTop) {
    DrawPlate(p, QRectF(0, plateTop, s.width(), s.height() - plateTop));
    groove::Slot(p, t.SlotRect());
    groove::Ticks(p, QPointF(t.t0, t.y), QPointF(t.t1, t.y), 10, -9, -5, 5, false);
    groove::Ticks(p, QPointF(t.t0, t.y), QPointF(t.t1, t.y), 10, 5, 9, 5, false);
}

void DrawTrackFill(QPainter &p, const HTrack &t, const groove::FillColours &c) {
    // The fill is inset 1 pixel at each end of the slot.
    groove::Fill(p, t.SlotRect().adjusted(1, 0, -1, 0), c, false);
}

} // namespace

void AddSliderSkins(Catalog &cat) {
    using namespace skin;
    // 382 is 32 wide: on the 170-pixel horizontal slider it sits at x 138.
    for (auto [id, size] : std::initializer_list<std::pair<int, QSize>>{{ValueBoxSmall, {24, 14}},
                                                                        {ValueBox, {30, 15}},
                                                                        {ValueBoxKnob, {32, 15}},
                                                                        {ValueBoxMid, {40, 15}},
                                                                        {ValueBoxLong, {60, 15}}})
        cat.Add(id, size, DrawValueBox);
    // The compact slider (type 3) places 139 at x 126 while its thumb travels
    // to x 137: the box keeps clear of the thumb's path.
    cat.Add(ValueBoxWide, {56, 15}, [](QPainter &p, QSize s) {
        // Only the part from kWideBoxClear rightwards is filled.
        paint::InsetBox(p, QRectF(kWideBoxClear, 0, s.width() - kWideBoxClear, s.height()), 2);
    });

    // Vertical fader caps are 18 x 22 and horizontal caps 15 x 22. The horizontal ones are drawn
    // with horizontal = true, which swaps the ridge and indicator axis.
    const QSize thumb(18, 22), hthumb(15, 22);
    cat.Add(FaderThumb, thumb, [](QPainter &p, QSize s) { DrawThumb(p, s, Cap::Normal, false); });
    cat.Add(FaderThumbLit, thumb, [](QPainter &p, QSize s) { DrawThumb(p, s, Cap::Lit, false); });
    cat.Add(FaderThumbGreyed, thumb,
            [](QPainter &p, QSize s) { DrawThumb(p, s, Cap::Greyed, false); });
    cat.Add(HThumb, hthumb, [](QPainter &p, QSize s) { DrawThumb(p, s, Cap::Normal, true); });
    cat.Add(HThumbGreyed, hthumb, [](QPainter &p, QSize s) { DrawThumb(p, s, Cap::Greyed, true); });

    cat.Add(FaderBack, {74, 158}, DrawFaderBack);
    cat.Add(FaderFill, {74, 158}, DrawFaderFill);
    for (int state = 0; state < 3; ++state)
        cat.Add(FaderMuteOff + state, {13, 10},
                [state](QPainter &p, QSize s) { DrawMuteButton(p, s, state); });

    cat.Add(Knob, {127, 127}, [](QPainter &p, QSize s) { DrawKnob(p, s, false); });
    cat.Add(KnobGreyed, {127, 127}, [](QPainter &p, QSize s) { DrawKnob(p, s, true); });
    cat.Add(KnobScale, {127, 127}, [](QPainter &p, QSize) { groove::KnobScale(p, kKnobCentre); });

    const QColor music = pal::Amber, mic = pal::Green, echo(70, 200, 230), reverb = pal::Violet;
    const std::initializer_list<std::tuple<int, QColor, int>> caps{{LabelMusicL, music, -1},
                                                                   {LabelReverbR, reverb, 1},
                                                                   {LabelEchoL, echo, -1},
                                                                   {LabelMic, mic, 0},
                                                                   {LabelMusicR, music, 1}};
    // Before C++20, structured bindings cannot be captured by name, so each lambda takes
    // init-captures copying colour and side.
    for (auto [id, colour, side] : caps)
        cat.Add(id, {24, 8},
                [colour = colour, side = side](QPainter &p, QSize s) { DrawLabelCap(p, s, colour, side); });

    cat.Add(Track, {136, 26}, [](QPainter &p, QSize s) { DrawTrackBack(p, s, kTrack, 0); });
    cat.Add(TrackTall, {150, 40},
            [](QPainter &p, QSize s) { DrawTrackBack(p, s, kTrackTall, 15); });
    cat.Add(TrackLong, {182, 28}, [](QPainter &p, QSize s) { DrawTrackBack(p, s, kTrackLong, 0); });
    const std::initializer_list<std::tuple<int, const HTrack *, groove::FillColours>> fills{
        {TrackFill, &kTrack, groove::Lit},
        {TrackGreyed, &kTrack, groove::Greyed},
        {TrackDance, &kTrack, groove::Dance},
        {TrackTallFill, &kTrackTall, groove::Lit},
        {TrackTallGreyed, &kTrackTall, groove::Greyed},
        {TrackTallDance, &kTrackTall, groove::Dance},
        {TrackLongFill, &kTrackLong, groove::Lit},
        {TrackLongMuted, &kTrackLong, groove::Muted}};
    for (auto [id, track, colours] : fills) {
        // The size comes from comparing the pointer with the three constants, and it matches the
        // back images registered above (136 x 26, 150 x 40, 182 x 28). Any other track would fall
        // through to 182 x 28.
        const QSize size = track == &kTrack       ? QSize(136, 26)
                           : track == &kTrackTall ? QSize(150, 40)
                                                  : QSize(182, 28);
        // track points at a namespace-scope constant, so the captured pointer stays valid for the
        // whole program.
        cat.Add(id, size,
                [track = track, colours = colours](QPainter &p, QSize) { DrawTrackFill(p, *track, colours); });
    }
}
