#pragma once

#include "curves/FilterCascade.h"
#include "model/Conversions.h"

#include <QString>

#include <vector>

class ParamModel;

// The bands and the high-pass and low-pass filters of one page (on the
// effects page: of one EQ group) as a filter list sees them: which addresses
// hold them, which type codes a filter's selector offers, and the cut-off
// range its slider allows. Built from the store's layout (slot 0), the same
// way the plot finds its points.
struct PassFilterSlot {
    bool Present = false;
    FilterSide Side = FilterSide::HighPass;
    int TypeAddr = -1; // -1: a lone cut-off item whose type is fixed
    int CutAddr = -1;
    int FixedCode = 0;                   // the type a lone cut-off item is drawn with
    std::vector<int> Codes;              // codes the selector offers; empty for a lone item
    Conversions::FreqIndexRange Range{}; // the cut-off slider's indexes

    // The index that switches the filter off, or -1 when its slider cannot
    // reach one.
    int OffIndex() const;
};

class PageFilterLayout {
public:
    static PageFilterLayout Of(const ParamModel &model, int page, int effectEqGroup);

    int Page = 0;
    int Group = 0;
    // The page's bands follow the subwoofer auto control: the console greys
    // them and takes no edits.
    bool Locked = false;
    std::vector<int> Bands; // band addresses in order
    PassFilterSlot HighPass;
    PassFilterSlot LowPass;

    // The Q of each second-order section a filter text line lists for a type
    // code: the sections the plot draws, except that "ButterWorth 24dB" of
    // the output pages' selector is written as the two sections of a true
    // fourth-order Butterworth filter, so that it stays apart from
    // "LinkWitz 24dB". Empty for a code that draws nothing.
    static std::vector<double> SectionQs(FilterSide side, int code, int page);

    // The text of a type code as the selector shows it.
    static QString TypeName(FilterSide side, int code, int page);
};
