#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

class QPainter;

// An off-screen image a control or the plot draws into and then copies onto
// its window in one step, so a redraw never shows half-drawn states.
// Transparent where nothing is drawn: the parent's own painting shows
// through, which is what the captured background was for.
class SkinLayer {
public:
    // Releases the old image and makes a new, fully transparent one of
    // `size` logical pixels at `dpr` device pixels each (the widget's
    // devicePixelRatioF()), so painting into it takes logical coordinates
    // and it lands 1:1 on the device. Sizes with a zero or negative side
    // give an empty layer.
    void Create(QSize size, qreal dpr = 1);
    void Release() { image_ = QImage(); }
    bool IsNull() const { return image_.isNull(); }
    // In logical pixels.
    QSize Size() const { return image_.deviceIndependentSize().toSize(); }
    qreal DevicePixelRatio() const { return image_.devicePixelRatio(); }

    // Clears to transparent.
    void Clear();
    // Replaces the pixels with those of `other` (recreating at its size).
    void CopyFrom(const SkinLayer &other);
    // Copies the layer onto a painter at `at`.
    void DrawOnto(QPainter &painter, QPoint at = {}) const;
    // Copies, in place, the layer's pixel columns whose centres lie left of
    // logical x: what drawing a stretched image only up to x fills. Meant
    // for a painter of the same device ratio that only moves by whole
    // pixels, where it is a plain copy (no filtering).
    void DrawLeftOf(QPainter &painter, double x) const;
    // The same for the pixel rows whose centres lie below logical y.
    void DrawBelow(QPainter &painter, double y) const;

    // Paint into it with QPainter painter(&layer.Image()).
    QImage &Image() { return image_; }
    const QImage &Image() const { return image_; }

private:
    // Copies rectangle `pixels` of the image in place, unfiltered.
    void DrawPixels(QPainter &painter, const QRect &pixels) const;

    QImage image_;
};
