#pragma once

#include <array>
#include <optional>
#include <vector>

class ParamModel;

// Where each parameter sits in the blocks the speaker exchanges: the console's
// default layout (menu ranges, bands of 8 bytes, other items of 2, shared or
// per bass mode), taken from a model whose defaults have been built.
class SpeakerLayout {
public:
    static constexpr int kKinds = 11;

    struct Place {
        int kind = 0;
        int offset = 0;      // in the kind's block
        int width = 0;       // 8 for a band, else 2
        bool shared = false; // singing and dancing copies are the same parameter
    };

    explicit SpeakerLayout(const ParamModel &defaults);

    int First(int kind) const { return first_.at(kind); }
    int Last(int kind) const { return last_.at(kind); }
    int BlockBytes(int kind) const { return bytes_.at(kind); }
    // Nothing for an address outside every kind's range.
    std::optional<Place> PlaceOf(int addr) const;

private:
    std::array<int, kKinds> first_{};
    std::array<int, kKinds> last_{};
    std::array<int, kKinds> bytes_{};
    std::vector<Place> places_; // by Addr; width 0 outside the ranges
};
