/*
 * Answers the slider host's questions by reading the bound ParamModel: the two mode flags count as
 * on only at exactly 1, and per-address queries read row 0 of the parameter store.
 */
#include "controls/ModelSliderHost.h"

#include "model/ParamModel.h"

namespace {

// Guards each store read, so addresses outside 0 ... kAddrCount - 1 give 0 or false instead of
// indexing.
bool InStore(int addr) {
    return addr >= 0 && addr < kAddrCount;
}

} // namespace

bool ModelSliderHost::BassAutoControlOn() const {
    return model_.BassAutoControl == 1;
}

bool ModelSliderHost::DancingSlot() const {
    return model_.BassMode == 1;
}

int16_t ModelSliderHost::PerBassMode(int addr) const {
    return InStore(addr) ? model_.ParamStore()[0][addr].PerBassMode : int16_t(0);
}

bool ModelSliderHost::MuteOn(int addr) const {
    return InStore(addr) && model_.ParamStore()[0][addr].Value != 0;
}
