/*
 * Counts the curve computation's calls to the plot for a page rebuild and for a point update, and
 * keeps the flag that each last call carried.
 */
#pragma once

#include "curves/CurveView.h"

// Counts what the curve computation tells the plot.
class FakeCurveView : public CurveView {
public:
    int rebuilt = 0;
    bool lastKeepTimersOff = false;
    int updated = 0;
    bool lastSelectionChanged = false;

    void PageCurvesRebuilt(bool keepTimersOff) override {
        ++rebuilt;
        lastKeepTimersOff = keepTimersOff;
    }
    void PointUpdated(bool selectionChanged) override {
        ++updated;
        lastSelectionChanged = selectionChanged;
    }
};
