/*
 * Implements the off-screen layer. Create makes a premultiplied ARGB image sized in device pixels
 * from a logical size and ratio, then clears it. CopyFrom reuses the existing pixels when size,
 * ratio and format all match. DrawLeftOf and DrawBelow turn a logical edge into whole device-pixel
 * columns or rows, and DrawPixels copies that rectangle unfiltered, restoring the painter's
 * smoothing hint afterwards.
 */
#include "controls/SkinLayer.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstring>

void SkinLayer::Create(QSize size, qreal dpr) {
    Release();
    if (size.width() <= 0 || size.height() <= 0) return;
    dpr = dpr > 0 ? dpr : 1;
    // Rounding up keeps a fractional device size covering the whole logical area: 101 logical
    // pixels at 1.5 gives 151.5, so 152 columns.
    image_ = QImage(QSize(qCeil(size.width() * dpr), qCeil(size.height() * dpr)),
                    QImage::Format_ARGB32_Premultiplied);
    if (image_.isNull()) return;
    image_.setDevicePixelRatio(dpr);
    Clear();
}

void SkinLayer::Clear() {
    if (!image_.isNull()) image_.fill(Qt::transparent);
}

void SkinLayer::CopyFrom(const SkinLayer &other) {
    // The plot copies a layer of the same size on every redraw: reuse the
    // pixels in place rather than allocating a new image each time.
    if (!image_.isNull() && image_.size() == other.image_.size() &&
        image_.devicePixelRatio() == other.image_.devicePixelRatio() &&
        image_.format() == other.image_.format()) {
        // Equal size and format mean equal byte counts, so one block copy replaces every pixel.
        std::memcpy(image_.bits(), other.image_.constBits(),
                    static_cast<size_t>(other.image_.sizeInBytes()));
        return;
    }
    image_ = other.image_.copy();
}

void SkinLayer::DrawOnto(QPainter &painter, QPoint at) const {
    if (!image_.isNull()) painter.drawImage(at, image_);
}

void SkinLayer::DrawPixels(QPainter &painter, const QRect &pixels) const {
    if (pixels.isEmpty()) return;
    const qreal ratio = image_.devicePixelRatio();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Dividing by the ratio maps each source device pixel onto exactly one device pixel of a
    // painter with the same ratio.
    painter.drawImage(QRectF(QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio),
                      image_, QRectF(pixels));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void SkinLayer::DrawLeftOf(QPainter &painter, double x) const {
    if (image_.isNull() || !std::isfinite(x)) return;
    const double edge = std::clamp(x * image_.devicePixelRatio(), 0.0, double(image_.width()));
    // Example: x 10 at ratio 1.5 gives edge 15 and qCeil(14.5) = 15 columns, whose centres 0.5 ...
    // 14.5 all lie left of 15.
    const int columns = qCeil(edge - 0.5); // centres at 0.5, 1.5, ... left of the edge
    DrawPixels(painter, QRect(0, 0, columns, image_.height()));
}

void SkinLayer::DrawBelow(QPainter &painter, double y) const {
    if (image_.isNull() || !std::isfinite(y)) return;
    const double edge = std::clamp(y * image_.devicePixelRatio(), 0.0, double(image_.height()));
    // Example: edge 10 gives qFloor(9.5) + 1 = 10, so rows from 10 (centre 10.5) on; edge 0 gives
    // row 0, the whole image.
    const int first = qFloor(edge - 0.5) + 1; // the first row whose centre is below the edge
    DrawPixels(painter, QRect(0, first, image_.width(), image_.height() - first));
}
