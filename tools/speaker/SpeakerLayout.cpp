/*
 * Builds, from the model's default parameter table, each menu kind's address range and the byte
 * offset and width of every address inside that kind's block. Lookups by address are then answered
 * from this table.
 */
#include "SpeakerLayout.h"

#include "link/WireFormat.h"
#include "model/ParamModel.h"

SpeakerLayout::SpeakerLayout(const ParamModel &defaults) : places_(kAddrCount) {
    const ParamTable &store = defaults.ParamStore();
    for (int kind = 0; kind < kKinds; ++kind) {
        first_[kind] = defaults.MenuStart[kind];
        last_[kind] = defaults.MenuEnd[kind];
        int offset = 0;
        for (int a = first_[kind]; a <= last_[kind]; ++a) {
            // Global kinds travel as plain values whatever the item.
            const bool band = kind < 8 && store[0][a].ItemKind == 1;
            const int width = int(band ? kBandWireLength : kPlainWireLength);
            places_[a] = {kind, offset, width, store[0][a].PerBassMode == 0};
            // Offsets accumulate in address order, so an item's offset is the sum of the widths
            // before it in its kind; the final sum is the block size.
            offset += width;
        }
        bytes_[kind] = offset;
    }
}

std::optional<SpeakerLayout::Place> SpeakerLayout::PlaceOf(int addr) const {
    // An address no kind's range reached keeps the default Place, whose width is 0, so it counts
    // as unknown.
    if (addr < 0 || addr >= int(places_.size()) || places_[addr].width == 0) return std::nullopt;
    return places_[addr];
}
