#pragma once

#include "model/ParamChange.h"
#include "model/ParamItem.h"
#include "model/UndoImage.h"

#include <array>
#include <functional>
#include <memory>
#include <span>

// The console's parameter state: the live store, the transfer image of one
// mode, the per-kind address ranges and the bass-mode state. One instance
// lives for the whole program and is handed to everyone who reads or writes
// parameters.
//
// Reading is cheap and open to all: the tables are const, MenuStart,
// MenuEnd, BassMode and BassAutoControl are read-only views. Writing goes
// only through StoreWrite, the edit rule, and the named bulk operations
// below. Each of them tells the subscribed listeners what it touched
// (ParamChange), once it is complete (UndoRestore once per changed address).
// A listener may read the model and may write it again (that change is
// announced at once, nested); listeners are called in the order they
// subscribed.
//
// Errors: a slot outside 0 ... 2, an address outside 0 ... 2999 or a kind
// outside 0 ... 10 throws std::out_of_range, an edit while BassMode is
// neither 0 nor 1 std::logic_error, in both cases before anything changes.
class ParamModel {
public:
    ParamModel();
    ~ParamModel();
    // One instance for the program; the read-only views refer into it.
    ParamModel(const ParamModel &) = delete;
    ParamModel &operator=(const ParamModel &) = delete;

    // ---- reading ----

    // The tables are large (3 x 3000 records each), so they live on the heap.
    const ParamTable &ParamStore() const { return *store_; }
    const ParamTable &ModeBuffer() const { return *buffer_; }
    const ParamTable &Table(ParamTableId table) const;

    // Checked access to one record of ParamStore.
    const ParamItem &Item(int slot, int addr) const;

    // First and last address of each menu kind, as BuildDefaults laid them
    // out (SetMenuRange writes them).
    const std::array<int32_t, kMenuKinds> &MenuStart = menuStart_;
    const std::array<int32_t, kMenuKinds> &MenuEnd = menuEnd_;
    // The slot the console edits: 0 singing, 1 dancing (SetBassMode).
    const uint8_t &BassMode = bassMode_;
    // 1 while the subwoofer auto control is on (SetBassAutoControl).
    const uint8_t &BassAutoControl = bassAutoControl_;

    // BassMode for per-bass-mode addresses, else 0.
    int EditSlot(int addr) const;

    // ---- the edit rule ----

    // The write rule of every edit path: writes the edit slot, and the other
    // bass-mode slot too when the address is shared.
    void StoreWrite(int addr, ParamField field, int32_t value);

    // ---- named bulk operations ----

    // Clears the store, lays out the defaults (recording MenuStart and
    // MenuEnd) and copies slots 0 and 1 into ModeBuffer (slot 2 untouched).
    void BuildDefaults();

    // A block read from the speaker: `items` replace whole records of `slot`
    // at first, first + 1, ... of the table.
    void ReplaceItems(ParamTableId table, int slot, int first, std::span<const ParamItem> items);

    // A mode-file load, or any other whole image: replaces every record.
    void LoadTable(ParamTableId table, const ParamTable &image);

    // Copies slot 0 into slot 1 for every address below endAddr whose
    // slot-0 PerBassMode is 0, after reads in which the speaker reported
    // shared values once (a read that stopped short of the global kinds
    // passes kGlobalAddr, so their slots stay as they were).
    void MirrorShared(ParamTableId table, int endAddr = kAddrCount);
    // The same on a table that is not the model's (a scratch image).
    static void MirrorShared(ParamTable &table, int endAddr = kAddrCount);

    // Copies slots 0 and 1 of ParamStore into ModeBuffer; slot 2 untouched.
    void CopyStoreToBuffer();

    // The bass-mode state. Any byte is kept; the edits refuse to run while
    // BassMode is neither 0 nor 1.
    void SetBassMode(uint8_t mode);
    void SetBassAutoControl(uint8_t on);

    // The parameters by which the speaker learns the bass mode and the
    // subwoofer auto control.
    static constexpr int kBassModeAddr = 2590;
    static constexpr int kBassAutoControlAddr = 2591;

    // Sets BassMode and BassAutoControl from their parameters in slot 0, as
    // after a read of the current mode. Edits need 0 or 1, so any non-zero
    // value counts as 1.
    void BassStateFromStore();

    // Records the address range of a menu kind (BuildDefaults does this for
    // every kind). Any numbers are kept; their users check them before use.
    void SetMenuRange(int kind, int32_t first, int32_t last);

    // The bulk operations of the undo history and the copies. The undo image
    // ones work on the edit slot.

    // Copies the recorded fields of addresses 0 ... 2047 of the edit slot
    // into `image`.
    void RecordUndoImage(UndoImage &image) const;

    // Writes `image` back into the edit slot, address by address in
    // ascending order, skipping addresses not in use. A band item (ItemKind 1
    // in the edit slot) compares and takes its six band fields, any other
    // item its Value; unchanged addresses are skipped. A shared address is
    // written into the other bass-mode slot as well. After each changed
    // address the listeners hear of it and then afterChange(addr) runs (may
    // be empty); when it returns false the restore stops there and returns
    // false, leaving later addresses as they were. True when the whole image
    // was written.
    bool UndoRestore(const UndoImage &image, const std::function<bool(int addr)> &afterChange);
    // The same write-back into a table that is not the model's (a scratch
    // image), into bass-mode slot 0 or 1 (else std::out_of_range); silent.
    static void ApplyUndoImage(ParamTable &table, int slot, const UndoImage &image);

    // The microphone copy's store part: menu addresses 0 ... count - 1 of
    // kind `sourceKind` in slot 0 copied whole (all ten fields) into the
    // same menu addresses of `destKind` in slot 0, then slot 0 into slot 1 at
    // both. Returns count: the menu addresses the two kinds have in common,
    // so items that exist only in the longer kind are left alone.
    int CopyKindItems(int sourceKind, int destKind);

    // The singing/dancing copy's store part: addresses 0 ... 2047 of slot
    // `source` copied whole into slot `dest` (0 or 1, different); globals
    // untouched.
    void CopyBassModeSlot(int source, int dest);

    // ---- notification ----

    // Calls listener after every change until the subscription ends.
    [[nodiscard]] ParamSubscription Subscribe(ParamChangeListener listener);

    // ---- helpers ----

    // The bypass address of a page; effectEqGroup matters on page 3 only.
    static int BypassAddr(int page, int effectEqGroup);

    static int32_t GetField(const ParamItem &item, ParamField field);
    static void SetField(ParamItem &item, ParamField field, int32_t value);

private:
    ParamTable &Mutable(ParamTableId table);
    // One address of an undo write-back; false when it was unchanged or
    // not in use.
    static bool WriteUndoRecord(ParamTable &t, int slot, int addr, const UndoFields &rec);
    void Notify(const ParamChange &change);
    void NotifyItems(ParamTableId table, int first, int last);
    void SetBassState(uint8_t mode, uint8_t autoControl);

    std::unique_ptr<ParamTable> store_;
    std::unique_ptr<ParamTable> buffer_;
    std::array<int32_t, kMenuKinds> menuStart_{};
    std::array<int32_t, kMenuKinds> menuEnd_{};
    uint8_t bassMode_ = 0;
    uint8_t bassAutoControl_ = 0;
    std::shared_ptr<ParamSubscription::Registry> listeners_;
};
