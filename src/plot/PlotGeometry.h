#pragma once

struct CurvePoint;
class CurveGrid;

// The vertical scale of the plot and where a point's marker sits. The top of
// the scale (y = 10) is +16 dB, the bottom (PlotBottom, 8 pixels above the
// lower edge) is -27 dB; the horizontal scale is the curve grid's.
class PlotGeometry {
public:
    static constexpr int kTop = 10;         // y of +16 dB
    static constexpr int kBottomMargin = 8; // PlotBottom = H - 8
    static constexpr float kTopDb = 16.0f;
    static constexpr float kBottomDb = -27.0f;
    static constexpr float kSpanDb = kTopDb - kBottomDb; // 43 dB from top to bottom
    // Lower than this the scale has no height and the previous one is kept.
    static constexpr int kMinHeight = kTop + kBottomMargin + 1;

    // Lays the scale out for a plot W x H pixels. A height below kMinHeight
    // is refused (previous scale kept); returns whether anything changed.
    bool Resize(int width, int height);

    int PlotWidth() const { return width_; }
    int PlotHeight() const { return height_; }
    int PlotRight() const;
    int PlotBottom() const { return height_ - kBottomMargin; }
    int ZeroY() const { return zeroY_; }

    // y of a level in dB, without limits.
    float DbToY(float db) const;
    // y of a raw gain (dB x 10 + 250), held inside the scale.
    float GainToY(int raw) const;
    // The raw gain at a height; above the top is +16 dB, below the bottom -27 dB.
    int YToRawGain(double y) const;

    // Where a point's marker sits: bands at their gain (y rounded), filters
    // on the 0 dB line; x unrounded.
    double MarkerX(const CurvePoint &point, const CurveGrid &grid) const;
    int MarkerY(const CurvePoint &point) const;

    // Hz of a frequency index, held inside the table.
    static double FreqOf(int index);

private:
    float PixelsPerDb() const;

    int width_ = 0;
    int height_ = 0;
    int zeroY_ = 0;
};
