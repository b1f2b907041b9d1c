#pragma once

#include "model/ParamItem.h"
#include "model/UndoImage.h"

#include <functional>
#include <memory>

// The console's parameter state: the live store, the transfer image of one
// mode, the per-kind address ranges and the bass-mode state. One instance
// lives for the whole program and is handed to everyone who reads or writes
// parameters.
class ParamModel {
public:
    ParamModel();

    // The tables are large (3 x 3000 records each), so they live on the heap.
    ParamTable &ParamStore() { return *store_; }
    const ParamTable &ParamStore() const { return *store_; }
    ParamTable &ModeBuffer() { return *buffer_; }
    const ParamTable &ModeBuffer() const { return *buffer_; }

    // Checked access to one record of ParamStore; a slot outside 0 ... 2 or an
    // address outside 0 ... 2999 throws std::out_of_range.
    ParamItem &Item(int slot, int addr);
    const ParamItem &Item(int slot, int addr) const;

    std::array<int32_t, kMenuKinds> MenuStart{};
    std::array<int32_t, kMenuKinds> MenuEnd{};
    uint8_t BassMode = 0;        // slot the console edits: 0 singing, 1 dancing
    uint8_t BassAutoControl = 0; // 1 while the subwoofer auto control is on

    // Clears the store, lays out the defaults (recording MenuStart/MenuEnd)
    // and copies slots 0 and 1 into ModeBuffer.
    void BuildDefaults();

    // BassMode for per-bass-mode addresses, else 0.
    int EditSlot(int addr) const;

    // The write rule of every edit path: writes the edit slot, and the other
    // bass-mode slot too when the address is shared.
    void StoreWrite(int addr, ParamField field, int32_t value);

    // Copies slot 0 into slot 1 for every address whose slot-0 PerBassMode is 0.
    static void MirrorShared(ParamTable &table);

    // Copies slots 0 and 1 of ParamStore into ModeBuffer; slot 2 untouched.
    void CopyStoreToBuffer();

    // The parameters by which the speaker learns the bass mode and the
    // subwoofer auto control.
    static constexpr int kBassModeAddr = 2590;
    static constexpr int kBassAutoControlAddr = 2591;

    // Sets BassMode and BassAutoControl from their parameters in slot 0, as
    // after a read of the current mode. Edits need 0 or 1, so any non-zero
    // value counts as 1.
    void BassStateFromStore();

    // The bypass address of a page; effectEqGroup matters on page 3 only.
    static int BypassAddr(int page, int effectEqGroup);

    // Bulk operations of the undo history and the copies. The undo image
    // ones work on the edit slot and need BassMode 0 or 1 (std::logic_error
    // otherwise).

    // Copies the recorded fields of addresses 0 ... 2047 of the edit slot
    // into `image`.
    void RecordUndoImage(UndoImage &image) const;

    // Writes `image` back into the edit slot, address by address in
    // ascending order, skipping addresses not in use. A band item (ItemKind 1
    // in the edit slot) compares and takes its six band fields, any other
    // item its Value; unchanged addresses are skipped. A shared address is
    // written into the other bass-mode slot as well. After each changed
    // address afterChange(addr) runs (may be empty); when it returns false
    // the restore stops there and returns false, leaving later addresses as
    // they were. True when the whole image was written.
    bool UndoRestore(const UndoImage &image, const std::function<bool(int addr)> &afterChange);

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

    static int32_t GetField(const ParamItem &item, ParamField field);
    static void SetField(ParamItem &item, ParamField field, int32_t value);

private:
    std::unique_ptr<ParamTable> store_;
    std::unique_ptr<ParamTable> buffer_;
};
