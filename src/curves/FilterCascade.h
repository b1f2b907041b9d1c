#pragma once

#include "curves/BiquadCoefs.h"

// Which section shape, and how many identical sections, stand behind a
// high-pass or low-pass type code. The output pages (and, for low-pass, the
// centre and subwoofer pages) offer the five-entry type selector; every
// other page has only the 12 dB / 24 dB choice.
enum class FilterSide { HighPass, LowPass };

enum class SectionShape { None, Butterworth, Bessel };

struct FilterCascade {
    SectionShape Shape = SectionShape::None;
    int Count = 0;

    bool operator==(const FilterCascade &) const = default;
};

namespace FilterCascades {

// True when the page uses the five-entry type list for this side.
bool UsesFiveEntryList(FilterSide side, int page);

FilterCascade CascadeFor(FilterSide side, int typeCode, int page);

// One section of the given shape at cut-off f0 (Hz), at the curve rate and
// with an overall gain of 0 dB. Shape None gives a pass-through section.
BiquadCoefs SectionFor(FilterSide side, SectionShape shape, double f0);

} // namespace FilterCascades
