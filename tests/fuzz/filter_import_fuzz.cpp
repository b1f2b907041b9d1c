// Any bytes as a filter text imported onto a page: the text is read or
// refused with a reason, every filter of an imported list is either set or
// left out with a reason, what the import writes keeps every record inside
// the record rules and the page's curves finite, and the page's own text
// then imports onto it without a change.
//
// Input: byte 0 picks the page (bits 0-2), the bass-mode slot (bit 3) and the
// subwoofer auto control (bit 4); byte 1 the effects EQ group (mod 3); the
// rest is the text.

#include "curves/FilterExport.h"
#include "curves/FilterImport.h"
#include "curves/PageCurves.h"
#include "model/Conversions.h"
#include "model/FilterText.h"
#include "model/ParamModel.h"
#include "model/RecordRules.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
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

// The page's own filters as text, imported onto the same page, set every
// band and filter as it was: nothing to write, except a gain beyond what the
// controls can set (the defaults hold such gains), which the import brings
// to the controls' limit and reports as a deviation.
void CheckExportImportsAsIs(const ParamModel &model, int page, int group) {
    const QString text = FilterExport::PageText(model, page, group);
    const FilterImport::TextImport again =
        FilterImport::FromText(model, page, group, text.toUtf8());
    Check(again.ok(), "the page's exported text cannot be read back");
    for (const ParamWrite &w : again.Result.Writes) {
        const int32_t was =
            ParamModel::GetField(model.ParamStore()[model.BassMode][w.Addr], w.Field);
        const bool gainToLimit =
            w.Field == ParamField::Gain && w.Value == Conversions::ClampGain(was) && w.Value != was;
        if (!gainToLimit)
            fprintf(stderr, "re-import writes addr %d field %d value %d (was %d)\n", w.Addr,
                    int(w.Field), w.Value, was);
        Check(gainToLimit, "the page's exported text does not import as it is");
    }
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
    // Nothing dropped silently: each filter line is set or left out.
    const FilterImportResult &result = imported.Result;
    std::set<int> answered;
    for (const FilterImportEntry &e : result.Fitted) answered.insert(e.Line);
    for (const FilterImportSkip &s : result.LeftOut) {
        Check(!s.Reason.isEmpty(), "left out without a reason");
        answered.insert(s.Line);
    }
    // The lines of a high-pass or low-pass filter are its sections, answered
    // together under the first of them.
    std::map<FilterText::FilterType, int> firstPassLine;
    for (const FilterText::FilterLine &f : read.List->Filters) {
        int line = f.Line;
        if (f.Type == FilterText::FilterType::HighPass || f.Type == FilterText::FilterType::LowPass)
            line = firstPassLine.emplace(f.Type, f.Line).first->second;
        if (answered.count(line) == 0 && answered.count(f.Line) == 0)
            fprintf(stderr, "line %d: %s\n%s", f.Line, qPrintable(FilterText::FormatBody(f)),
                    qPrintable(result.Summary()));
        Check(answered.count(line) == 1 || answered.count(f.Line) == 1,
              "a filter line is neither set nor left out");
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
    CheckExportImportsAsIs(*model, page, group);
    return 0;
}
