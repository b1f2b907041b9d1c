#pragma once

#include "curves/BiquadCoefs.h"
#include "curves/SectionTerms.h"

struct CurvePoint;

// The section behind one curve point and how many times it is cascaded.
// Count 0 means the point contributes a flat row: a filter switched off at
// either end of the frequency table, a band switched off, a type code that
// draws nothing, or values that give no well-defined section.
struct PointSection {
    BiquadCoefs Coefs; // what Terms are made from (benchmarks hand them to other tools)
    SectionTerms Terms;
    int Count = 0;

    // page: the menu kind the point belongs to (it picks the filter type list).
    static PointSection For(const CurvePoint &point, int page);
};
