#include "controls/SkinDraw.h"

#include "controls/SkinFont.h"
#include "controls/SkinSet.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>

#include <cmath>
#include <optional>

namespace {

std::optional<double> ParseNumber(QStringView text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

void DrawSkin(const SkinSet &skins, QPainter &painter, int id, double x, double y, double angle,
              double w, double h) {
    const QImage *image = skins.Image(id);
    if (angle == 360) {
        painter.resetTransform();
        angle = 0;
    }
    if (!image) return;
    const QSizeF natural = image->size();
    const QSizeF size = h != 0 ? QSizeF(w, h) : natural;
    if (angle == 0) {
        painter.drawImage(QRectF(QPointF(x, y), size), *image);
        return;
    }
    painter.resetTransform();
    painter.translate(natural.width() / 2, natural.height() / 2);
    painter.rotate(angle);
    painter.drawImage(QRectF(QPointF(-natural.width() / 2, -natural.height() / 2), size), *image);
    painter.resetTransform();
}

void DrawSkin(const SkinSet &skins, QPainter &painter, QStringView idText, double x, double y,
              double angle, double w, double h) {
    const std::optional<double> id = ParseNumber(idText);
    if (!id || std::abs(*id) > 1e6) return;
    DrawSkin(skins, painter, static_cast<int>(std::lround(*id)), x, y, angle, w, h);
}

void DrawSkinBelow(const SkinSet &skins, QPainter &painter, int id, int row) {
    const QImage *image = skins.Image(id);
    if (!image) return;
    row = std::max(row, 0);
    if (row >= image->height()) return;
    const QRect part(0, row, image->width(), image->height() - row);
    painter.drawImage(part.topLeft(), *image, part);
}

void DrawSkinLeftOf(const SkinSet &skins, QPainter &painter, int id, int column) {
    const QImage *image = skins.Image(id);
    if (!image) return;
    column = std::min(column, image->width());
    if (column <= 0) return;
    const QRect part(0, 0, column, image->height());
    painter.drawImage(part.topLeft(), *image, part);
}

QPointF TextOrigin(const QString &text, QPointF position, int width) {
    if (width != 0) position.rx() += (width - text.size()) * 3;
    return position;
}

void DrawTextAt(QPainter &painter, const QString &text, QRgb argb, QPointF position, int width) {
    const QPointF origin = TextOrigin(text, position, width);
    painter.save();
    painter.setFont(SkinFont());
    painter.setPen(QColor::fromRgba(argb));
    // Wide and tall enough that nothing wraps or clips.
    const QRectF box(origin, QSizeF(4096, 256));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                     text);
    painter.restore();
}

void DrawTextFitted(QPainter &painter, const QString &text, QRgb argb, const QRectF &box) {
    painter.save();
    QFont font = SkinFont();
    // Shrink until the text fits with a pixel to spare on each side.
    for (int px = 12; px >= 8; --px) {
        font.setPixelSize(px);
        if (QFontMetricsF(font).horizontalAdvance(text) <= box.width() - 2) break;
    }
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(argb));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

void DrawTextAt(QPainter &painter, const QString &text, QRgb argb, QStringView position,
                int width) {
    const qsizetype comma = position.indexOf(QLatin1Char(','));
    if (comma < 0) return;
    const std::optional<double> x = ParseNumber(position.left(comma));
    const std::optional<double> y = ParseNumber(position.mid(comma + 1));
    if (!x || !y) return;
    DrawTextAt(painter, text, argb, QPointF(*x, *y), width);
}
