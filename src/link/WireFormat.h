#pragma once

#include "model/ParamItem.h"
#include "model/PasswordDigits.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Byte-level rules shared by request frames, replies and the link search.

constexpr uint8_t kFrameStart = 0xFE;   // begins every frame
constexpr uint8_t kSyncWord = 0xFF;     // sent alone to resynchronise the speaker
constexpr uint8_t kDeviceSignal = 0xFD; // single-byte signal from the speaker
constexpr uint8_t kFiller = 0x23;       // unused header and payload positions

// A raw byte (header, length, QType, SQ, password digit) that the speaker
// would take for a signal, a frame start or the sync word.
constexpr bool IsReservedByte(int64_t v) {
    return v >= kDeviceSignal && v <= 0xFF;
}

// The length travels raw in byte 5, so it has to stay below the signal bytes.
constexpr std::size_t kMaxFrameLength = 252;
constexpr std::size_t kFrameHeaderLength = 6;
constexpr int32_t kMaxPairValue = 62499;       // largest value a value pair can carry
constexpr int32_t kDisabledFreqOffset = 30000; // added to Freq of a switched-off band
constexpr int kDancingModeOffset = 11;         // block transfers: dancing slot of mode m is m + 11
constexpr std::size_t kBandWireLength = 8;     // QType, SQ, Freq pair, Gain pair, Q pair
constexpr std::size_t kPlainWireLength = 2;    // Value pair

constexpr std::array<uint8_t, 8> kSearchToken = {'A', 'G', 'N', '_', 'D', 'E', 'Y', 'A'};
constexpr std::size_t kSearchFrameLength = 15;

// Low 8 bits of the byte sum; 253, 254 and 255 become 0 so that a checksum can
// never be taken for a signal, a frame start or the sync word.
uint8_t FrameChecksum(std::span<const uint8_t> bytes);

// The fixed search request: FE FA 23 23 23 0F, the search token, checksum.
std::array<uint8_t, kSearchFrameLength> SearchFrameBytes();

// True when v fits a value pair (0 ... 62 499).
constexpr bool FitsValuePair(int64_t v) {
    return v >= 0 && v <= kMaxPairValue;
}

// Appends v as (v div 250, v mod 250). v must fit a value pair.
void AppendValuePair(std::vector<uint8_t> &out, int32_t v);

// first * 250 + second.
constexpr int32_t DecodeValuePair(uint8_t first, uint8_t second) {
    return first * 250 + second;
}

// The value pair at offset of bytes, or nothing when it runs past the end.
std::optional<int32_t> DecodeValuePairAt(std::span<const uint8_t> bytes, std::size_t offset);

// The Freq pair of a band as it travels: Freq, plus 30 000 when the band is off.
constexpr int64_t BandFreqOnWire(const ParamItem &item) {
    return int64_t{item.Freq} + (item.EQdisabled != 0 ? kDisabledFreqOffset : 0);
}

// Stores the 8 wire bytes of a band (as in block replies and WriteStoredBlock)
// into item: QType, SQ, Freq with the switched-off flag taken from the
// +30 000 offset, Gain and Q. Other fields stay as they are.
void DecodeBandInto(std::span<const uint8_t, kBandWireLength> bytes, ParamItem &item);
