#pragma once

#include <vector>

// The frequency grid of the plot: one point per pixel column from x = 40
// (10 Hz) up to just below the right edge (22000 Hz), on a log scale. It
// also keeps the per-column phi tables that make a section's magnitude a
// pair of polynomials; they are rebuilt lazily after each resize.
class CurveGrid {
public:
    static constexpr int kLeft = 40;       // x of 10 Hz
    static constexpr int kRightMargin = 5; // right edge R = W - 5 is 22000 Hz
    static constexpr int kMinWidth = 46;   // narrower plots have no grid point

    // Lays the grid out for a plot W pixels wide. A width below kMinWidth
    // (a minimised window) is refused and the previous grid is kept, so the
    // curves stay valid until the plot is wide again. Returns true when the
    // grid changed (its phi tables are then stale).
    bool Resize(int width);

    int Width() const { return width_; }
    int GridCount() const { return count_; }
    int PlotRight() const { return width_ - kRightMargin; }
    float PixelsPerDecade() const { return pixelsPerDecade_; }

    double FreqAtX(double x) const;
    double XAtFreq(double f) const;

    bool SineValue_Calced() const { return sineValueCalced_; }
    // Rebuilds PhiTable and Phi2Table when a resize made them stale.
    void EnsurePhiTables();
    const std::vector<float> &PhiTable() const { return phi_; }
    const std::vector<float> &Phi2Table() const { return phi2_; }

private:
    int width_ = 0;
    int count_ = 0;
    float pixelsPerDecade_ = 0.0f;
    bool sineValueCalced_ = false;
    std::vector<float> phi_;
    std::vector<float> phi2_;
};
