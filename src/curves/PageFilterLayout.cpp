/*
 * Turns a page's point list into what a filter list needs: the band addresses in order, plus the
 * first high-pass and the first low-pass point, each as a slot with its addresses, selector codes
 * and cut-off range. Of runs PagePointBuilder for the page and sorts its points by kind. SectionQs
 * and TypeName are static and work from a side, a type code and a page alone: one gives the Q of
 * each second-order section the code draws, the other gives the selector's text for the code.
 */
#include "curves/PageFilterLayout.h"

#include "curves/PagePointBuilder.h"
#include "model/ComboItems.h"
#include "model/ParamModel.h"
#include "model/ValueTables.h"

#include <cmath>

namespace {

constexpr int kButterworth24Code = 5; // offered only by the output pages' high-pass selector
constexpr int kTwoEntry = 1;          // combo ShowType of "ButterWorth 12dB / 24dB"
constexpr int kFiveEntryWithButterworth24 = 7; // the five types and "ButterWorth 24dB"

// Only the high-pass selectors of pages 4 and 5 list code 5; every other selector stops at code 4.
bool OffersButterworth24(FilterSide side, int page) {
    return side == FilterSide::HighPass && (page == 4 || page == 5);
}

// A pair point keeps its type item at Addr and its cut-off at ValueAddr. A lone item has no type
// address, and its fixed code is the builder's GainOrType. For example, a high-pass pair on page 4
// offers codes 0 to 5 (six entries), while the same pair on page 1 offers 0 to 4.
PassFilterSlot SlotOf(const CurvePoint &p, FilterSide side, int page) {
    PassFilterSlot slot;
    slot.Present = true;
    slot.Side = side;
    slot.TypeAddr = p.IsPair ? p.Addr : -1;
    slot.CutAddr = p.ValueAddr();
    slot.FixedCode = p.IsPair ? 0 : p.GainOrType;
    if (p.IsPair) {
        const int last = OffersButterworth24(side, page) ? kButterworth24Code : 4;
        for (int c = 0; c <= last; ++c) slot.Codes.push_back(c);
    }
    slot.Range = Conversions::FreqEditRange(
        true, side == FilterSide::HighPass ? CurvePointKind::HighPass : CurvePointKind::LowPass,
        page);
    return slot;
}

} // namespace

// A high-pass is off at the table's lowest index and a low-pass at its highest. When the slider's
// range excludes that end, the filter cannot be switched off from the slider.
int PassFilterSlot::OffIndex() const {
    const int off =
        Side == FilterSide::HighPass ? ValueTables::kFreqMinIndex : ValueTables::kFreqMaxIndex;
    return off >= Range.low && off <= Range.high ? off : -1;
}

PageFilterLayout PageFilterLayout::Of(const ParamModel &model, int page, int effectEqGroup) {
    PageFilterLayout layout;
    layout.Page = page;
    layout.Group = effectEqGroup;
    const PagePoints points = PagePointBuilder(model).Build(page, effectEqGroup);
    layout.Locked = points.PlotLocked;
    for (int i = 0; i < points.Count; ++i) {
        const CurvePoint &p = points.Points[static_cast<size_t>(i)];
        switch (p.PointKind) {
        case CurvePointKind::Band:
            // Bands arrive in the builder's address order, so Bands keeps that order.
            layout.Bands.push_back(p.Addr);
            break;
        case CurvePointKind::HighPass:
            // Only the first high-pass point of the page fills the slot; any later one is ignored.
            // The low-pass case below does the same.
            if (!layout.HighPass.Present) layout.HighPass = SlotOf(p, FilterSide::HighPass, page);
            break;
        case CurvePointKind::LowPass:
            if (!layout.LowPass.Present) layout.LowPass = SlotOf(p, FilterSide::LowPass, page);
            break;
        case CurvePointKind::None:
            break;
        }
    }
    return layout;
}

std::vector<double> PageFilterLayout::SectionQs(FilterSide side, int code, int page) {
    // Only the output pages' five-entry high-pass list gets the true fourth-order pair; any other
    // code uses the plot's own cascade.
    if (code == kButterworth24Code && side == FilterSide::HighPass &&
        FilterCascades::UsesFiveEntryList(side, page))
        return {0.5412, 1.3066}; // 1 / (2 cos(pi/8)), 1 / (2 cos(3 pi/8))
    const FilterCascade cascade = FilterCascades::CascadeFor(side, code, page);
    double q = 0;
    switch (cascade.Shape) {
    case SectionShape::Butterworth:
        // Every section of the cascade shares one Q. For example, a Butterworth cascade of Count 2
        // gives {0.7071, 0.7071}, and a Bessel one gives 0.5774 per section.
        q = 1.0 / std::sqrt(2.0);
        break;
    case SectionShape::Bessel:
        q = 1.0 / std::sqrt(3.0);
        break;
    case SectionShape::None:
        return {};
    }
    return std::vector<double>(static_cast<size_t>(cascade.Count), q);
}

QString PageFilterLayout::TypeName(FilterSide side, int code, int page) {
    // The selector's own texts: the two-entry list names every code but 0
    // "ButterWorth 24dB".
    const bool five = FilterCascades::UsesFiveEntryList(side, page);
    // On the two-entry list, code 0 picks entry 0 and any other code picks entry 1.
    const QString name = five ? ComboItems::At(kFiveEntryWithButterworth24, code)
                              : ComboItems::At(kTwoEntry, code == 0 ? 0 : 1);
    // A code the combo list has no text for falls back to a generic label that carries the number.
    return name.isEmpty() ? QStringLiteral("类型 %1").arg(code) : name;
}
