// Any bytes as a filter text imported onto a page: the text is read or
// refused with a reason, a list read back from its own text is the same list,
// every filter of an imported list is either set or left out with a reason,
// and what the import writes keeps every record inside the record rules and
// the page's curves finite.
//
// Input: byte 0 picks the page (bits 0-2), the bass-mode slot (bit 3) and the
// subwoofer auto control (bit 4); byte 1 the effects EQ group (mod 3); the
// rest is the text.

#include "curves/FilterImport.h"
#include "curves/PageCurves.h"
#include "model/FilterText.h"
#include "model/ParamModel.h"
#include "model/RecordRules.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

namespace {

void Check(bool ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "filter import: %s\n", what);
        abort();
    }
}

constexpr int kEqGroups = 3;
constexpr int kPageWidth = 1006;

// Formatting rounds (Fc shortest, gain to 0.1 dB, Q to three decimals), so a
// list and its text need not be equal, but the text must read back to a list
// that writes the very same text.
void CheckTextRoundTrip(const FilterText::FilterList &list) {
    const QString text = FilterText::Write(list.Filters);
    const FilterText::ReadResult again = FilterText::Read(text.toUtf8());
    Check(again.ok(), "the written text of a list cannot be read back");
    Check(again.List->Filters.size() == list.Filters.size(), "filters lost in the written text");
    Check(FilterText::Write(again.List->Filters) == text, "written text does not read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) return 0;
    const int page = data[0] & 0x07;
    const uint8_t slot = (data[0] >> 3) & 1;
    const uint8_t autoControl = (data[0] >> 4) & 1;
    const int group = data[1] % kEqGroups;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    auto model = std::make_unique<ParamModel>();
    model->BuildDefaults();
    model->SetBassMode(slot);
    model->SetBassAutoControl(autoControl);

    const FilterImport::TextImport imported = FilterImport::FromText(*model, page, group, bytes);
    const FilterText::ReadResult read = FilterText::Read(bytes);
    Check(read.ok() == imported.ok(), "import and reader disagree about the text");
    if (!imported.ok()) {
        Check(!imported.Error.isEmpty() && imported.Result.Writes.empty(),
              "a refused text has no reason or still writes");
        return 0;
    }
    CheckTextRoundTrip(*read.List);

    // Nothing dropped silently: each filter line is set or left out.
    const FilterImportResult &result = imported.Result;
    std::set<int> answered;
    for (const FilterImportEntry &e : result.Fitted) answered.insert(e.Line);
    for (const FilterImportSkip &s : result.LeftOut) {
        Check(!s.Reason.isEmpty(), "left out without a reason");
        answered.insert(s.Line);
    }
    for (const FilterText::FilterLine &f : read.List->Filters) {
        // A second high-pass or low-pass line is left out with its own line;
        // the first is answered by the fitted entry of its line.
        Check(answered.count(f.Line) == 1, "a filter line is neither set nor left out");
    }
    (void)result.Summary();

    for (const ParamWrite &w : result.Writes) {
        Check(w.Addr >= 0 && w.Addr < kAddrCount, "write outside the store");
        model->StoreWrite(w.Addr, w.Field, w.Value);
        const ParamTable &store = model->ParamStore();
        const bool band = store[0][w.Addr].ItemKind == 1;
        Check(!RecordRules::ValueFault(store[slot][w.Addr], band),
              "the import wrote a record the rules refuse");
    }

    PageCurves curves(*model);
    curves.Resize(kPageWidth);
    curves.DrawPageWave(page, group, true);
    for (float v : curves.TotalCurve()) Check(std::isfinite(v), "curve not finite after import");
    return 0;
}
