#include "curves/PointSection.h"

#include "curves/CurvePoint.h"
#include "curves/FilterCalc.h"
#include "curves/FilterCascade.h"
#include "model/Conversions.h"
#include "model/RecordRules.h"
#include "model/ValueTables.h"

#include <algorithm>

namespace {

constexpr int kPeaking = 0;
constexpr int kHighShelf = 2; // any other non-zero shape is a low shelf

// Table lookups stay inside the filled part of the tables: a Q of 0 from the
// empty tail would divide by zero.
double FreqHz(int index) {
    return ValueTables::FreqTable[std::clamp(index, ValueTables::kFreqMinIndex,
                                             ValueTables::kFreqMaxIndex)];
}

double QValue(int index) {
    return ValueTables::QTable[Conversions::ClampQIndex(index)];
}

BiquadCoefs BandCoefs(const CurvePoint &p) {
    using namespace FilterCalc;
    const double f0 = FreqHz(p.Freq);
    // Clamped first: a gain that never passed the record rules must neither
    // overflow the subtraction nor reach the filter maths.
    const double gain = (RecordRules::ClampBandGain(p.GainOrType) - 250) / 10.0;
    if (p.QType == kPeaking) return PeakingCoefs(f0, kCurveSampleRate, 0.0, QValue(p.Q), gain);
    if (p.QType == kHighShelf) return HighShelfCoefs(f0, kCurveSampleRate, 0.0, QValue(p.SQ), gain);
    return LowShelfCoefs(f0, kCurveSampleRate, 0.0, QValue(p.SQ), gain);
}

} // namespace

PointSection PointSection::For(const CurvePoint &point, int page) {
    PointSection out;
    BiquadCoefs coefs;
    if (point.PointKind == CurvePointKind::Band) {
        if (point.BandOff != 0) return out;
        coefs = BandCoefs(point);
        out.Count = 1;
    } else if (point.IsFilter()) {
        // The two ends of the table switch a filter off; anything outside
        // the table is no valid cut-off either.
        if (point.Freq <= ValueTables::kFreqMinIndex || point.Freq >= ValueTables::kFreqMaxIndex)
            return out;
        const FilterSide side = point.PointKind == CurvePointKind::HighPass ? FilterSide::HighPass
                                                                            : FilterSide::LowPass;
        const FilterCascade cascade = FilterCascades::CascadeFor(side, point.GainOrType, page);
        if (cascade.Count == 0) return out;
        coefs = FilterCascades::SectionFor(side, cascade.Shape, FreqHz(point.Freq));
        out.Count = cascade.Count;
    } else {
        return out;
    }
    out.Coefs = coefs;
    out.Terms = FilterCalc::MakeSectionTerms(coefs);
    if (!FilterCalc::TermsAreFinite(out.Terms)) out.Count = 0;
    return out;
}
