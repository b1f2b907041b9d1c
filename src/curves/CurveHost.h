#pragma once

struct CurvePoint;

// What the curve computation needs from the console window: the page on
// show and the slider array that band and filter points are bound to.
// Sliders are addressed by their index in the console's slider array.
class CurveHost {
public:
    virtual ~CurveHost() = default;

    virtual int CurrentPage() const = 0;
    virtual int EffectEqGroup() const = 0;

    virtual int SliderCount() const = 0;
    virtual int SliderAddr(int slider) const = 0;
    // A slider's EQindex label as a point number; -1 for the empty label.
    virtual int SliderEQindex(int slider) const = 0;
    virtual void SetSliderEQindex(int slider, int point) = 0;
    // Pushes a band point's Freq, Q, SQ, QType, BandOff and gain into its strip.
    virtual void ShowBandOnSlider(int slider, const CurvePoint &point) = 0;
    virtual void SetSliderValue(int slider, int value) = 0;
    // The highlighted thumb of the selected point's slider.
    virtual void SetSliderForceShowFocus(int slider, bool focus) = 0;
};
