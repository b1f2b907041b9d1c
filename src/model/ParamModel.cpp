#include "model/ParamModel.h"

#include <algorithm>
#include <stdexcept>

namespace {

void CheckAddr(int addr) {
    if (addr < 0 || addr >= kAddrCount) throw std::out_of_range("parameter address out of range");
}

void CheckSlot(int slot) {
    if (slot < 0 || slot >= kSlotCount) throw std::out_of_range("parameter slot out of range");
}

} // namespace

ParamModel::ParamModel()
    : store_(std::make_unique<ParamTable>()), buffer_(std::make_unique<ParamTable>()) {}

ParamItem &ParamModel::Item(int slot, int addr) {
    CheckSlot(slot);
    CheckAddr(addr);
    return (*store_)[slot][addr];
}

const ParamItem &ParamModel::Item(int slot, int addr) const {
    CheckSlot(slot);
    CheckAddr(addr);
    return (*store_)[slot][addr];
}

int ParamModel::EditSlot(int addr) const {
    return addr < kGlobalAddr ? BassMode : 0;
}

void ParamModel::StoreWrite(int addr, ParamField field, int32_t value) {
    CheckAddr(addr);
    if (BassMode > 1) throw std::logic_error("BassMode must be 0 or 1 while editing");
    ParamTable &t = ParamStore();
    // Decided before the write, so that writing PerBassMode itself cannot
    // change where the value goes.
    const bool shared = addr < kGlobalAddr && t[0][addr].PerBassMode == 0;
    SetField(t[EditSlot(addr)][addr], field, value);
    if (shared) SetField(t[1 - BassMode][addr], field, value);
}

void ParamModel::MirrorShared(ParamTable &table) {
    for (int a = 0; a < kAddrCount; ++a)
        if (table[0][a].PerBassMode == 0) table[1][a] = table[0][a];
}

void ParamModel::CopyStoreToBuffer() {
    ParamTable &b = ModeBuffer();
    const ParamTable &s = ParamStore();
    b[0] = s[0];
    b[1] = s[1];
}

void ParamModel::BassStateFromStore() {
    const ParamTable &t = ParamStore();
    BassMode = t[0][kBassModeAddr].Value != 0 ? 1 : 0;
    BassAutoControl = t[0][kBassAutoControlAddr].Value != 0 ? 1 : 0;
}

int ParamModel::BypassAddr(int page, int effectEqGroup) {
    if (page == 3) {
        if (effectEqGroup == 0) return 2599;
        if (effectEqGroup == 1) return 2600;
        return 2585;
    }
    return 2582 + page;
}

int32_t ParamModel::GetField(const ParamItem &item, ParamField field) {
    switch (field) {
    case ParamField::ItemKind:
        return item.ItemKind;
    case ParamField::Value:
        return item.Value;
    case ParamField::QType:
        return item.QType;
    case ParamField::Freq:
        return item.Freq;
    case ParamField::Gain:
        return item.Gain;
    case ParamField::Q:
        return item.Q;
    case ParamField::SQ:
        return item.SQ;
    case ParamField::InUse:
        return item.InUse;
    case ParamField::PerBassMode:
        return item.PerBassMode;
    case ParamField::EQdisabled:
        return item.EQdisabled;
    }
    return 0;
}

void ParamModel::SetField(ParamItem &item, ParamField field, int32_t value) {
    switch (field) {
    case ParamField::ItemKind:
        item.ItemKind = static_cast<uint8_t>(value);
        break;
    case ParamField::Value:
        item.Value = value;
        break;
    case ParamField::QType:
        item.QType = static_cast<uint8_t>(value);
        break;
    case ParamField::Freq:
        item.Freq = value;
        break;
    case ParamField::Gain:
        item.Gain = value;
        break;
    case ParamField::Q:
        item.Q = value;
        break;
    case ParamField::SQ:
        item.SQ = value;
        break;
    case ParamField::InUse:
        item.InUse = static_cast<int16_t>(value);
        break;
    case ParamField::PerBassMode:
        item.PerBassMode = static_cast<int16_t>(value);
        break;
    case ParamField::EQdisabled:
        item.EQdisabled = static_cast<int16_t>(value);
        break;
    }
}

// BuildDefaults lives in ParamDefaults.cpp beside the value tables it needs.

namespace {

void CheckBassMode(uint8_t bassMode) {
    if (bassMode > 1) throw std::logic_error("BassMode must be 0 or 1");
}

bool SameBand(const ParamItem &live, const UndoFields &rec) {
    return live.QType == rec.QType && live.Freq == rec.Freq && live.Gain == rec.Gain &&
           live.Q == rec.Q && live.SQ == rec.SQ && live.EQdisabled == rec.EQdisabled;
}

void SetBand(ParamItem &item, const UndoFields &rec) {
    item.QType = rec.QType;
    item.Freq = rec.Freq;
    item.Gain = rec.Gain;
    item.Q = rec.Q;
    item.SQ = rec.SQ;
    item.EQdisabled = rec.EQdisabled;
}

} // namespace

void ParamModel::RecordUndoImage(UndoImage &image) const {
    CheckBassMode(BassMode);
    const auto &slot = (*store_)[BassMode];
    for (int a = 0; a < kGlobalAddr; ++a) image[a] = UndoFields::Of(slot[a]);
}

bool ParamModel::UndoRestore(const UndoImage &image,
                             const std::function<bool(int addr)> &afterChange) {
    CheckBassMode(BassMode);
    ParamTable &t = ParamStore();
    auto &live = t[BassMode];
    auto &other = t[1 - BassMode];
    for (int a = 0; a < kGlobalAddr; ++a) {
        ParamItem &item = live[a];
        if (item.InUse != -1) continue;
        const UndoFields &rec = image[a];
        const bool shared = t[0][a].PerBassMode == 0;
        if (item.ItemKind == 1) {
            if (SameBand(item, rec)) continue;
            SetBand(item, rec);
            if (shared) SetBand(other[a], rec);
        } else {
            if (item.Value == rec.Value) continue;
            item.Value = rec.Value;
            if (shared) other[a].Value = rec.Value;
        }
        if (afterChange && !afterChange(a)) return false;
    }
    return true;
}

int ParamModel::CopyKindItems(int sourceKind, int destKind) {
    if (sourceKind < 0 || sourceKind >= kMenuKinds || destKind < 0 || destKind >= kMenuKinds)
        throw std::out_of_range("menu kind out of range");
    const int s0 = MenuStart[sourceKind];
    const int d0 = MenuStart[destKind];
    const int count = std::min(MenuEnd[sourceKind] - s0, MenuEnd[destKind] - d0) + 1;
    if (count <= 0) return 0;
    CheckAddr(s0);
    CheckAddr(d0);
    CheckAddr(s0 + count - 1);
    CheckAddr(d0 + count - 1);
    ParamTable &t = ParamStore();
    for (int m = 0; m < count; ++m) {
        const int s = s0 + m;
        const int d = d0 + m;
        t[0][d] = t[0][s];
        t[1][s] = t[0][s];
        t[1][d] = t[0][d];
    }
    return count;
}

void ParamModel::CopyBassModeSlot(int source, int dest) {
    if (source < 0 || source > 1 || dest < 0 || dest > 1 || source == dest)
        throw std::out_of_range("bass-mode slots must be 0 and 1");
    ParamTable &t = ParamStore();
    std::copy_n(t[source].begin(), kGlobalAddr, t[dest].begin());
}
