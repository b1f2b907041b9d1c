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

// The device's pixels per logical pixel: the skin drawn is the one made for
// that density (SkinSet::ForRatio).
qreal DeviceRatio(const QPainter &painter) {
    const QPaintDevice *device = painter.device();
    return device ? device->devicePixelRatio() : 1.0;
}

// Drawing a skin 1:1 onto whole device pixels needs no filtering. With the
// smooth hint set, Qt's raster engine still sends such an image through its
// general texture path, which for images of about a hundred rows or more
// hands the rows to its thread pool on every paint; without the hint it
// blends them directly, to the same pixels. So for the draw the hint is
// cleared where the image lands on whole pixels, and put back after.
class WholePixelDraw {
public:
    WholePixelDraw(QPainter &painter, QPointF at, const QImage &image) : painter_(painter) {
        clear_ = painter.testRenderHint(QPainter::SmoothPixmapTransform) &&
                 At(painter, at, image.devicePixelRatio());
        if (clear_) painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    ~WholePixelDraw() {
        if (clear_) painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    WholePixelDraw(const WholePixelDraw &) = delete;
    WholePixelDraw &operator=(const WholePixelDraw &) = delete;

    // True when `at` in the painter's coordinates is a whole device pixel
    // and the painter only moves, apart from the device's own ratio, which
    // must be the image's: its pixels then land one on one.
    static bool At(const QPainter &painter, QPointF at, qreal imageRatio) {
        const QTransform t = painter.deviceTransform(); // includes the device ratio
        if (t.type() > QTransform::TxScale || t.m11() != imageRatio || t.m22() != imageRatio)
            return false;
        const QPointF device = t.map(at);
        return device.x() == std::floor(device.x()) && device.y() == std::floor(device.y());
    }

private:
    QPainter &painter_;
    bool clear_ = false;
};

// The cache's scaled and turned skins were drawn with the smooth hint onto
// transparent pixels; copying them 1:1 gives what drawing the skin directly
// gives when this painter draws that way too.
bool CacheDrawsTheSame(const QPainter &painter) {
    return painter.testRenderHint(QPainter::SmoothPixmapTransform) &&
           !painter.testRenderHint(QPainter::Antialiasing) &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter.opacity() == 1.0;
}

// Draws, in place, the part of the image from logical point `from` to
// logical point `to`; `to` at the image's own logical extent takes its last
// pixels whole (a 150 % image of an odd size has a half pixel more).
void DrawPart(QPainter &painter, const QImage &image, QPointF from, QPointF to) {
    const WholePixelDraw whole(painter, from, image);
    const qreal ratio = image.devicePixelRatio();
    if (ratio == 1) {
        painter.drawImage(from, image, QRectF(from, to).toRect());
        return;
    }
    const QRectF source(from * ratio, to * ratio);
    painter.drawImage(QRectF(from, source.size() / ratio), image, source);
}

} // namespace

void DrawSkin(const SkinSet &skins, QPainter &painter, int id, double x, double y, double angle,
              double w, double h) {
    const qreal ratio = DeviceRatio(painter);
    const QImage image = skins.ForRatio(id, ratio);
    if (angle == 360) {
        painter.resetTransform();
        angle = 0;
    }
    if (image.isNull()) return;
    const QSizeF natural = skins.Size(id); // logical, whatever the image's density
    const QSizeF size = h != 0 ? QSizeF(w, h) : natural;
    if (angle == 0) {
        if (size == natural) {
            const WholePixelDraw whole(painter, QPointF(x, y), image);
            painter.drawImage(QPointF(x, y), image);
            return;
        }
        // A stretched skin comes scaled from the cache where that gives the
        // same pixels: the scaling then happens once, not on every paint.
        const QSize whole = size.toSize();
        const QSizeF pixels = size * ratio;
        if (CacheDrawsTheSame(painter) && WholePixelDraw::At(painter, QPointF(x, y), ratio) &&
            QSizeF(whole) == size && pixels == QSizeF(pixels.toSize())) {
            const QImage scaled = skins.Scaled(id, whole, ratio);
            const WholePixelDraw blit(painter, QPointF(x, y), scaled);
            painter.drawImage(QPointF(x, y), scaled);
            return;
        }
        painter.drawImage(QRectF(QPointF(x, y), size), image);
        return;
    }
    painter.resetTransform();
    if (size == natural && CacheDrawsTheSame(painter)) {
        // The knob: each angle is turned once and then only copied.
        const QImage turned = skins.Turned(id, angle, ratio);
        const WholePixelDraw blit(painter, QPointF(0, 0), turned);
        painter.drawImage(QPointF(0, 0), turned);
        return;
    }
    painter.translate(natural.width() / 2, natural.height() / 2);
    painter.rotate(angle);
    painter.drawImage(QRectF(QPointF(-natural.width() / 2, -natural.height() / 2), size), image);
    painter.resetTransform();
}

void DrawSkin(const SkinSet &skins, QPainter &painter, QStringView idText, double x, double y,
              double angle, double w, double h) {
    const std::optional<double> id = ParseNumber(idText);
    if (!id || std::abs(*id) > 1e6) return;
    DrawSkin(skins, painter, static_cast<int>(std::lround(*id)), x, y, angle, w, h);
}

void DrawSkinBelow(const SkinSet &skins, QPainter &painter, int id, int row) {
    const QImage image = skins.ForRatio(id, DeviceRatio(painter));
    if (image.isNull()) return;
    const QSize natural = skins.Size(id);
    row = std::max(row, 0);
    if (row >= natural.height()) return;
    const QSizeF extent = image.deviceIndependentSize();
    DrawPart(painter, image, QPointF(0, row), QPointF(extent.width(), extent.height()));
}

void DrawSkinLeftOf(const SkinSet &skins, QPainter &painter, int id, int column) {
    const QImage image = skins.ForRatio(id, DeviceRatio(painter));
    if (image.isNull()) return;
    const QSize natural = skins.Size(id);
    column = std::min(column, natural.width());
    if (column <= 0) return;
    DrawPart(painter, image, QPointF(0, 0),
             QPointF(column, image.deviceIndependentSize().height()));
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
