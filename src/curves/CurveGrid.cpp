/*
 * Maps pixel columns to a log frequency axis and caches per-column phi values. Resize marks the
 * tables stale, and EnsurePhiTables refills them once before use.
 */
#include "curves/CurveGrid.h"

#include "curves/FilterCalc.h"

#include <cmath>

namespace {

// Decades from 10 Hz to 22000 Hz.
const double kDecades = std::log10(22000.0) - 1.0;

} // namespace

bool CurveGrid::Resize(int width) {
    if (width < kMinWidth || width == width_) return false;
    width_ = width;
    // One column per pixel from kLeft up to PlotRight: width 545 gives 500 columns.
    count_ = width - (kLeft + kRightMargin);
    // Width 545 spreads 500 pixels over about 3.34 decades, about 149.6 pixels per decade.
    pixelsPerDecade_ = static_cast<float>((PlotRight() - kLeft) / kDecades);
    sineValueCalced_ = false;
    phi_.assign(count_, 0.0f);
    phi2_.assign(count_, 0.0f);
    return true;
}

double CurveGrid::FreqAtX(double x) const {
    if (pixelsPerDecade_ <= 0.0f) return 10.0; // no grid yet: everything sits at the left edge
    return std::pow(10.0, 1.0 + (x - kLeft) / pixelsPerDecade_);
}

double CurveGrid::XAtFreq(double f) const {
    return (std::log10(f) - 1.0) * pixelsPerDecade_ + kLeft;
}

void CurveGrid::EnsurePhiTables() {
    if (sineValueCalced_) return;
    for (int i = 0; i < count_; ++i) {
        const float phi = FilterCalc::PhiOf(FreqAtX(kLeft + i));
        phi_[i] = phi;
        phi2_[i] = phi * phi;
    }
    sineValueCalced_ = true;
}
