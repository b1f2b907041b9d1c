#pragma once

#include "model/ParamItem.h"

#include <cstdint>
#include <functional>

class PageCurves;
class ParamModel;
class UndoNotes;

// How an edit reaches the undo history (UndoNotes). Addresses of 2048 and
// above are never recorded, whatever is asked.
enum class EditUndo {
    None,     // not undoable (mutes, selectors of kind 10, bypass, key shift)
    Gesture,  // UndoNoteEdit: sliders and the plot
    Snapshot, // UndoSnapshot: combo boxes, switch buttons, the input selector
};

// After the plot changed a point: recompute only its row and the sum while
// it is dragged, or make it the selected point (UpdatePoint) after a step.
enum class PointRecompute { Drag, Update };

// The one edit path of the console, shared by its controls and the plot; no
// widgets. An edit notes undo, writes the store by StoreWrite, keeps the
// curve point bound to the address in step (UpdatePoint) and records what
// the transmit pump sends next: PendingAddr for a control's address,
// PendingPoint for a point edited on the plot. Only the last edit of each
// kind before the pump's tick is kept. Holds references to the model, the
// curves and the undo notes, which must outlive it.
//
// A control's edit:   BeginEdit(addr, undo); Write(field, v)...; EndEdit();
// or in one call:     Edit(addr, field, v, undo).
// The plot's edit:    NoteUndo(addr, Gesture); change curves.Point(p); WritePoint(p, how).
class ParamEditor {
public:
    static constexpr int kNoAddr = -1;

    // linkUp: whether the speaker is online; an edit made offline is never
    // sent later, so PendingAddr is recorded only while it returns true.
    // Empty: always online.
    ParamEditor(ParamModel &model, PageCurves &curves, UndoNotes &undo,
                std::function<bool()> linkUp = {});

    // Tells the undo history that addr is about to be written.
    void NoteUndo(int addr, EditUndo undo);

    // Starts an edit of one address with its undo note. addr must be a
    // parameter address (0 ... 2999), else std::out_of_range; an edit still
    // open is ended first.
    void BeginEdit(int addr, EditUndo undo);
    // Writes one field of the edit's address (StoreWrite: the edit slot, and
    // the other bass-mode slot too when the address is shared; slot 0 for
    // global addresses). When the address is bound to a curve point, the
    // point takes the value: a band's Freq, Gain, Q, SQ, QType and EQdisabled;
    // a filter's cut-off Value (its Freq) or type Value (its GainOrType).
    // Outside BeginEdit/EndEdit it throws std::logic_error.
    void Write(ParamField field, int32_t value);
    // A control's value (a slider's float) rounded to nearest, ties to even.
    // NaN, infinity or a value beyond 32 bits writes nothing; returns false.
    bool WriteRounded(ParamField field, double value);
    // Ends the edit: the touched point becomes the selected one and is
    // recomputed (UpdatePoint), PendingAddr = the address (while online),
    // and the Edited notification fires. Nothing happens without an edit.
    void EndEdit();
    void Edit(int addr, ParamField field, int32_t value, EditUndo undo);

    // Writes a point that the plot changed into the store (a band's Freq, Q,
    // SQ and Gain at its Addr; a filter's cut-off at ValueAddr()), shows it
    // on its control (PointListener::PointValuesChanged), recomputes it as
    // asked and makes it PendingPoint. A number that is not a point of the
    // page is ignored.
    void WritePoint(int point, PointRecompute how);

    // For the transmit pump. PendingPoint is the point last written by the
    // plot and not sent yet (PageCurves::kNoPoint for none); TakePendingPoint
    // returns the address to send for it (the band item or the filter's
    // cut-off item, kNoAddr for none) and clears it. The address is taken at
    // the edit, so a page rebuilt before the pump runs cannot redirect the
    // write to another point's parameter. TakePendingAddr likewise for
    // PendingAddr.
    int PendingPoint() const { return pendingPoint_; }
    int TakePendingPoint();
    int PendingAddr() const { return pendingAddr_; }
    int TakePendingAddr();

    // Fired after every finished edit with the address written (for a point,
    // its ValueAddr()). May be empty.
    std::function<void(int addr)> Edited;

private:
    void ApplyToPoint(ParamField field, int32_t value);

    ParamModel &model_;
    PageCurves &curves_;
    UndoNotes &undo_;
    std::function<bool()> linkUp_;

    int editAddr_ = kNoAddr;
    int editPoint_; // point bound to editAddr_, or PageCurves::kNoPoint
    bool pointTouched_ = false;

    int pendingAddr_ = kNoAddr;
    int pendingPoint_;
    int pendingPointAddr_ = kNoAddr;
};
