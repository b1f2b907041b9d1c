#include "controls/SkinLayer.h"

#include <QPainter>

#include <cstring>

void SkinLayer::Create(QSize size) {
    Release();
    if (size.width() <= 0 || size.height() <= 0) return;
    image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    Clear();
}

void SkinLayer::Clear() {
    if (!image_.isNull()) image_.fill(Qt::transparent);
}

void SkinLayer::CopyFrom(const SkinLayer &other) {
    // The plot copies a layer of the same size on every redraw: reuse the
    // pixels in place rather than allocating a new image each time.
    if (!image_.isNull() && image_.size() == other.image_.size() &&
        image_.format() == other.image_.format()) {
        std::memcpy(image_.bits(), other.image_.constBits(),
                    static_cast<size_t>(other.image_.sizeInBytes()));
        return;
    }
    image_ = other.image_.copy();
}

void SkinLayer::DrawOnto(QPainter &painter, QPoint at) const {
    if (!image_.isNull()) painter.drawImage(at, image_);
}
