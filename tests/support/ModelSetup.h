#pragma once

#include "model/ParamModel.h"

#include <functional>
#include <memory>

// Test set-ups that need states no edit produces (one slot of a shared
// address, a layout field, a table built by hand, a broken layout). They
// write through the model's bulk operations, so listeners hear of them as of
// any other change.
namespace model_setup {

// Sets one field of one slot exactly as given, past the mirror rule.
inline void Poke(ParamModel &m, ParamTableId table, int slot, int addr, ParamField field,
                 int32_t value) {
    ParamItem item = m.Table(table).at(slot).at(addr);
    ParamModel::SetField(item, field, value);
    m.ReplaceItems(table, slot, addr, {&item, 1});
}

inline void PokeStore(ParamModel &m, int slot, int addr, ParamField field, int32_t value) {
    Poke(m, ParamTableId::Store, slot, addr, field, value);
}

inline void PokeBuffer(ParamModel &m, int slot, int addr, ParamField field, int32_t value) {
    Poke(m, ParamTableId::Buffer, slot, addr, field, value);
}

// Edits a copy of a whole table and loads it back as one change.
inline void EditTable(ParamModel &m, ParamTableId table,
                      const std::function<void(ParamTable &)> &edit) {
    auto copy = std::make_unique<ParamTable>(m.Table(table));
    edit(*copy);
    m.LoadTable(table, *copy);
}

// Sets the band fields of a record in a table built by hand.
inline void SetBand(ParamItem &item, uint8_t qType, int32_t freq, int32_t gain, int32_t q,
                    int32_t sq, bool off) {
    item.QType = qType;
    item.Freq = freq;
    item.Gain = gain;
    item.Q = q;
    item.SQ = sq;
    item.EQdisabled = off ? -1 : 0;
}

} // namespace model_setup
