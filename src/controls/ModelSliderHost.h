/*
 * Adapts a ParamModel to the SliderHost interface, only reading the model through a reference.
 */
#pragma once

#include "controls/SliderHost.h"

class ParamModel;

// SliderHost over the console's ParamModel.
class ModelSliderHost final : public SliderHost {
public:
    explicit ModelSliderHost(const ParamModel &model) : model_(model) {}

    bool BassAutoControlOn() const override;
    bool DancingSlot() const override;
    int16_t PerBassMode(int addr) const override;
    bool MuteOn(int addr) const override;

private:
    // Not owned, so the model must outlive this host.
    const ParamModel &model_;
};
