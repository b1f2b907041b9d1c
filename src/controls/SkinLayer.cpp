#include "controls/SkinLayer.h"

#include <QPainter>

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
    image_ = other.image_.copy();
}

void SkinLayer::DrawOnto(QPainter &painter, QPoint at) const {
    if (!image_.isNull()) painter.drawImage(at, image_);
}
