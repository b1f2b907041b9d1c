#pragma once

#include <array>
#include <cstdint>
#include <vector>

// One set of settings as the speaker keeps it: the block of every menu kind in
// its wire form, for the singing program (kinds 0 ... 10, the global kinds
// 8 ... 10 only here) and the dancing program (kinds 0 ... 7).
struct SpeakerMode {
    std::array<std::vector<uint8_t>, 11> singing;
    std::array<std::vector<uint8_t>, 8> dancing;

    std::vector<uint8_t> &Block(int slot, int kind) {
        return slot == 0 ? singing.at(kind) : dancing.at(kind);
    }
    const std::vector<uint8_t> &Block(int slot, int kind) const {
        return slot == 0 ? singing.at(kind) : dancing.at(kind);
    }
    bool operator==(const SpeakerMode &) const = default;
};
