#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// Helpers shared by the skin and control tests.
namespace skintest {

// A transparent ARGB surface to draw on.
QImage Surface(int w, int h);

// The bounding box of the pixels that are not fully transparent; empty
// when nothing was drawn.
QRect Drawn(const QImage &image);

// An image of the given size filled with one colour.
QImage Solid(int w, int h, QColor colour);

} // namespace skintest
