#pragma once

#include "curves/CurveGrid.h"
#include "curves/PagePoints.h"

#include <span>
#include <vector>

class ParamModel;
class CurveView;
class PointListener;

// The response curves of one page: its editable points, one dB row per
// point on the plot's column grid, and their sum. The plot draws straight
// from CurveRows(), TotalCurve() and the points; column i sits at
// x = CurveGrid::kLeft + i. Nothing here knows the console's controls: the
// points go out by number and bound address through a PointListener.
// Reads the store only; the edit paths write it (ParamEditor).
class PageCurves {
public:
    static constexpr int kMaxPoints = PagePoints::kMaxPoints;
    static constexpr int kNoPoint = 255; // "no curve point", as the pump and the plot use it

    explicit PageCurves(const ParamModel &model);

    // The plot that redraws when curves change, and the console that shows
    // the points on its controls; either may be null. Not owned.
    void SetView(CurveView *view) { view_ = view; }
    void SetListener(PointListener *listener) { listener_ = listener; }

    // Follows the plot's width. Rows become stale (zero) until the next
    // DrawPageWave. Below CurveGrid::kMinWidth the previous grid and curves
    // are kept. Returns true when the grid changed.
    bool Resize(int width);
    const CurveGrid &Grid() const { return grid_; }
    double FreqAtX(double x) const { return grid_.FreqAtX(x); }
    double XAtFreq(double f) const { return grid_.XAtFreq(f); }

    // Rebuilds the points of a page and every curve; the first point becomes
    // the selected one. page: menu kind (anything outside 0 ... 10 gives no
    // points); effectEqGroup: the EQ group on show when page is the effects
    // page. The listener hears PointsUnbound, then PointBound per point.
    void DrawPageWave(int page, int effectEqGroup, bool keepTimersOff = false);
    // Recomputes one point's row from the point's own values.
    void ComputePointCurve(int point);
    void SumCurves();
    // Makes a point the selected one and recomputes it (the one-edit path).
    // A number outside 0 .. 16 is ignored.
    void UpdatePoint(int point);
    // Tells the listener, point by point, which one is selected.
    void HighlightSelectedSlider();
    // Tells the listener that a point's values changed outside its control.
    void ShowPointValues(int point);

    // The page and EQ group the points were last built for (-1, 0 before).
    int Page() const { return page_; }
    int EffectEqGroup() const { return effectEqGroup_; }
    int PointCount() const { return points_.Count; }
    int SelectedPoint() const { return selected_; }
    bool PlotLocked() const { return points_.PlotLocked; }
    // The point bound to addr (its ValueAddr), or kNoPoint.
    int PointOfAddr(int addr) const;
    // The filter point whose type selector is at addr, or kNoPoint.
    int PointOfTypeAddr(int addr) const;
    // The edit paths write a point's values here before UpdatePoint.
    const CurvePoint &Point(int point) const { return points_.Points.at(point); }
    CurvePoint &Point(int point) { return points_.Points.at(point); }

    std::span<const float> CurveRows(int point) const;
    std::span<const float> TotalCurve() const { return total_; }

private:
    static bool ValidPoint(int point) { return point >= 0 && point < kMaxPoints; }
    std::span<float> MutableRow(int point);

    const ParamModel &model_;
    CurveView *view_ = nullptr;
    PointListener *listener_ = nullptr;
    CurveGrid grid_;
    PagePoints points_;
    int page_ = -1;
    int effectEqGroup_ = 0;
    int selected_ = 0;
    std::vector<float> rows_; // kMaxPoints rows of GridCount values, row-major
    std::vector<float> total_;
};
