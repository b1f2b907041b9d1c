/*
 * Classifies a pointer position against a window rectangle into one of nine edge states, and maps
 * each state to a name, a cursor shape and the edges for an interactive resize.
 */
#include "console/WindowEdges.h"

EdgeState EdgeStateAt(const QRect &r, QPoint pt) {
    const int x = pt.x(), y = pt.y();
    // Each band covers kEdgeBand pixels inside the rectangle, counting the inclusive right and
    // bottom: for a rectangle at 0,0 of width 100, right() is 99, so left takes x 0 to 4 and right
    // takes x 95 to 99. A point outside the rectangle falls in no band and yields Move.
    const bool left = r.left() <= x && x < r.left() + kEdgeBand;
    const bool right = r.right() - kEdgeBand < x && x <= r.right();
    const bool top = r.top() <= y && y < r.top() + kEdgeBand;
    const bool bottom = r.bottom() - kEdgeBand < y && y <= r.bottom();
    // Corners are tested before sides; in a window under 10 pixels wide both left and right can
    // hold, and then LeftUp beats RightUp and RightDown beats LeftDown.
    if (left && top) return EdgeState::LeftUp;
    if (right && bottom) return EdgeState::RightDown;
    if (top && right) return EdgeState::RightUp;
    if (left && bottom) return EdgeState::LeftDown;
    if (left) return EdgeState::Left;
    if (right) return EdgeState::Right;
    if (top) return EdgeState::Up;
    if (bottom) return EdgeState::Down;
    return EdgeState::Move;
}

QString EdgeStateName(EdgeState s) {
    switch (s) {
    case EdgeState::LeftUp: return QStringLiteral("LeftUp");
    case EdgeState::RightDown: return QStringLiteral("RightDown");
    case EdgeState::RightUp: return QStringLiteral("RightUp");
    case EdgeState::LeftDown: return QStringLiteral("LeftDown");
    case EdgeState::Left: return QStringLiteral("Left");
    case EdgeState::Right: return QStringLiteral("Right");
    case EdgeState::Up: return QStringLiteral("Up");
    case EdgeState::Down: return QStringLiteral("Down");
    case EdgeState::Move: break;
    }
    // Move, and any value outside the enumerators, reaches this name after the switch.
    return QStringLiteral("Move");
}

Qt::CursorShape EdgeCursor(EdgeState s) {
    switch (s) {
    case EdgeState::LeftUp:
    case EdgeState::RightDown: return Qt::SizeFDiagCursor;
    case EdgeState::RightUp:
    case EdgeState::LeftDown: return Qt::SizeBDiagCursor;
    case EdgeState::Left:
    case EdgeState::Right: return Qt::SizeHorCursor;
    case EdgeState::Up:
    case EdgeState::Down: return Qt::SizeVerCursor;
    case EdgeState::Move: break;
    }
    // Move gets the plain arrow, as nothing is resized.
    return Qt::ArrowCursor;
}

Qt::Edges EdgeResizeEdges(EdgeState s) {
    switch (s) {
    case EdgeState::LeftUp: return Qt::LeftEdge | Qt::TopEdge;
    case EdgeState::RightDown: return Qt::RightEdge | Qt::BottomEdge;
    case EdgeState::RightUp: return Qt::RightEdge | Qt::TopEdge;
    case EdgeState::LeftDown: return Qt::LeftEdge | Qt::BottomEdge;
    case EdgeState::Left: return Qt::LeftEdge;
    case EdgeState::Right: return Qt::RightEdge;
    case EdgeState::Up: return Qt::TopEdge;
    case EdgeState::Down: return Qt::BottomEdge;
    case EdgeState::Move: break;
    }
    // An empty set tells the caller to move the window rather than resize it.
    return {};
}
