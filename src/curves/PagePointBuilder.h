#pragma once

#include "curves/PagePoints.h"
#include "model/CurvePointKind.h"

#include <utility>

class ParamModel;

// Builds the point list of a page from the store. Bands come first in
// address order, then high-pass, then low-pass filters. A filter is either a
// lone cut-off item or a type item followed by its cut-off item.
class PagePointBuilder {
public:
    explicit PagePointBuilder(const ParamModel &model);

    // page: a menu kind (0 ... 10; anything else gives no points);
    // effectEqGroup: the effects page's EQ group on show (0 ... 2).
    PagePoints Build(int page, int effectEqGroup);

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
    int ReadSlot() const;

    const ParamModel &model_;
    PagePoints out_;
};
