#pragma once

#include "curves/CurveGrid.h"
#include "curves/PagePoints.h"

#include <span>
#include <vector>

class ParamModel;
class CurveHost;
class CurveView;

// The response curves of the page on show: its editable points, one dB row
// per point on the plot's column grid, and their sum. The plot draws
// straight from CurveRows(), TotalCurve() and the points; column i sits at
// x = CurveGrid::Left + i.
class PageCurves {
public:
    static constexpr int MaxPoints = PagePoints::MaxPoints;

    PageCurves(const ParamModel &model, CurveHost &host);

    // The plot that redraws when curves change; may be null.
    void SetView(CurveView *view) { view_ = view; }

    // Follows the plot's width. Rows become stale (zero) until the next
    // DrawPageWave. Below CurveGrid::MinWidth the previous grid and curves
    // are kept. Returns true when the grid changed.
    bool Resize(int width);
    const CurveGrid &Grid() const { return grid_; }
    double FreqAtX(double x) const { return grid_.FreqAtX(x); }
    double XAtFreq(double f) const { return grid_.XAtFreq(f); }

    // Rebuilds the points of the current page and every curve; the first
    // point becomes the selected one.
    void DrawPageWave(bool keepTimersOff = false);
    // Recomputes one point's row from the point's own values.
    void ComputePointCurve(int point);
    void SumCurves();
    // Makes a point the selected one and recomputes it (the one-edit path).
    // A number outside 0 .. 16 is ignored.
    void UpdatePoint(int point);
    // Highlights the slider of the selected point among the page's sliders.
    void HighlightSelectedSlider();

    int PointCount() const { return points_.Count; }
    int SelectedPoint() const { return selected_; }
    bool PlotLocked() const { return points_.PlotLocked; }
    int Page() const { return points_.Page; }
    // The edit paths write a point's values here before UpdatePoint.
    const CurvePoint &Point(int point) const { return points_.Points.at(point); }
    CurvePoint &Point(int point) { return points_.Points.at(point); }

    std::span<const float> CurveRows(int point) const;
    std::span<const float> TotalCurve() const { return total_; }

private:
    static bool ValidPoint(int point) { return point >= 0 && point < MaxPoints; }
    std::span<float> MutableRow(int point);

    const ParamModel &model_;
    CurveHost &host_;
    CurveView *view_ = nullptr;
    CurveGrid grid_;
    PagePoints points_;
    int selected_ = 0;
    std::vector<float> rows_; // MaxPoints rows of GridCount values, row-major
    std::vector<float> total_;
};
