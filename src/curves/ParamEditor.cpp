/*
 * Gives the console and the plot one shared way to change a parameter. A control's edit goes
 * BeginEdit, Write, EndEdit: BeginEdit notes undo and binds the address to a curve point; each
 * Write stores the value and mirrors it into that point; EndEdit recomputes the point, records the
 * pending address and fires Edited. The plot goes the other way: WritePoint copies an already
 * changed point into the store and records it as the pending point. The transmit pump drains both
 * pending values through the Take calls, which reset them.
 */
#include "curves/ParamEditor.h"

#include "curves/PageCurves.h"
#include "model/Conversions.h"
#include "model/ParamModel.h"
#include "model/UndoNotes.h"

#include <stdexcept>

ParamEditor::ParamEditor(ParamModel &model, PageCurves &curves, UndoNotes &undo,
                         std::function<bool()> linkUp)
    : model_(model), curves_(curves), undo_(undo), linkUp_(std::move(linkUp)),
      editPoint_(PageCurves::kNoPoint), pendingPoint_(PageCurves::kNoPoint) {}

// Addresses from kGlobalAddr up are shared by both bass modes and are skipped. EditUndo::None
// reaches neither call.
void ParamEditor::NoteUndo(int addr, EditUndo undo) {
    // The history holds per-bass-mode addresses only.
    if (addr < 0 || addr >= kGlobalAddr) return;
    if (undo == EditUndo::Gesture)
        undo_.UndoNoteEdit();
    else if (undo == EditUndo::Snapshot)
        undo_.UndoSnapshot();
}

void ParamEditor::BeginEdit(int addr, EditUndo undo) {
    if (addr < 0 || addr >= kAddrCount) throw std::out_of_range("ParamEditor: no such address");
    // Ending the open edit first lets its pending address and Edited notification go out before
    // the new address takes over.
    if (editAddr_ != kNoAddr) EndEdit();
    NoteUndo(addr, undo);
    editAddr_ = addr;
    // The lookup tries the value address first, then the type address, so a filter's type item
    // binds to the same point as its cut-off item.
    editPoint_ = curves_.PointOfAddr(addr);
    if (editPoint_ == PageCurves::kNoPoint) editPoint_ = curves_.PointOfTypeAddr(addr);
    // The point is recomputed at EndEdit only if some Write actually moved one of its fields.
    pointTouched_ = false;
}

void ParamEditor::Write(ParamField field, int32_t value) {
    if (editAddr_ == kNoAddr) throw std::logic_error("ParamEditor::Write outside an edit");
    model_.StoreWrite(editAddr_, field, value);
    if (editPoint_ != PageCurves::kNoPoint) ApplyToPoint(field, value);
}

bool ParamEditor::WriteRounded(ParamField field, double value) {
    const std::optional<int32_t> v = Conversions::RoundToInt32(value);
    if (!v) return false;
    Write(field, *v);
    return true;
}

namespace {

// The point field that follows a field of a band item; null for the others.
int32_t *BandField(CurvePoint &p, ParamField field) {
    switch (field) {
    case ParamField::Freq:
        return &p.Freq;
    case ParamField::Gain:
        return &p.GainOrType;
    case ParamField::Q:
        return &p.Q;
    case ParamField::SQ:
        return &p.SQ;
    case ParamField::QType:
        return &p.QType;
    default:
        return nullptr;
    }
}

} // namespace

// Fields a point does not follow leave it untouched, such as Value on a band or Gain on a filter,
// so EndEdit skips the recompute for them.
void ParamEditor::ApplyToPoint(ParamField field, int32_t value) {
    CurvePoint &p = curves_.Point(editPoint_);
    if (p.PointKind == CurvePointKind::Band) {
        if (field == ParamField::EQdisabled) {
            p.BandOff = static_cast<int16_t>(value); // a 16-bit flag, as the store holds it
            pointTouched_ = true;
        } else if (int32_t *target = BandField(p, field)) {
            *target = value;
            pointTouched_ = true;
        }
    } else if (p.IsFilter() && field == ParamField::Value) {
        // A filter pair: the cut-off item moves the frequency, the type item the type.
        (editAddr_ == p.ValueAddr() ? p.Freq : p.GainOrType) = value;
        pointTouched_ = true;
    }
}

void ParamEditor::EndEdit() {
    if (editAddr_ == kNoAddr) return;
    const int addr = editAddr_;
    // The edit is closed before the callbacks run, so an Edited handler that calls BeginEdit does
    // not end this edit a second time.
    editAddr_ = kNoAddr;
    if (pointTouched_) curves_.UpdatePoint(editPoint_);
    editPoint_ = PageCurves::kNoPoint;
    pointTouched_ = false;
    // With no linkUp function the speaker counts as online.
    if (!linkUp_ || linkUp_()) pendingAddr_ = addr;
    if (Edited) Edited(addr);
}

void ParamEditor::Edit(int addr, ParamField field, int32_t value, EditUndo undo) {
    BeginEdit(addr, undo);
    Write(field, value);
    EndEdit();
}

void ParamEditor::WritePoint(int point, PointRecompute how) {
    if (point < 0 || point >= curves_.PointCount()) return;
    const CurvePoint &pt = curves_.Point(point);
    if (pt.PointKind == CurvePointKind::Band) {
        model_.StoreWrite(pt.Addr, ParamField::Freq, pt.Freq);
        model_.StoreWrite(pt.Addr, ParamField::Q, pt.Q);
        model_.StoreWrite(pt.Addr, ParamField::SQ, pt.SQ);
        model_.StoreWrite(pt.Addr, ParamField::Gain, pt.GainOrType);
    } else if (pt.IsFilter()) {
        // A filter writes only its cut-off here; the plot never changes a filter's type.
        model_.StoreWrite(pt.ValueAddr(), ParamField::Value, pt.Freq);
    } else {
        return;
    }
    // The address is captured now, so TakePendingPoint still returns it after the page's points
    // are rebuilt.
    const int addr = pt.ValueAddr();
    curves_.ShowPointValues(point);
    pendingPoint_ = point;
    pendingPointAddr_ = addr;
    // Drag recomputes only this point's row and the sum, which keeps a drag cheap. Update also
    // makes the point the selected one.
    if (how == PointRecompute::Drag) {
        curves_.ComputePointCurve(point);
        curves_.SumCurves();
    } else {
        curves_.UpdatePoint(point);
    }
    if (Edited) Edited(addr);
}

// Returns the captured address, not the point number; kNoAddr when nothing is pending.
int ParamEditor::TakePendingPoint() {
    const int addr = pendingPointAddr_;
    pendingPoint_ = PageCurves::kNoPoint;
    pendingPointAddr_ = kNoAddr;
    return addr;
}

int ParamEditor::TakePendingAddr() {
    const int addr = pendingAddr_;
    pendingAddr_ = kNoAddr;
    return addr;
}
