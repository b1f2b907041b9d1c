#pragma once

// Which fill the plot shows and how strongly, and the size of the selected
// marker: the animated part of one drawing of the plot.
enum class FadePhase {
    SelectedCurve, // the selected point's area fades out after an edit
    CombinedCurve, // then the combined curve's area fades in
};

struct PlotLook {
    static constexpr int kMaxFadeLevel = 5;

    FadePhase Phase = FadePhase::CombinedCurve;
    int FadeLevel = kMaxFadeLevel;
    bool PulsePhase = false; // the selected marker at its large size

    // How the plot rests once the fade after an edit has run its course.
    static PlotLook AtRest() { return {}; }
};
