#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

// Helpers shared by the skin and control tests.
namespace skintest {

// A transparent ARGB surface to draw on.
QImage Surface(int w, int h);

// The bounding box of the pixels that are not fully transparent; empty
// when nothing was drawn.
QRect Drawn(const QImage &image);

// An image of the given size filled with one colour.
QImage Solid(int w, int h, QColor colour);

// What a widget paints by itself (no parent background, no children), on
// a transparent image of its size.
QImage Rendered(QWidget &widget);

// Skin `id` of the shipped set drawn at (x, y) on a transparent w x h image.
QImage SkinAt(int id, int w, int h, int x = 0, int y = 0);

} // namespace skintest
