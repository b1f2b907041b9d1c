/*
 * Turns one page's stored band and pass-filter settings into filter text. PageText picks the edit
 * slot and asks PageFilterLayout which store addresses the page uses. It then feeds each band
 * through BandLine and each present high- or low-pass through SectionQs, numbering lines as it
 * goes. Hz and Ratio clamp the index before reading the value tables, so an out-of-range stored
 * index gives the nearest table end.
 */
#include "curves/FilterExport.h"

#include "curves/PageFilterLayout.h"
#include "model/FilterText.h"
#include "model/PageNames.h"
#include "model/ParamModel.h"
#include "model/ValueTables.h"

#include <algorithm>

namespace {

using FilterText::FilterLine;
using FilterText::FilterType;

double Hz(int index) {
    return double(ValueTables::FreqTable[static_cast<size_t>(
        std::clamp(index, ValueTables::kFreqMinIndex, ValueTables::kFreqMaxIndex))]);
}

double Ratio(int index) {
    return double(
        ValueTables::QTable[static_cast<size_t>(std::clamp(index, 0, ValueTables::kQMaxIndex))]);
}

// EQdisabled 0 means on, and any other value means off. Gain is stored in tenths of a dB above or
// below 250, so a stored 262 gives +1.2 dB and 250 gives 0 dB.
FilterLine BandLine(const ParamItem &item) {
    FilterLine f;
    f.On = item.EQdisabled == 0;
    f.Fc = Hz(item.Freq);
    // 64-bit: the subtraction must not overflow for any stored value.
    f.GainDb = double(int64_t(item.Gain) - 250) / 10.0;
    // As the plot draws it: any shape code but 0 and 2 is a low shelf.
    if (item.QType == 0) {
        f.Type = FilterType::Peaking;
        f.Q = Ratio(item.Q);
    } else {
        f.Type = item.QType == 2 ? FilterType::HighShelf : FilterType::LowShelf;
        f.S = Ratio(item.SQ);
    }
    return f;
}

} // namespace

namespace FilterExport {

QString PageText(const ParamModel &model, int page, int effectEqGroup) {
    // A BassMode above 1 reads slot 0, the same slot rule the importer's Fitter uses, so exported
    // text goes back into the slot it came from.
    const int slot = model.BassMode <= 1 ? model.BassMode : 0;
    const auto &store = model.ParamStore()[slot];
    const PageFilterLayout layout = PageFilterLayout::Of(model, page, effectEqGroup);

    QString text = QStringLiteral("# Tavimora: %1 (%2)\n")
                       .arg(PageNames::KindName(page), PageNames::SlotName(slot));
    // n counts bands and filter sections alike. With 3 bands and a high-pass of two sections, the
    // lines run Filter 1 to Filter 5.
    int n = 0;
    auto add = [&](const FilterLine &f) {
        text +=
            QStringLiteral("Filter %1: ").arg(++n) + FilterText::FormatBody(f) + QLatin1Char('\n');
    };
    for (int addr : layout.Bands) add(BandLine(store[addr]));

    for (const PassFilterSlot *pass : {&layout.HighPass, &layout.LowPass}) {
        if (!pass->Present) continue;
        // A slot with no type selector (TypeAddr negative) uses the page's fixed code.
        const int code = pass->TypeAddr >= 0 ? store[pass->TypeAddr].Value : pass->FixedCode;
        const int cut = store[pass->CutAddr].Value;
        const std::vector<double> qs = PageFilterLayout::SectionQs(pass->Side, code, page);
        const bool high = pass->Side == FilterSide::HighPass;
        // A code with no sections becomes a comment line instead of a filter line, so the text
        // still reads back.
        if (qs.empty()) {
            text += QStringLiteral("# %1: 类型代码 %2 不能写成滤波器行\n")
                        .arg(high ? QStringLiteral("高通滤波器") : QStringLiteral("低通滤波器"))
                        .arg(code);
            continue;
        }
        FilterLine f;
        f.Type = high ? FilterType::HighPass : FilterType::LowPass;
        // The slider's two table ends are the filter's off positions, written as OFF. The importer
        // keeps an ON cut-off one step inside these ends for the same reason.
        f.On = cut != ValueTables::kFreqMinIndex && cut != ValueTables::kFreqMaxIndex;
        f.Fc = Hz(cut);
        // Each section gets its own line at the same cut-off and on-state, which is what lets the
        // importer group the lines back into one filter.
        for (double q : qs) {
            f.Q = q;
            add(f);
        }
    }
    return text;
}

} // namespace FilterExport
