/*
 * Drawing entry points that paint only text; the skin loader and the image calls do nothing.
 */
#include "controls/SliderSkinStandIn.h"

#include <QFont>
#include <QPainter>

void LoadSkins() {}

void DrawSkin(QPainter &, int, QPointF, double, int, int) {}

void DrawSkinBelow(QPainter &, int, int) {}

void DrawSkinLeftOf(QPainter &, int, int) {}

void DrawTextAt(QPainter &p, const QString &text, QRgb argb, QPoint at, int width) {
    // A non-zero width shifts the text 3 pixels per character short of it: width 4 and "12" shift
    // it by 6.
    const int x = at.x() + (width != 0 ? (width - int(text.size())) * 3 : 0);
    p.setPen(QColor::fromRgba(argb));
    p.setFont(QFont(QStringLiteral("SimSun"), -1));
    p.drawText(QPoint(x, at.y() + 12), text);
}
