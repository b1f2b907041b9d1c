// The equaliser band strip: background, fills, shape buttons and on/off.

#include "Catalog.h"
#include "Grooves.h"

#include "controls/SkinIds.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace {

// Layout of a strip of style s (0 or 1); the control draws its texts and
// buttons at these places. The thumb (image 102, 18 x 22) is drawn at
// (16, centre - 8), so its middle line sits at x 25 and 3 pixels below the
// thumb centre: groove and scale follow the line.
struct Strip {
    // The strip style, 0 or 1. Every dimension below is linear in it.
    int s;
    static constexpr double kLineX = 25, kLineDrop = 3;
    // Style 0 is 178 high with a track length of 95; style 1 is 224 high with a track length of
    // 122.
    int Height() const { return 178 + 46 * s; }
    double TrackTop() const { return 18; }
    double TrackLength() const { return 95 + 27 * s; }
    // Position 360 maps to the top of the track and 0 to the bottom, with the 3-pixel drop added.
    // For style 0, position 240 gives 120 * 95 / 360 + 21 = 52.67, 360 gives 21 and 0 gives 116.
    double YAtPosition(double p) const {
        return (360 - p) * TrackLength() / 360 + TrackTop() + kLineDrop;
    }
    QRectF Slot() const {
        // For style 0 the slot spans x 22.5 to 27.5 and y 14 to 121: 7 above position 360 and 5
        // below position 0.
        return QRectF(kLineX - 2.5, TrackTop() + kLineDrop - 7, 5, TrackLength() + 12);
    }
    // The readout starts at y 122 (style 0) or 155 (style 1), with a height of 44 or 50.
    QRectF Readout() const { return QRectF(2, 122 + 33 * s, 39, 44 + 6 * s); }
};

void DrawStripBack(QPainter &p, const Strip &st) {
    p.setRenderHint(QPainter::Antialiasing);
    // The strip is 42 wide plus the half-pixel inset inside the 43-wide image.
    const QRectF r(0.5, 0.5, 42, st.Height() - 1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(30, 33, 38, 235));
    g.setColorAt(1, QColor(22, 24, 28, 235));
    p.setPen(QPen(QColor(255, 255, 255, 16), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 4, 4);
    p.setPen(QPen(QColor(0, 0, 0, 140), 1));
    p.setBrush(Qt::NoBrush);
    // The dark outline sits half a pixel outside the fill's edge.
    p.drawRoundedRect(r.adjusted(-0.5, -0.5, 0.5, 0.5), 4.5, 4.5);

    groove::Slot(p, st.Slot());
    // Ticks every 6 dB from +12 to -24; gain raw = position + 10, so
    // position = 240 + 10 * dB.
    for (int db = 12; db >= -24; db -= 6) {
        const QPointF at(Strip::kLineX, st.YAtPosition(240 + 10 * db));
        const bool major = db % 12 == 0;
        groove::Tick(p, at, 5, 10, major, true);
        groove::Tick(p, at, -5, -10, major, true);
    }
    const QPointF zero(Strip::kLineX, st.YAtPosition(240));
    groove::Mark(p, zero, 4, 12, true);
    groove::Mark(p, zero, -12, -4, true);
    // Scale figures where the shape buttons leave room.
    const QFont small = paint::Font(7);
    paint::Caption(p, QRectF(0, st.YAtPosition(360) - 5, 15, 10), QStringLiteral("+12"),
                   pal::TextDim, small, Qt::AlignRight | Qt::AlignVCenter);
    paint::Caption(p, QRectF(0, zero.y() - 5, 15, 10), QStringLiteral("0"), pal::TextDim, small,
                   Qt::AlignRight | Qt::AlignVCenter);
    // Readout panel for gain, frequency and Q.
    paint::InsetBox(p, st.Readout(), 3);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(255, 255, 255, 12));
    // The readout is split into three rows. For style 0 the row height is 14.67 and the lines fall
    // at int(136.67) = 136 and int(151.33) = 151.
    const double rowH = st.Readout().height() / 3;
    for (int i = 1; i < 3; ++i) {
        const int y = int(st.Readout().top() + rowH * i);
        p.drawLine(5, y, 38, y);
    }
}

void DrawStripFill(QPainter &p, const Strip &st, const groove::FillColours &c) {
    // The fill is the slot trimmed 3 pixels at each end.
    groove::Fill(p, st.Slot().adjusted(0, 3, 0, -3), c, true);
}

void DrawStripSelected(QPainter &p, const Strip &st) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // Three nested outlines sit 1 pixel apart, with alpha 150, 100 and 50 fading inwards.
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(paint::Alpha(pal::Amber, 150 - 50 * i), 1));
        p.drawRoundedRect(QRectF(0.5 + i, 0.5 + i, 42 - 2 * i, st.Height() - 1 - 2 * i), 4, 4);
    }
}

enum class Shape { Peak, LowShelf, HighShelf };

void DrawShapeButton(QPainter &p, QSize s, Shape shape, Look look) {
    const QRectF r(0, 0, s.width(), s.height());
    paint::ButtonFace(p, r, look, 2);
    QPainterPath path;
    // For the 16 x 18 buttons: l = 3, rr = 13, top = 5, base = 12.
    const double l = 3, rr = s.width() - 3, top = 5, base = s.height() - 6;
    switch (shape) {
    // The peak rises from the lower left to the top at x 8 and falls back to the lower right.
    case Shape::Peak:
        path.moveTo(l, base);
        path.cubicTo(l + 4, base, 6, top, s.width() / 2.0, top);
        path.cubicTo(s.width() - 6, top, rr - 4, base, rr, base);
        break;
    case Shape::LowShelf:
        // The low shelf starts high and steps down between x 5.5 and 10.5; the high shelf mirrors
        // it.
        path.moveTo(l, top);
        path.lineTo(5.5, top);
        path.cubicTo(8, top, 8, base, 10.5, base);
        path.lineTo(rr, base);
        break;
    case Shape::HighShelf:
        path.moveTo(l, base);
        path.lineTo(5.5, base);
        path.cubicTo(8, base, 8, top, 10.5, top);
        path.lineTo(rr, top);
        break;
    }
    const QColor c = look == Look::Lit        ? pal::Amber
                     : look == Look::Disabled ? QColor(150, 154, 160)
                                              : pal::TextDim;
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // Only the lit look gets a wide translucent stroke under the line.
    if (look == Look::Lit) {
        p.setPen(QPen(paint::Alpha(c, 70), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
    }
    p.setPen(QPen(c, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
}

void DrawBandSwitch(QPainter &p, QSize s, bool on) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, s.width() - 1, s.height() - 1);
    p.setPen(QPen(pal::Edge, 1));
    p.setBrush(on ? QColor(20, 52, 34) : QColor(24, 26, 30));
    // A corner radius of half the height makes a pill shape.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const double d = r.height() - 2;
    // The knob diameter is the height minus 2. For 24 x 10: r is 9 high, d = 7, and the knob's
    // left edge is 15.5 when on (23.5 - 7 - 1) and 1.5 when off.
    const QRectF knob(on ? r.right() - d - 1 : r.left() + 1, r.top() + 1, d, d);
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(paint::Alpha(pal::Green, 70));
        p.drawEllipse(knob.adjusted(-1.5, -1.5, 1.5, 1.5));
    }
    QLinearGradient g(knob.topLeft(), knob.bottomLeft());
    g.setColorAt(0, on ? pal::Green.lighter(130) : QColor(120, 124, 131));
    g.setColorAt(1, on ? pal::Green.darker(140) : QColor(64, 67, 73));
    p.setPen(QPen(pal::Edge, 0.8));
    p.setBrush(g);
    p.drawEllipse(knob);
}

} // namespace

void AddStripSkins(Catalog &cat) {
    using namespace skin;
    for (int s : {0, 1}) {
        const Strip st{s};
        const QSize size(43, st.Height());
        // Style 1 picks the Tall ids and style 0 the plain ones; both share the size computed from
        // Strip::Height.
        cat.Add(s ? StripBackTall : StripBack, size,
                [st](QPainter &p, QSize) { DrawStripBack(p, st); });
        const std::initializer_list<std::pair<int, groove::FillColours>> fills{
            {s ? StripFillTall : StripFill, groove::Lit},
            {s ? StripFillOffTall : StripFillOff, groove::Greyed},
            {s ? StripFillDanceTall : StripFillDance, groove::Dance}};
        for (auto [id, colours] : fills)
            cat.Add(id, size, [st, colours = colours](QPainter &p, QSize) { DrawStripFill(p, st, colours); });
        cat.Add(s ? StripSelectedTall : StripSelected, size,
                [st](QPainter &p, QSize) { DrawStripSelected(p, st); });
    }
    const std::initializer_list<std::tuple<int, int, int, Shape>> shapes{
        {ShapePeakOn, ShapePeakOff, ShapePeakGreyed, Shape::Peak},
        {ShapeLowShelfOn, ShapeLowShelfOff, ShapeLowShelfGreyed, Shape::LowShelf},
        {ShapeHighShelfOn, ShapeHighShelfOff, ShapeHighShelfGreyed, Shape::HighShelf}};
    // Each shape gets three buttons: Lit for on, Normal for off and Disabled for greyed.
    for (auto [on, off, greyed, shape] : shapes) {
        cat.Add(on, {16, 18},
                [shape = shape](QPainter &p, QSize s) { DrawShapeButton(p, s, shape, Look::Lit); });
        cat.Add(off, {16, 18},
                [shape = shape](QPainter &p, QSize s) { DrawShapeButton(p, s, shape, Look::Normal); });
        cat.Add(greyed, {16, 18},
                [shape = shape](QPainter &p, QSize s) { DrawShapeButton(p, s, shape, Look::Disabled); });
    }
    cat.Add(BandOn, {24, 10}, [](QPainter &p, QSize s) { DrawBandSwitch(p, s, true); });
    cat.Add(BandOff, {24, 10}, [](QPainter &p, QSize s) { DrawBandSwitch(p, s, false); });
}
