#include "curves/FilterCascade.h"

#include "curves/FilterCalc.h"

namespace FilterCascades {

bool UsesFiveEntryList(FilterSide side, int page) {
    if (side == FilterSide::HighPass) return page >= 4 && page <= 7;
    return page == 6 || page == 7;
}

FilterCascade CascadeFor(FilterSide side, int typeCode, int page) {
    if (!UsesFiveEntryList(side, page)) {
        // "ButterWorth 12dB" for code 0, "ButterWorth 24dB" for anything else.
        return {SectionShape::Butterworth, typeCode == 0 ? 1 : 2};
    }
    switch (typeCode) {
    case 0:
        return {SectionShape::Butterworth, 4}; // LinkWitz 48dB
    case 1:
        return {SectionShape::Butterworth, 2}; // LinkWitz 24dB
    case 2:
        return {SectionShape::Butterworth, 1}; // ButterWorth 12dB
    case 3:
        return {SectionShape::Bessel, 2}; // Bessel 24dB
    case 4:
        return {SectionShape::Bessel, 1}; // Bessel 12dB
    case 5:
        // Not offered by the selector; the speaker still knows it as a
        // 24 dB high-pass, while a low-pass of this code passes everything.
        if (side == FilterSide::HighPass) return {SectionShape::Butterworth, 2};
        return {};
    default:
        return {}; // unknown codes (and negative ones) draw nothing
    }
}

BiquadCoefs SectionFor(FilterSide side, SectionShape shape, double f0) {
    using namespace FilterCalc;
    const double fs = kCurveSampleRate;
    switch (shape) {
    case SectionShape::Butterworth:
        return side == FilterSide::HighPass ? HighPassButterworthCoefs(f0, fs, 0.0)
                                            : LowPassButterworthCoefs(f0, fs, 0.0);
    case SectionShape::Bessel:
        return side == FilterSide::HighPass ? HighPassBesselCoefs(f0, fs, 0.0)
                                            : LowPassBesselCoefs(f0, fs, 0.0);
    case SectionShape::None:
        break;
    }
    return {};
}

} // namespace FilterCascades
