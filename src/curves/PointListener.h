#pragma once

struct CurvePoint;

// Told by the curve computation which parameter addresses its points are
// bound to, what they show and which one is selected, so that the console
// can label, fill and highlight the controls of those addresses through its
// own address-to-control table. A point is named by its number and its bound
// address (CurvePoint::ValueAddr: the band item, or the filter's cut-off
// item). The console implements it; every call comes from PageCurves or
// ParamEditor on the user-interface thread.
class PointListener {
public:
    virtual ~PointListener() = default;

    // A rebuild of the page's points begins: no address is bound any more
    // (the console clears the point label of every control).
    virtual void PointsUnbound() = 0;

    // During a rebuild, in point order: point `point` is bound to `addr` and
    // shows `values` (bands: Freq, Q, SQ, QType, BandOff and the gain in
    // GainOrType; filters: the cut-off index Freq as the control's value).
    virtual void PointBound(int point, int addr, const CurvePoint &values) = 0;

    // An edit outside the controls (the plot) changed the point's values;
    // the control bound to addr shows them as in PointBound.
    virtual void PointValuesChanged(int point, int addr, const CurvePoint &values) = 0;

    // Whether the point is the selected one: the highlighted look of the
    // control bound to addr. Sent for every point of the page whenever the
    // selection is shown anew (HighlightSelectedSlider).
    virtual void PointHighlighted(int point, int addr, bool selected) = 0;
};
