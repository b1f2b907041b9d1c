#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

// The edge or corner of the borderless console window under the pointer,
// from 5-pixel bands along its border, tested in a fixed order: corners
// first (top-left, bottom-right, top-right, bottom-left), then the sides
// (left, right, top, bottom), else Move.
enum class EdgeState { LeftUp, RightDown, RightUp, LeftDown, Left, Right, Up, Down, Move };

inline constexpr int kEdgeBand = 5;

// rect: the window on screen (right and bottom inclusive, as QRect has them).
EdgeState EdgeStateAt(const QRect &rect, QPoint pointer);
// "LeftUp", ..., "Move".
QString EdgeStateName(EdgeState state);
// The pointer shape shown for the state.
Qt::CursorShape EdgeCursor(EdgeState state);
// The window edges an interactive resize starts from; none for Move.
Qt::Edges EdgeResizeEdges(EdgeState state);
