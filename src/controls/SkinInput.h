#pragma once

#include <QWheelEvent>

// The wheel rule of the skinned controls: only a single notch (angle delta
// exactly +120 or -120, no sideways part) with no keyboard modifier and no
// mouse button held counts. Returns +1 for a notch away from the user, -1
// for one towards the user, 0 for anything else (fine-grained touchpads,
// two notches at once, Ctrl+wheel and the like).
inline int WheelNotch(const QWheelEvent &event) {
    if (event.modifiers() != Qt::NoModifier || event.buttons() != Qt::NoButton) return 0;
    const QPoint delta = event.angleDelta();
    if (delta.x() != 0) return 0;
    if (delta.y() == 120) return 1;
    if (delta.y() == -120) return -1;
    return 0;
}
