#pragma once

#include <QVariantMap>

// The design-time properties of a slider, as a host window stores them with
// its layout. Missing or unreadable entries take the defaults below.
struct SliderDesign {
    int ScrollBarType = 0;
    int ValueType = 0;
    int MaxValue = 80;
    bool Enabled = true;
    bool TVisible = true;
    int LabelID = 105;
    int EQNormalStyle = 0;
    int HScrollSize = 0;
    int QType = 0;
    int Freq = -1; // -1: the index of 100 Hz
    int q = 70;
    int sQ = 60;
    int MuteRAMindex = 0;

    // Reads the entries under their stored names ("ScrollBarType", …, "Q", "sQ").
    static SliderDesign FromMap(const QVariantMap &map);
    QVariantMap ToMap() const;
};
