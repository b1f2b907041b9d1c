#pragma once

#include "curves/CurvePoint.h"
#include "curves/PointListener.h"
#include "model/UndoNotes.h"

#include <cstddef>
#include <vector>

// A console stand-in: a slider array with addresses, found by address as the
// console's binding table finds them (the first slider of an address shows
// its point), the point labels and values pushed into them, their
// highlight, and the undo notes.
class FakeConsole : public PointListener, public UndoNotes {
public:
    struct Slider {
        int addr = -1;
        int point = -1;
        bool focus = false;
        int focusCalls = 0;
        int value = -12345;
        bool hasBand = false;
        CurvePoint band;
    };

    int undoNotes = 0;
    int snapshots = 0;
    int unbound = 0;
    int valuesChanged = 0; // PointValuesChanged calls
    std::vector<Slider> sliders;

    int AddSlider(int addr) {
        sliders.push_back({});
        sliders.back().addr = addr;
        return static_cast<int>(sliders.size()) - 1;
    }
    // One slider per address in [first, last].
    void AddSliders(int first, int last) {
        for (int a = first; a <= last; ++a) AddSlider(a);
    }
    // The first slider of an address, or -1.
    int SliderOf(int addr) const {
        for (size_t i = 0; i < sliders.size(); ++i)
            if (sliders[i].addr == addr) return static_cast<int>(i);
        return -1;
    }

    void PointsUnbound() override {
        ++unbound;
        for (Slider &s : sliders) s.point = -1;
    }
    void PointBound(int point, int addr, const CurvePoint &values) override {
        const int s = SliderOf(addr);
        if (s < 0) return;
        sliders[s].point = point;
        Show(sliders[s], values);
    }
    void PointValuesChanged(int, int addr, const CurvePoint &values) override {
        ++valuesChanged;
        const int s = SliderOf(addr);
        if (s >= 0) Show(sliders[s], values);
    }
    void PointHighlighted(int, int addr, bool selected) override {
        const int s = SliderOf(addr);
        if (s < 0) return;
        sliders[s].focus = selected;
        ++sliders[s].focusCalls;
    }

    void UndoNoteEdit() override { ++undoNotes; }
    void UndoSnapshot() override { ++snapshots; }

private:
    // A band strip takes the band's fields; a cut-off slider the index.
    static void Show(Slider &s, const CurvePoint &values) {
        if (values.PointKind == CurvePointKind::Band) {
            s.band = values;
            s.hasBand = true;
        } else {
            s.value = values.Freq;
        }
    }
};
