#pragma once

#include "controls/SliderHost.h"

// Stands in for the console's parameter state so that sliders can be shown
// greyed, in the dancing slot or with their mute switch on. Every address
// has separate singing and dancing values.
class GalleryHost final : public SliderHost {
public:
    bool BassAutoControlOn() const override { return autoControl; }
    bool DancingSlot() const override { return dancing; }
    int16_t PerBassMode(int) const override { return -1; }
    bool MuteOn(int) const override { return muted; }

    bool autoControl = false;
    bool dancing = false;
    bool muted = false;
};
