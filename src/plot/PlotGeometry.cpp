#include "plot/PlotGeometry.h"

#include "curves/CurveGrid.h"
#include "curves/CurvePoint.h"
#include "model/ValueTables.h"

#include <algorithm>
#include <cmath>

bool PlotGeometry::Resize(int width, int height) {
    if (height < kMinHeight || (width == width_ && height == height_)) return false;
    width_ = width;
    height_ = height;
    // Rounded half to even, as the default floating rounding mode does.
    zeroY_ = static_cast<int>(std::nearbyint(kTopDb * (PlotBottom() - kTop) / kSpanDb + kTop));
    return true;
}

int PlotGeometry::PlotRight() const {
    return width_ - CurveGrid::kRightMargin;
}

float PlotGeometry::PixelsPerDb() const {
    return static_cast<float>(PlotBottom() - kTop) / kSpanDb;
}

double PlotGeometry::FreqOf(int index) {
    // A value loaded from a file may lie outside the table.
    return ValueTables::FreqTable[std::clamp(index, ValueTables::kFreqMinIndex,
                                             ValueTables::kFreqMaxIndex)];
}

float PlotGeometry::DbToY(float db) const {
    return static_cast<float>(zeroY_) - db * PixelsPerDb();
}

float PlotGeometry::GainToY(int raw) const {
    // Held to the scale before the subtraction, so that no raw value can
    // overflow it; beyond the scale every value draws at its edge anyway.
    constexpr int kRawAtTop = static_cast<int>(kTopDb * 10.0f) + 250;
    constexpr int kRawAtBottom = static_cast<int>(kBottomDb * 10.0f) + 250;
    raw = std::clamp(raw, kRawAtBottom - 1, kRawAtTop + 1);
    const float db = static_cast<float>(raw - 250) / 10.0f;
    if (db > kTopDb) return kTop;
    if (db < kBottomDb) return static_cast<float>(PlotBottom());
    return DbToY(db);
}

int PlotGeometry::YToRawGain(double y) const {
    double db;
    if (y <= kTop)
        db = kTopDb;
    else if (y >= PlotBottom())
        db = kBottomDb;
    else
        db = (zeroY_ - y) * kSpanDb / (PlotBottom() - kTop);
    return static_cast<int>(std::nearbyint(db * 10.0 + 250.0));
}

double PlotGeometry::MarkerX(const CurvePoint &point, const CurveGrid &grid) const {
    return grid.XAtFreq(FreqOf(point.Freq));
}

int PlotGeometry::MarkerY(const CurvePoint &point) const {
    if (point.IsFilter()) return zeroY_;
    return static_cast<int>(std::nearbyint(GainToY(point.GainOrType)));
}
