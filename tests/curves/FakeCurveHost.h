/*
 * Implements PlotHost over a plain vector of Slider records, so a test can read back exactly what
 * the curve code pushed into each slider. Every per-slider override indexes the vector with at(),
 * so a bad slider index throws std::out_of_range. Counters record how often focus and undo were
 * requested.
 */
#pragma once

#include "curves/CurvePoint.h"
#include "curves/PlotHost.h"

#include <cstddef>
#include <vector>

// A console stand-in: a slider array with addresses, point labels, the
// values pushed into them and their highlight, and the undo gesture calls.
class FakeCurveHost : public PlotHost {
public:
    struct Slider {
        // -1 until AddSlider sets it, so no real address matches a fresh record.
        int addr = -1;
        // -1 means no point label. SetSliderEQindex overwrites it, including back to -1.
        int point = -1;
        bool focus = false;
        int focusCalls = 0;
        // Sentinel that shows SetSliderValue was never called on this slider.
        int value = -12345;
        bool hasBand = false;
        CurvePoint band;
    };

    int page = 0;
    int group = 0;
    int undoNotes = 0;
    std::vector<Slider> sliders;

    // Returns the new slider's index. Duplicate addresses are allowed, and SliderOf finds only the
    // first of them.
    int AddSlider(int addr) {
        sliders.push_back({});
        sliders.back().addr = addr;
        return static_cast<int>(sliders.size()) - 1;
    }
    // One slider per address in [first, last].
    void AddSliders(int first, int last) {
        for (int a = first; a <= last; ++a) AddSlider(a);
    }
    // Linear scan that returns the first slider with this address, or -1 when none has it.
    int SliderOf(int addr) const {
        for (size_t i = 0; i < sliders.size(); ++i)
            if (sliders[i].addr == addr) return static_cast<int>(i);
        return -1;
    }

    int CurrentPage() const override { return page; }
    int EffectEqGroup() const override { return group; }
    int SliderCount() const override { return static_cast<int>(sliders.size()); }
    int SliderAddr(int s) const override { return sliders.at(s).addr; }
    int SliderEQindex(int s) const override { return sliders.at(s).point; }
    void SetSliderEQindex(int s, int point) override { sliders.at(s).point = point; }
    void ShowBandOnSlider(int s, const CurvePoint &p) override {
        sliders.at(s).band = p;
        sliders.at(s).hasBand = true;
    }
    void SetSliderValue(int s, int value) override { sliders.at(s).value = value; }
    void SetSliderForceShowFocus(int s, bool focus) override {
        sliders.at(s).focus = focus;
        ++sliders.at(s).focusCalls;
    }
    void UndoNoteEdit() override { ++undoNotes; }
};
