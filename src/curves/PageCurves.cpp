#include "curves/PageCurves.h"
#include "curves/VectorState.h"

#include "curves/CurveHost.h"
#include "curves/CurveView.h"
#include "curves/FilterCalc.h"
#include "curves/PagePointBuilder.h"
#include "curves/PointSection.h"
#include "model/ParamModel.h"

#include <algorithm>

PageCurves::PageCurves(const ParamModel &model, CurveHost &host) : model_(model), host_(host) {}

bool PageCurves::Resize(int width) {
    if (!grid_.Resize(width)) return false;
    rows_.assign(static_cast<size_t>(MaxPoints) * grid_.GridCount(), 0.0f);
    total_.assign(grid_.GridCount(), 0.0f);
    return true;
}

std::span<const float> PageCurves::CurveRows(int point) const {
    if (!ValidPoint(point)) return {};
    const size_t n = grid_.GridCount();
    return std::span<const float>(rows_).subspan(point * n, n);
}

std::span<float> PageCurves::MutableRow(int point) {
    const size_t n = grid_.GridCount();
    return std::span<float>(rows_).subspan(point * n, n);
}

void PageCurves::DrawPageWave(bool keepTimersOff) {
    grid_.EnsurePhiTables();
    points_ = PagePointBuilder(model_, host_).Build();
    selected_ = 0;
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
    if (section.Count == 0 || row.empty()) return;
    grid_.EnsurePhiTables();
    FilterCalc::AccumulateSection(section.Terms, section.Count, grid_.PhiTable().data(),
                                  grid_.Phi2Table().data(), row.data(),
                                  static_cast<int>(row.size()));
}

void PageCurves::SumCurves() {
    ClearUpperVectorState();
    std::fill(total_.begin(), total_.end(), 0.0f);
    const size_t n = total_.size();
    for (int p = 0; p < points_.Count; ++p) {
        const float *row = rows_.data() + p * n;
        for (size_t i = 0; i < n; ++i) total_[i] += row[i];
    }
}

void PageCurves::UpdatePoint(int point) {
    if (!ValidPoint(point)) return;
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
    const int page = host_.CurrentPage();
    if (page < 0 || page >= kMenuKinds) return;
    // The whole page, whatever effects EQ group is on show.
    const int first = model_.MenuStart[page];
    const int last = model_.MenuEnd[page];
    const int sliders = host_.SliderCount();
    for (int s = 0; s < sliders; ++s) {
        const int addr = host_.SliderAddr(s);
        if (addr < first || addr > last) continue;
        const int label = host_.SliderEQindex(s);
        if (label >= 0) host_.SetSliderForceShowFocus(s, label == selected_);
    }
}
