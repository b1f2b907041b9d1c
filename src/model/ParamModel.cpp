/*
 * Holds the live parameter store and a second table of the same shape, the buffer, and keeps every
 * change going through listeners. Single-field edits go through StoreWrite, which writes the
 * current bass mode's slot and mirrors the value into the other slot when the address is shared.
 * Bulk loads, copies and undo restores change whole ranges and report them as item ranges.
 * Listeners live in a shared registry that Subscribe adds to. A ParamSubscription removes its own
 * entry when it ends, deferring the removal while a notification is running. Bass mode and
 * auto-control are tracked separately, and editing needs bass mode 0 or 1.
 */
#include "model/ParamModel.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Throws out_of_range instead of letting an index past 0 ... kAddrCount - 1 reach the tables.
void CheckAddr(int addr) {
    if (addr < 0 || addr >= kAddrCount) throw std::out_of_range("parameter address out of range");
}

void CheckSlot(int slot) {
    if (slot < 0 || slot >= kSlotCount) throw std::out_of_range("parameter slot out of range");
}

void CheckKind(int kind) {
    if (kind < 0 || kind >= kMenuKinds) throw std::out_of_range("menu kind out of range");
}

// first ... first + count - 1 inside the store; count 0 is allowed.
void CheckRange(int first, std::size_t count) {
    // first may equal kAddrCount only with count 0; e.g. first 2990 allows at most 10 items.
    if (first < 0 || first > kAddrCount || count > std::size_t(kAddrCount - first))
        throw std::out_of_range("parameter range out of range");
}

void CheckBassMode(uint8_t bassMode) {
    // Bass mode chooses the slot written to, and only slots 0 and 1 are bass modes; slot 2 must
    // never be edited this way.
    if (bassMode > 1) throw std::logic_error("BassMode must be 0 or 1 while editing");
}

// Compares the six band fields that an undo record stores for a band; ItemKind, InUse and
// PerBassMode are not part of it.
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

// ---- listeners ----

struct ParamSubscription::Registry {
    // Entries keep subscription order, and ids rise from 1, so 0 can mean "no subscription".
    struct Entry {
        int id;
        ParamChangeListener listener; // empty once removed during a notification
    };
    std::vector<Entry> entries;
    int nextId = 1;
    // Above zero while Notify runs, including nested notifications started from a listener.
    int depth = 0; // notifications in progress

    void Remove(int id) {
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [id](const Entry &e) { return e.id == id; });
        if (it == entries.end()) return;
        // Erasing now would shift the entries that Notify is indexing, so the listener is only
        // cleared and later skipped.
        if (depth > 0)
            it->listener = nullptr; // compacted when the notification ends
        else
            entries.erase(it);
    }
};

ParamSubscription::ParamSubscription(ParamSubscription &&other) noexcept
    : registry_(std::move(other.registry_)), id_(other.id_) {
    // Zeroing the id makes the moved-from subscription's Reset remove nothing.
    other.id_ = 0;
}

ParamSubscription &ParamSubscription::operator=(ParamSubscription &&other) noexcept {
    if (this != &other) {
        // Drops the current registration before taking over the other one, so no entry is left
        // without a subscription.
        Reset();
        registry_ = std::move(other.registry_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

ParamSubscription::~ParamSubscription() {
    Reset();
}

void ParamSubscription::Reset() {
    // The registry is held weakly; once the model and any running notification have released it,
    // the lock fails and there is nothing to remove.
    if (const auto registry = registry_.lock(); registry && id_ != 0) registry->Remove(id_);
    registry_.reset();
    id_ = 0;
}

ParamSubscription ParamModel::Subscribe(ParamChangeListener listener) {
    // An empty listener is never registered and gets a default-constructed subscription.
    if (!listener) return {};
    const int id = listeners_->nextId++;
    listeners_->entries.push_back({id, std::move(listener)});
    return ParamSubscription(listeners_, id);
}

void ParamModel::Notify(const ParamChange &change) {
    // Held so that the registry survives a listener that ends the model's
    // subscriptions; listeners added meanwhile hear the next change.
    const std::shared_ptr<ParamSubscription::Registry> registry = listeners_;
    // Only the entries that exist now are called, since count is read before the loop.
    const std::size_t count = registry->entries.size();
    ++registry->depth;
    for (std::size_t i = 0; i < count; ++i) {
        if (!registry->entries[i].listener) continue;
        // A copy: the listener may subscribe others, which can move the entries.
        const ParamChangeListener listener = registry->entries[i].listener;
        listener(change);
    }
    // Cleared entries are erased only once the outermost notification ends, so no loop indexes a
    // vector that is shrinking.
    if (--registry->depth == 0)
        std::erase_if(registry->entries,
                      [](const ParamSubscription::Registry::Entry &e) { return !e.listener; });
}

void ParamModel::NotifyItems(ParamTableId table, int first, int last) {
    ParamChange change;
    change.scope = ParamChange::Scope::Items;
    change.table = table;
    change.first = first;
    change.last = last;
    Notify(change);
}

// ---- reading ----

ParamModel::ParamModel()
    : store_(std::make_unique<ParamTable>()), buffer_(std::make_unique<ParamTable>()),
      listeners_(std::make_shared<ParamSubscription::Registry>()) {}

ParamModel::~ParamModel() = default;

// Any id other than Store selects the buffer.
const ParamTable &ParamModel::Table(ParamTableId table) const {
    return table == ParamTableId::Store ? *store_ : *buffer_;
}

ParamTable &ParamModel::Mutable(ParamTableId table) {
    return table == ParamTableId::Store ? *store_ : *buffer_;
}

// Reads only the store, never the buffer, and checks both indices first.
const ParamItem &ParamModel::Item(int slot, int addr) const {
    CheckSlot(slot);
    CheckAddr(addr);
    return (*store_)[slot][addr];
}

// Globals (addresses from kGlobalAddr up) are always edited in slot 0; the rest in the current
// bass mode's slot.
int ParamModel::EditSlot(int addr) const {
    return addr < kGlobalAddr ? bassMode_ : 0;
}

// ---- the edit rule ----

void ParamModel::StoreWrite(int addr, ParamField field, int32_t value) {
    CheckAddr(addr);
    CheckBassMode(bassMode_);
    ParamTable &t = *store_;
    // Decided before the write, so that writing PerBassMode itself cannot
    // change where the value goes.
    const bool shared = addr < kGlobalAddr && t[0][addr].PerBassMode == 0;
    // E.g. bass mode 1, shared address 100: slot 1 is written, then slot 0. A global address
    // writes slot 0 only.
    SetField(t[EditSlot(addr)][addr], field, value);
    if (shared) SetField(t[1 - bassMode_][addr], field, value);
    ParamChange change;
    change.scope = ParamChange::Scope::Field;
    change.first = change.last = addr;
    change.field = field;
    Notify(change);
}

// ---- bulk operations ----

void ParamModel::ReplaceItems(ParamTableId table, int slot, int first,
                              std::span<const ParamItem> items) {
    // The range is checked before the empty case returns, so a bad first throws even with no
    // items.
    CheckSlot(slot);
    CheckRange(first, items.size());
    if (items.empty()) return;
    std::copy(items.begin(), items.end(), Mutable(table)[slot].begin() + first);
    NotifyItems(table, first, first + int(items.size()) - 1);
}

void ParamModel::LoadTable(ParamTableId table, const ParamTable &image) {
    ParamTable &target = Mutable(table);
    // Skips self-assignment when the image is this very table; listeners are told of the whole
    // table either way.
    if (&target != &image) target = image;
    NotifyItems(table, 0, kAddrCount - 1);
}

void ParamModel::MirrorShared(ParamTable &table, int endAddr) {
    // Copies whole records from slot 0 to slot 1 wherever slot 0 says the address is shared,
    // global addresses below endAddr included.
    for (int a = 0; a < std::clamp(endAddr, 0, kAddrCount); ++a)
        if (table[0][a].PerBassMode == 0) table[1][a] = table[0][a];
}

void ParamModel::MirrorShared(ParamTableId table, int endAddr) {
    const int end = std::clamp(endAddr, 0, kAddrCount);
    MirrorShared(Mutable(table), end);
    // A clamped end of 0 copies nothing and sends no notification.
    if (end > 0) NotifyItems(table, 0, end - 1);
}

// Only the two bass-mode slots are copied; the buffer's slot 2 keeps what it held.
void ParamModel::CopyStoreToBuffer() {
    (*buffer_)[0] = (*store_)[0];
    (*buffer_)[1] = (*store_)[1];
    NotifyItems(ParamTableId::Buffer, 0, kAddrCount - 1);
}

void ParamModel::SetBassState(uint8_t mode, uint8_t autoControl) {
    // Setting the same state again sends no BassState notification. The mode is not range-checked
    // here; a mode above 1 makes later editing calls throw.
    if (mode == bassMode_ && autoControl == bassAutoControl_) return;
    bassMode_ = mode;
    bassAutoControl_ = autoControl;
    ParamChange change;
    change.scope = ParamChange::Scope::BassState;
    Notify(change);
}

void ParamModel::SetBassMode(uint8_t mode) {
    SetBassState(mode, bassAutoControl_);
}

void ParamModel::SetBassAutoControl(uint8_t on) {
    SetBassState(bassMode_, on);
}

void ParamModel::BassStateFromStore() {
    const ParamTable &t = *store_;
    // Any non-zero stored Value counts as 1, so the state is always 0 or 1.
    SetBassState(t[0][kBassModeAddr].Value != 0 ? 1 : 0,
                 t[0][kBassAutoControlAddr].Value != 0 ? 1 : 0);
}

void ParamModel::SetMenuRange(int kind, int32_t first, int32_t last) {
    CheckKind(kind);
    menuStart_[kind] = first;
    menuEnd_[kind] = last;
    // The menu range affects how rows are laid out, not the stored values, so every address is
    // announced.
    NotifyItems(ParamTableId::Store, 0, kAddrCount - 1);
}

// ---- undo and copies ----

void ParamModel::RecordUndoImage(UndoImage &image) const {
    // Records only the current bass mode's slot and only addresses below kGlobalAddr; globals are
    // not part of the undo image.
    CheckBassMode(bassMode_);
    const auto &slot = (*store_)[bassMode_];
    for (int a = 0; a < kGlobalAddr; ++a) image[a] = UndoFields::Of(slot[a]);
}

bool ParamModel::WriteUndoRecord(ParamTable &t, int slot, int addr, const UndoFields &rec) {
    ParamItem &item = t[slot][addr];
    // Addresses not in use (InUse other than -1) are never restored and count as unchanged.
    if (item.InUse != -1) return false;
    const bool shared = t[0][addr].PerBassMode == 0;
    ParamItem &other = t[1 - slot][addr];
    // The record is read by this slot's ItemKind: a band restores its six band fields, anything
    // else its Value.
    if (item.ItemKind == 1) {
        if (SameBand(item, rec)) return false;
        SetBand(item, rec);
        // Sharing is read from slot 0, so a shared address stays identical in both bass modes
        // after the restore.
        if (shared) SetBand(other, rec);
    } else {
        if (item.Value == rec.Value) return false;
        item.Value = rec.Value;
        if (shared) other.Value = rec.Value;
    }
    // True only when something was written, which lets UndoRestore notify just the addresses that
    // changed.
    return true;
}

void ParamModel::ApplyUndoImage(ParamTable &table, int slot, const UndoImage &image) {
    if (slot != 0 && slot != 1) throw std::out_of_range("bass-mode slot");
    // Writes into any table the caller owns and sends no notifications.
    for (int a = 0; a < kGlobalAddr; ++a) WriteUndoRecord(table, slot, a, image[a]);
}

bool ParamModel::UndoRestore(const UndoImage &image,
                             const std::function<bool(int addr)> &afterChange) {
    CheckBassMode(bassMode_);
    for (int a = 0; a < kGlobalAddr; ++a) {
        if (!WriteUndoRecord(*store_, bassMode_, a, image[a])) continue;
        NotifyItems(ParamTableId::Store, a, a);
        // Stops at the first address whose callback returns false; addresses already restored stay
        // restored and notified.
        if (afterChange && !afterChange(a)) return false;
    }
    return true;
}

int ParamModel::CopyKindItems(int sourceKind, int destKind) {
    CheckKind(sourceKind);
    CheckKind(destKind);
    const int s0 = menuStart_[sourceKind];
    const int d0 = menuStart_[destKind];
    // The shorter of the two menu spans sets the count; e.g. source 10 ... 19 and destination 30
    // ... 35 give min(9, 5) + 1 = 6.
    const int count = std::min(menuEnd_[sourceKind] - s0, menuEnd_[destKind] - d0) + 1;
    // A span whose end lies before its start gives a count of zero or less, and nothing is copied.
    if (count <= 0) return 0;
    CheckAddr(s0);
    CheckAddr(d0);
    CheckAddr(s0 + count - 1);
    CheckAddr(d0 + count - 1);
    ParamTable &t = *store_;
    for (int m = 0; m < count; ++m) {
        const int s = s0 + m;
        const int d = d0 + m;
        // Slot 0 of the source is copied to the destination, and slot 1 of both ranges then takes
        // slot 0's record, so afterwards both bass modes hold the same values there.
        t[0][d] = t[0][s];
        t[1][s] = t[0][s];
        t[1][d] = t[0][d];
    }
    // One notification covers both ranges and everything between them.
    NotifyItems(ParamTableId::Store, std::min(s0, d0), std::max(s0, d0) + count - 1);
    return count;
}

void ParamModel::CopyBassModeSlot(int source, int dest) {
    if (source < 0 || source > 1 || dest < 0 || dest > 1 || source == dest)
        throw std::out_of_range("bass-mode slots must be 0 and 1");
    ParamTable &t = *store_;
    // Copies only addresses below kGlobalAddr, leaving the globals in slot 0 and the destination's
    // slot 1 globals untouched.
    std::copy_n(t[source].begin(), kGlobalAddr, t[dest].begin());
    NotifyItems(ParamTableId::Store, 0, kGlobalAddr - 1);
}

// ---- helpers ----

int ParamModel::BypassAddr(int page, int effectEqGroup) {
    // Page 3's bypass address depends on the effect EQ group: groups 0 and 1 have their own, any
    // other group uses 2585.
    if (page == 3) {
        if (effectEqGroup == 0) return 2599;
        if (effectEqGroup == 1) return 2600;
        return 2585;
    }
    // Other pages use 2582 + page, e.g. page 0 gives 2582 and page 7 gives 2589; no range check is
    // made.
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
    // Reached only for a ParamField value outside the listed enumerators.
    return 0;
}

void ParamModel::SetField(ParamItem &item, ParamField field, int32_t value) {
    switch (field) {
    case ParamField::ItemKind:
        // The narrow fields keep only their low bits; e.g. ItemKind set to 257 stores 1.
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
