/*
 * Keeps one dB row per editable point, plus their sum, on the plot's column grid. DrawPageWave
 * rebuilds the points for a page, announces them to the listener, computes every row and sums
 * them. UpdatePoint is the single-edit path: it recomputes only the selected row and then re-sums.
 * All rows live in one flat buffer indexed by point number, which Resize reallocates whenever the
 * grid changes. The view is told after each rebuild or update.
 */
#include "curves/PageCurves.h"
#include "curves/VectorState.h"

#include "curves/CurveView.h"
#include "curves/FilterCalc.h"
#include "curves/PagePointBuilder.h"
#include "curves/PointListener.h"
#include "curves/PointSection.h"
#include "curves/SectionKernel.h"
#include "model/ParamModel.h"

#include <algorithm>

PageCurves::PageCurves(const ParamModel &model) : model_(model) {}

bool PageCurves::Resize(int width) {
    // A width the grid rejects leaves rows_ and total_ as they were, matching the kept grid.
    if (!grid_.Resize(width)) return false;
    // Room is made for every possible point, not just the current count, so a point number indexes
    // its row directly.
    rows_.assign(static_cast<size_t>(kMaxPoints) * grid_.GridCount(), 0.0f);
    total_.assign(grid_.GridCount(), 0.0f);
    return true;
}

std::span<const float> PageCurves::CurveRows(int point) const {
    // Numbers outside 0 .. kMaxPoints−1 give an empty span. A valid number past the current count
    // gives a zero row, since rebuilds clear every row.
    if (!ValidPoint(point)) return {};
    const size_t n = grid_.GridCount();
    return std::span<const float>(rows_).subspan(point * n, n);
}

std::span<float> PageCurves::MutableRow(int point) {
    // Does no range check; callers check ValidPoint first.
    const size_t n = grid_.GridCount();
    return std::span<float>(rows_).subspan(point * n, n);
}

void PageCurves::DrawPageWave(int page, int effectEqGroup, bool keepTimersOff) {
    // The phase tables must exist before any row is computed.
    grid_.EnsurePhiTables();
    page_ = page;
    effectEqGroup_ = effectEqGroup;
    points_ = PagePointBuilder(model_).Build(page, effectEqGroup);
    selected_ = 0;
    if (listener_) {
        listener_->PointsUnbound();
        for (int p = 0; p < points_.Count; ++p)
            listener_->PointBound(p, points_.Points[p].ValueAddr(), points_.Points[p]);
    }
    // Clears rows of points the new page lacks, so CurveRows never shows a previous page's curve.
    std::fill(rows_.begin(), rows_.end(), 0.0f);
    for (int p = 0; p < points_.Count; ++p) ComputePointCurve(p);
    SumCurves();
    if (view_) view_->PageCurvesRebuilt(keepTimersOff);
}

void PageCurves::ComputePointCurve(int point) {
    if (!ValidPoint(point)) return;
    const CurvePoint &p = points_.Points[point];
    // A point's row is its own number (CurvePoint::Row is set to match).
    std::span<float> row = MutableRow(point);
    std::fill(row.begin(), row.end(), 0.0f);
    const PointSection section = PointSection::For(p, points_.Page);
    // A section with no terms, or an empty grid, leaves the row flat at 0 dB.
    if (section.Count == 0 || row.empty()) return;
    grid_.EnsurePhiTables();
    FilterCalc::AccumulateSection(section.Terms, section.Count, grid_.PhiTable().data(),
                                  grid_.Phi2Table().data(), row.data(),
                                  static_cast<int>(row.size()));
}

void PageCurves::SumCurves() {
    ClearUpperVectorState();
    const long n = static_cast<long>(total_.size());
    // Passes the whole row buffer with the current point count and the column count, so rows past
    // Count are not part of the total.
    SectionKernel::ChosenSum()(rows_.data(), points_.Count, n, total_.data(), static_cast<int>(n));
}

void PageCurves::UpdatePoint(int point) {
    if (!ValidPoint(point)) return;
    // Highlights go out only when the selection moves, and the view hears whether it moved.
    const bool changed = point != selected_;
    if (changed) {
        selected_ = point;
        HighlightSelectedSlider();
    }
    ComputePointCurve(selected_);
    SumCurves();
    if (view_) view_->PointUpdated(changed);
}

void PageCurves::HighlightSelectedSlider() {
    if (!listener_) return;
    for (int p = 0; p < points_.Count; ++p)
        listener_->PointHighlighted(p, points_.Points[p].ValueAddr(), p == selected_);
}

void PageCurves::ShowPointValues(int point) {
    if (!listener_ || point < 0 || point >= points_.Count) return;
    listener_->PointValuesChanged(point, points_.Points[point].ValueAddr(), points_.Points[point]);
}

int PageCurves::PointOfAddr(int addr) const {
    // Scans linearly over the current points; the first match wins.
    for (int p = 0; p < points_.Count; ++p)
        if (points_.Points[p].ValueAddr() == addr) return p;
    return kNoPoint;
}

int PageCurves::PointOfTypeAddr(int addr) const {
    // A negative address returns at once, so it never matches a point.
    if (addr < 0) return kNoPoint;
    for (int p = 0; p < points_.Count; ++p)
        if (points_.Points[p].TypeAddr() == addr) return p;
    return kNoPoint;
}
