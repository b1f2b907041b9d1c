#pragma once

// Told by the curve computation when curves changed, so that the plot can
// redraw its layers and restart its fade; the plot implements it.
class CurveView {
public:
    virtual ~CurveView() = default;

    // Every row was recomputed for a new point list (selection reset to 0).
    // keepTimersOff: the caller redraws at once (resize path), so no
    // deferred redraw or idle timer is wanted.
    virtual void PageCurvesRebuilt(bool keepTimersOff) = 0;

    // The selected point's row and the total were recomputed;
    // selectionChanged when a different point became the selected one.
    virtual void PointUpdated(bool selectionChanged) = 0;
};
