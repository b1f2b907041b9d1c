#pragma once

#include "model/ParamItem.h"

#include <array>
#include <cstdint>

// What the undo history keeps of one address: the seven fields that hold a
// parameter's state. The layout fields (ItemKind, InUse, PerBassMode) are
// not kept; a restore takes them from the live store.
struct UndoFields {
    int32_t Value = 0;
    int32_t Freq = 0;
    int32_t Gain = 0;
    int32_t Q = 0;
    int32_t SQ = 0;
    int16_t EQdisabled = 0;
    uint8_t QType = 0;

    bool operator==(const UndoFields &) const = default;

    static UndoFields Of(const ParamItem &item) {
        return {item.Value, item.Freq, item.Gain, item.Q, item.SQ, item.EQdisabled, item.QType};
    }
};

// One image of the per-bass-mode addresses 0 ... 2047 of one slot. Global
// addresses (2048 and above) are never recorded, so undo cannot touch them.
using UndoImage = std::array<UndoFields, kGlobalAddr>;
