#pragma once

#include <QVariantMap>

// The design-time properties of a slider, as a host window stores them with
// its layout. Missing or unreadable entries take the defaults below.
struct SliderDesign {
    // Layout and skin variant 0 ... 8: 0 and 8 faders, 1 the equaliser band
    // strip, 2, 3, 4, 6 and 7 horizontal sliders, 5 the rotary knob.
    int ScrollBarType = 0;
    // Value mapping and display rule 0 ... 17 (SliderValueMap).
    int ValueType = 0;
    // Largest position; types 0, 1 and 8 force their own.
    int MaxValue = 80;
    // Takes input (the widget's enabled state).
    bool Enabled = true;
    // false: no input, nothing of its own drawn, a red background.
    bool TVisible = true;
    // Band strip: the skin id of its label cap (skin::LabelMusicL by default).
    int LabelID = 105;
    // Band strip: layout variant 0 or 1 (1 is the taller strip).
    int EQNormalStyle = 0;
    // 3: the slider has a mute button and its value carries the mute flag.
    int HScrollSize = 0;
    // Band strip: shape 0 peaking, 1 low shelf, 2 high shelf.
    int QType = 0;
    // Band strip: FreqTable index; -1 means the index of 100 Hz.
    int Freq = -1;
    // Band strip: QTable index of the peaking Q.
    int q = 70;
    // Band strip: QTable index of the shelf slope.
    int sQ = 60;
    // Address of a mute parameter whose state colours the slider; 0 none.
    int MuteRAMindex = 0;

    // Reads the entries under their stored names ("ScrollBarType", …, "Q", "sQ").
    static SliderDesign FromMap(const QVariantMap &map);
    QVariantMap ToMap() const;
};
