#pragma once

#include "curves/CurvePoint.h"

#include <array>

// The editable points of one page, as the point builder found them.
struct PagePoints {
    static constexpr int kMaxPoints = 17;

    std::array<CurvePoint, kMaxPoints> Points{};
    int Count = 0;
    bool PlotLocked = false; // greyed: the page's bands follow the subwoofer auto control
    int Page = -1;           // menu kind the points were built from
};
