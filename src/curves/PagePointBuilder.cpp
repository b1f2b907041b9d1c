#include "curves/PagePointBuilder.h"

#include "model/Conversions.h"
#include "model/ParamModel.h"
#include "model/ValueTables.h"

#include <algorithm>

namespace {

constexpr int kEffectsPage = 3;
constexpr int kBandItem = 1;
constexpr int kHighPassItem = 2;
constexpr int kLowPassItem = 3;

} // namespace

PagePointBuilder::PagePointBuilder(const ParamModel &model) : model_(model) {}

std::pair<int, int> PagePointBuilder::PointRange(const ParamModel &model, int page,
                                                 int effectEqGroup) {
    if (page < 0 || page >= kMenuKinds) return {0, -1};
    int first = model.MenuStart[page];
    int last = model.MenuEnd[page];
    if (page == kEffectsPage) {
        // Echo EQ group, reverb EQ group, effect EQ group.
        const int start = first;
        if (effectEqGroup == 0) {
            last = start + 12;
        } else if (effectEqGroup == 1) {
            first = start + 13;
            last = start + 30;
        } else {
            first = start + 31;
        }
    }
    return {std::max(first, 0), std::min(last, kAddrCount - 1)};
}

int PagePointBuilder::CutOffIndex(int stored) {
    // Both ends of the table mean "filter off".
    if (stored == ValueTables::kFreqMinIndex || stored == ValueTables::kFreqMaxIndex) return stored;
    return Conversions::ClampFreqIndex(stored, false, CurvePointKind::None, 0);
}

int PagePointBuilder::ReadSlot() const {
    // The bass-mode slot; a value outside 0/1 (never set by the console)
    // falls back to the singing copy rather than reading the default slot.
    return model_.BassMode <= 1 ? model_.BassMode : 0;
}

PagePoints PagePointBuilder::Build(int page, int effectEqGroup) {
    out_ = PagePoints{};
    for (int i = 0; i < PagePoints::kMaxPoints; ++i) out_.Points[i].Row = static_cast<uint8_t>(i);
    out_.Page = page;

    const auto [first, last] = PointRange(model_, page, effectEqGroup);
    AddBands(first, last);
    if (out_.Count > 0 && model_.BassAutoControl == 1)
        out_.PlotLocked = model_.ParamStore()[0][out_.Points[0].Addr].PerBassMode == -1;
    AddFilters(first, last, kHighPassItem, CurvePointKind::HighPass);
    AddFilters(first, last, kLowPassItem, CurvePointKind::LowPass);
    return out_;
}

CurvePoint *PagePointBuilder::NextPoint() {
    // The catalogue never has more than 17 drawable items on a page; any
    // extra item is left off the plot.
    if (out_.Count >= PagePoints::kMaxPoints) return nullptr;
    return &out_.Points[out_.Count++];
}

void PagePointBuilder::AddBands(int first, int last) {
    const ParamTable &store = model_.ParamStore();
    const int slot = ReadSlot();
    for (int a = first; a <= last; ++a) {
        if (store[0][a].ItemKind != kBandItem) continue;
        CurvePoint *p = NextPoint();
        if (!p) return;
        const ParamItem &item = store[slot][a];
        p->PointKind = CurvePointKind::Band;
        p->Addr = a;
        p->Freq = item.Freq;
        p->GainOrType = item.Gain;
        p->Q = item.Q;
        p->SQ = item.SQ;
        p->QType = item.QType;
        p->BandOff = item.EQdisabled;
        p->IsPair = 0;
    }
}

void PagePointBuilder::AddFilters(int first, int last, int itemKind, CurvePointKind pointKind) {
    const ParamTable &store = model_.ParamStore();
    const int slot = ReadSlot();
    for (int a = first; a <= last; ++a) {
        if (store[0][a].ItemKind != itemKind) continue;
        CurvePoint *p = NextPoint();
        if (!p) return;
        p->PointKind = pointKind;
        p->Addr = a;
        // A type item is followed by its cut-off item inside the same range.
        const bool pair = a < last && store[0][a + 1].ItemKind == itemKind;
        if (pair) {
            p->GainOrType = store[slot][a].Value;
            p->Freq = CutOffIndex(store[slot][a + 1].Value);
            p->IsPair = -1;
            ++a;
        } else {
            // A lone cut-off has no type selector: the microphone pages
            // always run a 24 dB high-pass, everything else 12 dB.
            const int page = out_.Page;
            p->GainOrType =
                (pointKind == CurvePointKind::HighPass && (page == 1 || page == 2)) ? 1 : 0;
            p->Freq = CutOffIndex(store[slot][a].Value);
            p->IsPair = 0;
        }
    }
}
