#pragma once

#include <cstdint>

// What a slider needs to know about the console's parameter state: whether
// its parameter is greyed out by the subwoofer auto control, which bass-mode
// slot is being edited and the state of a mute switch. Hosts hand one object
// to every slider; a slider without a host is never greyed.
class SliderHost {
public:
    virtual ~SliderHost() = default;

    // True while the subwoofer auto control is on.
    virtual bool BassAutoControlOn() const = 0;

    // True while the dancing slot (bass mode 1) is edited.
    virtual bool DancingSlot() const = 0;

    // PerBassMode flag of addr in store slot 0; 0 for addresses outside the store.
    virtual int16_t PerBassMode(int addr) const = 0;

    // True when the mute switch at addr (store slot 0) is on; false for
    // addresses outside the store.
    virtual bool MuteOn(int addr) const = 0;
};
