// Combo box frames, arrows and the item faces of its eight lists.

#include "Catalog.h"

#include "controls/SkinIds.h"

#include <QPainterPath>

namespace {

// The frame of the wide box: a readout with an arrow well at the right.
void DrawFrame(QPainter &p, QSize s) {
    // The box fills the whole size, with a 3-pixel corner radius.
    const QRectF r(0, 0, s.width(), s.height());
    paint::InsetBox(p, r, 3, QColor(16, 17, 20));
    // For the 138x21 frame the well is x 117..136 and y 2..19: 19 wide, with a 2-pixel margin to
    // the right and at the top and bottom.
    const QRectF well(s.width() - 21, 2, 19, s.height() - 4);
    paint::ButtonFace(p, well, Look::Normal, 2);
}

// `up` flips the triangle's point; `pressed` swaps the text colour for amber and adds a glow. For
// 12x10 pointing down the corners are (1,2), (11,2) and (6,8.5).
void DrawArrow(QPainter &p, QSize s, bool up, bool pressed) {
    p.setRenderHint(QPainter::Antialiasing);
    const double w = s.width(), h = s.height();
    QPainterPath tri;
    if (up) {
        tri.moveTo(1, h - 2);
        tri.lineTo(w - 1, h - 2);
        tri.lineTo(w / 2, 1.5);
    } else {
        tri.moveTo(1, 2);
        tri.lineTo(w - 1, 2);
        tri.lineTo(w / 2, h - 1.5);
    }
    tri.closeSubpath();
    const QColor c = pressed ? pal::Amber : pal::Text;
    // The wide translucent stroke goes down before the fill, so only its outer half shows as a
    // halo around the arrow.
    if (pressed) {
        p.setPen(QPen(paint::Alpha(c, 80), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tri);
    }
    // Both looks get the same thin dark outline over the fill.
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.setBrush(c);
    p.drawPath(tri);
}

void DrawDisabledOverlay(QPainter &p, QSize s) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Translucent dark rounded cover; the control beneath stays faintly visible.
    p.setBrush(QColor(14, 15, 18, 150));
    p.drawRoundedRect(QRectF(0, 0, s.width(), s.height()), 3, 3);
    // Fine diagonal hatching reads as "not available".
    p.setClipRect(QRectF(1, 1, s.width() - 2, s.height() - 2));
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    // Lines run at 45 degrees every 5 pixels. Starting at x = -height makes the first lines also
    // cover the lower-left corner.
    for (int x = -s.height(); x < s.width(); x += 5) p.drawLine(x, s.height(), x + s.height(), 0);
}

// The slope glyph of a filter type: steeper for more dB per octave, a
// rounded knee for Bessel.
void DrawFilterGlyph(QPainter &p, const QRectF &r, int dbPerOctave, bool bessel) {
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const double knee = r.left() + r.width() * 0.45;
    // The drop is a fraction of the glyph's height, capped at 1. At 12 dB it is 0.5, at 24 dB
    // 0.75, and at 48 dB 1.25 capped to 1. With an 11-pixel glyph, 24 dB falls 8.25 pixels.
    const double drop = r.height() * std::min(1.0, dbPerOctave / 48.0 + 0.25);
    path.moveTo(r.left(), r.top() + 1);
    // Bessel curves away from the very start; the other types stay flat until the knee at 45% of
    // the width (5.85 of 13 pixels) and then bend.
    if (bessel) {
        path.cubicTo(knee - 3, r.top() + 1, knee, r.top() + 2, r.right(), r.top() + 1 + drop);
    } else {
        path.lineTo(knee, r.top() + 1);
        path.quadTo(knee + 1.5, r.top() + 1, r.right(), r.top() + 1 + drop);
    }
    p.setPen(QPen(pal::Amber, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void DrawFilterFace(QPainter &p, QSize s, const QString &text) {
    // "LinkWitz 48dB" gives section "48dB", then "48", then 48. Text that does not parse gives 0,
    // which still drops a quarter of the height.
    const int db = text.section(' ', 1).remove(QStringLiteral("dB")).toInt();
    // The glyph takes the left 13 pixels and the caption starts at x 17, leaving a 4-pixel gap.
    DrawFilterGlyph(p, QRectF(0, 1, 13, s.height() - 2), db,
                    text.startsWith(QStringLiteral("Bessel")));
    paint::Caption(p, QRectF(17, -1, s.width() - 17, s.height() + 1), text, pal::Text,
                   paint::Font(11, false, true), Qt::AlignLeft | Qt::AlignVCenter);
}

// A complete small face: the box, the caption, and room for the arrow.
void DrawSmallFace(QPainter &p, QSize s, const QString &text) {
    const QRectF r(0, 0, s.width(), s.height());
    paint::InsetBox(p, r, 3, QColor(16, 17, 20));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(255, 255, 255, 16));
    // The divider at x 70 ends the caption area (x 7..69) and leaves the rest of the face for the
    // arrow.
    p.drawLine(70, 4, 70, s.height() - 5);
    paint::Caption(p, QRectF(7, 0, 62, s.height() - 1), text, pal::Text, paint::Font(12),
                   Qt::AlignLeft | Qt::AlignVCenter);
}

void DrawReverbPlate(QPainter &p, QSize s) {
    const QRectF r(0, 0, s.width(), s.height());
    paint::InsetBox(p, r, 3, QColor(16, 17, 20));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(255, 255, 255, 16));
    // Same boxed plate as the small face, but with the divider at x 65 and no caption.
    p.drawLine(65, 4, 65, s.height() - 5);
}

// Draws only the caption, with no box, across the full face.
void DrawReverbFace(QPainter &p, QSize s, const QString &text) {
    paint::Caption(p, QRectF(0, -1, s.width(), s.height() + 1), text, pal::Text, paint::Font(12),
                   Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

void AddComboSkins(Catalog &cat) {
    using namespace skin;
    // The frame and the disabled overlay share the 138x21 size, so the overlay lines up with the
    // frame.
    cat.Add(ComboFrame, {138, 21}, DrawFrame);
    cat.Add(ComboArrow, {12, 10}, [](QPainter &p, QSize s) { DrawArrow(p, s, false, false); });
    cat.Add(ComboArrowPressed, {12, 10},
            [](QPainter &p, QSize s) { DrawArrow(p, s, false, true); });
    cat.Add(ComboArrowSmall, {10, 8}, [](QPainter &p, QSize s) { DrawArrow(p, s, false, false); });
    cat.Add(ComboArrowSmallPressed, {10, 8},
            [](QPainter &p, QSize s) { DrawArrow(p, s, false, true); });
    cat.Add(ArrowUpSmall, {10, 8}, [](QPainter &p, QSize s) { DrawArrow(p, s, true, false); });
    cat.Add(ArrowUpSmallPressed, {10, 8},
            [](QPainter &p, QSize s) { DrawArrow(p, s, true, true); });
    cat.Add(ComboDisabled, {138, 21}, DrawDisabledOverlay);
    cat.Add(ReverbModePlate, {82, 20}, DrawReverbPlate);

    const QStringList filters{"LinkWitz 48dB", "LinkWitz 24dB", "ButterWorth 12dB",
                              "Bessel 24dB",   "Bessel 12dB",   "ButterWorth 24dB"};
    // Ids run FilterFaceFirst + 0..5 in list order, so reordering the list changes which id shows
    // which filter.
    for (int k = 0; k < filters.size(); ++k)
        cat.Add(FilterFaceFirst + k, {112, 13},
                [t = filters[k]](QPainter &p, QSize s) { DrawFilterFace(p, s, t); });
    // Two more faces reuse existing captions: k 0 takes index 2 ("ButterWorth 12dB") and k 1 takes
    // index 5 ("ButterWorth 24dB").
    for (int k = 0; k < 2; ++k)
        cat.Add(ButterworthFaceFirst + k, {112, 13},
                [t = filters[k == 0 ? 2 : 5]](QPainter &p, QSize s) { DrawFilterFace(p, s, t); });

    // Each pair gives a first id and its captions; item k becomes id first + k, and every one is
    // an 87x20 small face.
    const std::initializer_list<std::pair<int, QStringList>> small{
        {ModeFaceFirst,
         {"模式1", "模式2", "模式3", "模式4", "模式5", "模式6", "模式7", "模式8", "模式9",
          "模式10"}},
        {SaveModeFaceFirst, {"自动", "手动"}},
        {ExciterFaceFirst, {"关", "1", "2", "3"}},
        {GainFaceFirst, {"-6dB", "-3dB", "0dB", "+3dB"}}};
    for (const auto &[first, items] : small)
        for (int k = 0; k < items.size(); ++k)
            cat.Add(first + k, {87, 20},
                    [t = items[k]](QPainter &p, QSize s) { DrawSmallFace(p, s, t); });

    // These five captions become ReverbFaceFirst + 0..4, each 62x13.
    const QStringList rooms{"用户定义", "房间", "小厅", "大厅", "人声"};
    for (int k = 0; k < rooms.size(); ++k)
        cat.Add(ReverbFaceFirst + k, {62, 13},
                [t = rooms[k]](QPainter &p, QSize s) { DrawReverbFace(p, s, t); });
}
