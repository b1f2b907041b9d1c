#pragma once

#include "curves/PagePoints.h"
#include "model/CurvePointKind.h"

#include <utility>
#include <vector>

class ParamModel;
class CurveHost;

// Builds the point list of the page on show from the store, and labels the
// console's sliders with the points they show. Bands come first in address
// order, then high-pass, then low-pass filters. A filter is either a lone
// cut-off item or a type item followed by its cut-off item.
class PagePointBuilder {
public:
    PagePointBuilder(const ParamModel &model, CurveHost &host);

    PagePoints Build();

    // The address range [first, last] whose points the page shows; on the
    // effects page only the EQ group on show. Empty (first > last) for an
    // unknown page.
    static std::pair<int, int> PointRange(const ParamModel &model, int page, int effectEqGroup);

    // A stored cut-off index as drawn: the two ends 0 and 362 mean "off" and
    // stay; anything else is kept inside the slider's default range.
    static int CutOffIndex(int stored);

private:
    void AddBands(int first, int last);
    void AddFilters(int first, int last, int itemKind, CurvePointKind pointKind);
    CurvePoint *NextPoint();
    int Bind(CurvePoint &point, int addr);
    int ReadSlot() const;

    const ParamModel &model_;
    CurveHost &host_;
    PagePoints out_;
    std::vector<int> firstSlider_; // per address: first slider bound to it, or -1
};
