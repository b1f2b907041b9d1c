#pragma once

#include <QString>

class ParamModel;

namespace FilterExport {

// The page's bands and its high-pass and low-pass filter, in the model's
// edit slot (BassMode), as filter text (see model/FilterText.h): a comment
// naming the page, then one "Filter N:" line per band in page order
// (switched-off bands as OFF, shelves with their slope S) and one line per
// second-order section of each filter (PageFilterLayout::SectionQs), a
// filter at its off position as OFF. Importing the text into the same page
// sets every band and filter as it was; the slope field a band's shape does
// not use (Q of a shelf, S of a peaking band) is not part of the text.
QString PageText(const ParamModel &model, int page, int effectEqGroup);

} // namespace FilterExport
