#pragma once

#include "model/FilterText.h"
#include "model/ParamWrite.h"

#include <QString>
#include <QStringList>

#include <vector>

class ParamModel;

// Fits a filter list to one page: its bands in order (peaking as QType 0
// with Q, shelves as QType 1/2 with the slope as SQ, OFF lines as switched-off
// bands) and its high-pass and low-pass filter (the nearest type the page's
// selector offers and the nearest cut-off its slider allows). Every value is
// put on the speaker's grids: frequencies to the nearest FreqTable entry,
// Q and S to the nearest QTable entry within their clamps, gains to 0.1 dB
// within -24 ... +12 dB. Nearest is by ratio (equal steps on a log scale).
// When the list has bands, the page's bands it does not fill are set to
// 0 dB. What cannot be placed is left out with its reason; nothing is ever
// dropped silently. A page the subwoofer auto control holds (the console
// greys it) takes nothing: every filter is left out with that reason.
//
// The console applies Writes through its edit path as one undo step; the
// command-line tool with ParamModel::StoreWrite. Both read the result's
// Summary().
struct FilterImportEntry {
    int Line = 0;      // line of the filter text; 0 for notes not tied to a line
    QString Target;    // "EQ3", "高通滤波器"
    QString Asked;     // as the text asks it
    QString Set;       // as it is set
    QString Deviation; // "Fc +1.0%, Q -0.7%"; empty when set exactly as asked
};

struct FilterImportSkip {
    int Line = 0;
    QString Asked;
    QString Reason;
};

struct FilterImportResult {
    std::vector<ParamWrite> Writes; // only fields that change, in the edit slot
    std::vector<FilterImportEntry> Fitted;
    std::vector<FilterImportSkip> LeftOut;
    QStringList Notes; // bands set to 0 dB and the like
    QString Where;     // "话筒1/2 (唱歌)"

    bool Partial() const { return !LeftOut.empty(); }
    // Every filter as asked and as set with its deviation, then what was
    // left out and why, one item per line.
    QString Summary() const;
};

namespace FilterImport {

// Fits a list read from a filter text to the page in the model's edit slot
// (BassMode). Reads the model only.
FilterImportResult Fit(const ParamModel &model, int page, int effectEqGroup,
                       const FilterText::FilterList &list);

// The outcome of importing a file's bytes: Error is set (and nothing else)
// when the text cannot be read.
struct TextImport {
    QString Error; // "第 3 行: ..."; empty when the text was read
    FilterImportResult Result;
    bool ok() const { return Error.isEmpty(); }
};

// Read + Fit in one step, for the console's menu entry.
TextImport FromText(const ParamModel &model, int page, int effectEqGroup, const QByteArray &bytes);

} // namespace FilterImport
