#pragma once

#include <array>
#include <cstdint>

// One parameter record, per address and slot. Field order is the order in
// which mode files hold it (see library/ModeFile).
struct ParamItem {
    uint8_t ItemKind = 0; // 0 plain, 1 EQ band, 2 high-pass item, 3 low-pass item
    int32_t Value = 0;
    uint8_t QType = 0;       // bands: 0 peaking, 1/2 shelving
    int32_t Freq = 0;        // bands: FreqTable index
    int32_t Gain = 0;        // bands: dB x 10 + 250
    int32_t Q = 0;           // bands: QTable index (peaking Q)
    int32_t SQ = 0;          // bands: QTable index (shelf slope)
    int16_t InUse = 0;       // -1 holds a parameter
    int16_t PerBassMode = 0; // -1 singing and dancing copies may differ
    int16_t EQdisabled = 0;  // -1 band switched off

    bool operator==(const ParamItem &) const = default;
};

// Selects one field of a ParamItem for the write rule and undo.
enum class ParamField { ItemKind, Value, QType, Freq, Gain, Q, SQ, InUse, PerBassMode, EQdisabled };

constexpr int kSlotCount = 3;    // 0 singing, 1 dancing, 2 defaults
constexpr int kAddrCount = 3000; // Addr = menu kind * 256 + menu address
constexpr int kMenuKinds = 11;
constexpr int kMenuAddrsPerKind = 256; // Addr = kind * kMenuAddrsPerKind + menu address
constexpr int kGlobalAddr = 2048;      // kinds 8..10 live in slot 0 only

// [slot][Addr]; both the live store and the transfer image have this shape.
using ParamTable = std::array<std::array<ParamItem, kAddrCount>, kSlotCount>;
