// The curve plot: background, point markers in the curve colours, overlays.

#include "Catalog.h"

#include "controls/SkinIds.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace {

// One colour per curve point: bands 0 ... 14, then the low-pass (15) and
// the high-pass (16) filter.
const QColor kCurveColours[17] = {
    {82, 231, 51},  {58, 139, 228}, {192, 26, 230}, {244, 33, 41},  {88, 0, 248},   {190, 255, 8},
    {27, 180, 255}, {41, 255, 169}, {108, 183, 94}, {95, 138, 180}, {162, 87, 182}, {188, 84, 86},
    {111, 79, 191}, {164, 198, 78}, {84, 159, 194}, {150, 100, 32}, {244, 33, 41}};

// Maps a point index to its marker caption. Indices 0 to 14 become "1" to "15", 15 becomes "L" and
// 16 becomes "H"; for example t = 4 gives "5".
QString PointName(int t) {
    if (t == 15) return QStringLiteral("L");
    if (t == 16) return QStringLiteral("H");
    return QString::number(t + 1);
}

// Lays a vertical dark gradient, then a faint radial glow centred at 55% of the width and 40% of
// the height, with a radius of 60% of the width. For the 1006 x 154 image that is a centre of
// (553.3, 61.6) and a radius of 603.6. Last comes a 38-pixel darker strip down the left edge.
void DrawBackground(QPainter &p, QSize s) {
    const QRectF r(0, 0, s.width(), s.height());
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(17, 19, 23));
    g.setColorAt(1, QColor(9, 10, 12));
    p.fillRect(r, g);
    // A faint glow where the curves live and a darker margin for the labels.
    QRadialGradient glow(QPointF(s.width() * 0.55, s.height() * 0.4), s.width() * 0.6);
    glow.setColorAt(0, QColor(60, 80, 110, 26));
    glow.setColorAt(1, QColor(60, 80, 110, 0));
    p.fillRect(r, glow);
    p.fillRect(QRectF(0, 0, 38, s.height()), QColor(0, 0, 0, 50));
    // Antialiasing goes off so the 1-pixel frame and highlight land on whole pixels. The rectangle
    // is shrunk by 1 because drawRect with a 1-pixel pen covers width + 1 pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0, 0, 0));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(QColor(255, 255, 255, 18));
    p.drawLine(1, s.height() - 2, s.width() - 2, s.height() - 2);
}

// t indexes kCurveColours, so it must be 0 to 16; the loop in AddPlotSkins passes exactly that
// range. Selected markers get a halo and a white ring inside a 32-pixel box, while plain ones are
// drawn in a 16-pixel box.
void DrawMarker(QPainter &p, int t, bool selected) {
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = kCurveColours[t];
    const double size = selected ? 32 : 16;
    const QPointF centre(size / 2, size / 2);
    if (selected) {
        // A halo radius of 16 reaches the edges of the 32-pixel image. The colour holds to 45% of
        // the radius (7.2 px) and then fades to transparent at the rim.
        QRadialGradient halo(centre, 16);
        halo.setColorAt(0.45, paint::Alpha(c, 150));
        halo.setColorAt(1, paint::Alpha(c, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(centre, 16, 16);
        p.setPen(QPen(QColor(255, 255, 255, 230), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, 10.5, 10.5);
    }
    const double r = selected ? 8 : 6.5;
    // The gradient centre is moved up and left by r/3, and its radius is 1.6r, so the disc looks
    // lit from the top left. For r = 8 the offset is (2.67, 2.67) and the radius is 12.8.
    QRadialGradient body(centre - QPointF(r / 3, r / 3), r * 1.6);
    body.setColorAt(0, c.lighter(140));
    body.setColorAt(1, c.darker(150));
    p.setPen(QPen(QColor(0, 0, 0, 200), 1));
    p.setBrush(body);
    p.drawEllipse(centre, r, r);
    // The point's number in a colour that reads on its disc.
    const bool light = c.lightnessF() > 0.55 || c.greenF() > 0.85;
    const QFont f = paint::Font(selected ? 10 : 8, true);
    p.setFont(f);
    p.setPen(light ? QColor(10, 10, 10) : QColor(255, 255, 255));
    p.drawText(QRectF(0, 0, size, size).adjusted(0, 0, 0, -0.5), Qt::AlignCenter, PointName(t));
}

// The size argument is ignored. It draws at fixed coordinates: a dark disc of radius 5 and a
// lighter ring of radius 3 around (6, 6), which fit the 12 x 12 size it is registered with.
void DrawDisabledMarker(QPainter &p, QSize) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 200), 1));
    p.setBrush(QColor(70, 74, 80));
    p.drawEllipse(QPointF(6, 6), 5, 5);
    p.setPen(QPen(QColor(140, 144, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(6, 6), 3, 3);
}

// A translucent plate with a coloured border and a two-part caption.
void DrawOverlay(QPainter &p, QSize s, const QColor &accent, const QString &big,
                 const QString &small) {
    p.setRenderHint(QPainter::Antialiasing);
    // The plate is inset by 1 pixel so the 1.5-pixel border stays inside the image.
    const QRectF r(1, 1, s.width() - 2, s.height() - 2);
    p.setPen(QPen(paint::Alpha(accent, 210), 1.5));
    p.setBrush(QColor(12, 13, 16, 190));
    p.drawRoundedRect(r, 6, 6);
    // The big line uses a 22-pixel band at the top and the small line runs from y 22 to 37. Both
    // fit the 40-pixel height used for both overlays below.
    paint::GlowCaption(p, QRectF(0, 2, s.width(), 22), big, accent.lighter(115),
                       paint::Font(16, true));
    paint::Caption(p, QRectF(0, 22, s.width(), 15), small, pal::TextDim, paint::Font(10));
}

} // namespace

// Hands each plot image to cat.Add with its id, its pixel size and a function that draws it.
void AddPlotSkins(Catalog &cat) {
    using namespace skin;
    cat.Add(PlotBackground, {1006, 154}, DrawBackground);
    cat.Add(BypassOverlay, {200, 40}, [](QPainter &p, QSize s) {
        DrawOverlay(p, s, pal::Red, QStringLiteral("直通"),
                    QStringLiteral("BYPASS · 本页均衡已旁路"));
    });
    cat.Add(PlotLockedOverlay, {200, 40}, [](QPainter &p, QSize s) {
        DrawOverlay(p, s, pal::Amber, QStringLiteral("超低音自动控制中"),
                    QStringLiteral("曲线暂不可编辑"));
    });
    cat.Add(MarkerDisabled, {12, 12}, DrawDisabledMarker);
    // The ids are formed as MarkerSelectedFirst + t and MarkerFirst + t, so each base is used as
    // the start of a run of 17 ids.
    for (int t = 0; t < 17; ++t) {
        cat.Add(MarkerSelectedFirst + t, {32, 32},
                [t](QPainter &p, QSize) { DrawMarker(p, t, true); });
        cat.Add(MarkerFirst + t, {16, 16}, [t](QPainter &p, QSize) { DrawMarker(p, t, false); });
    }
    cat.Add(LegendSwatch, {16, 4}, [](QPainter &p, QSize s) {
        // The swatch is a 2-pixel line on rows 1 and 2 of a 4-pixel-high image.
        p.fillRect(QRectF(0, 1, s.width(), 2), QColor(255, 200, 0));
    });
    cat.Add(Crosshair, {9, 9}, [](QPainter &p, QSize) {
        // Aliased lines through pixel 4 cross at the exact middle of the 9 x 9 image.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(255, 255, 255, 170));
        p.drawLine(4, 0, 4, 8);
        p.drawLine(0, 4, 8, 4);
    });
    cat.Add(OffBadge, {28, 12}, [](QPainter &p, QSize s) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(paint::Alpha(pal::Red, 200), 1));
        p.setBrush(QColor(40, 12, 14, 200));
        p.drawRoundedRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1), 3, 3);
        paint::Caption(p, QRectF(0, 0, s.width(), s.height()), QStringLiteral("OFF"),
                       pal::Red.lighter(130), paint::Font(8, true));
    });
}
