#pragma once

#include "model/CurvePointKind.h"

#include <cstdint>

// One editable point of the page's response plot: an equaliser band or a
// high-pass / low-pass filter. The point keeps its own copy of the values it
// draws, so a drag can recompute it without touching the store first.
// Outside the curve computation a point is known by its number (0 ... 16)
// and by its bound address, ValueAddr(): the parameter that a control
// showing the point edits.
struct CurvePoint {
    int32_t Freq = 0;       // FreqTable index
    int32_t GainOrType = 0; // bands: raw gain (dB x 10 + 250); filters: type code
    int32_t Q = 0;          // bands: QTable index of the peaking Q
    int32_t SQ = 0;         // bands: QTable index of the shelf slope
    int32_t QType = 0;      // bands: 0 peaking, 2 high shelf, other non-zero low shelf
    CurvePointKind PointKind = CurvePointKind::None;
    int32_t Addr = 0;    // band item, or the filter's first item
    int16_t IsPair = 0;  // -1: type code at Addr, cut-off at Addr + 1
    int16_t BandOff = 0; // -1: band switched off
    uint8_t Row = 0;     // row of the curve table; equals the point's number

    bool IsFilter() const {
        return PointKind == CurvePointKind::HighPass || PointKind == CurvePointKind::LowPass;
    }
    // The address of the item that holds the cut-off (filters) or the band:
    // the point's bound address, and the one its edits are sent for.
    int32_t ValueAddr() const { return IsPair ? Addr + 1 : Addr; }
    // The address of a filter's type selector; -1 for bands and lone cut-offs.
    int32_t TypeAddr() const { return IsFilter() && IsPair ? Addr : -1; }
};
