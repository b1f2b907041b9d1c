/*
 * Turns mouse, key and wheel input into edits of the selected curve point. Each edit is first
 * noted for undo, then applied to the point in PageCurves, then written through ParamEditor. Drags
 * move frequency and gain, or Q on a right drag. A short arrow press selects a neighbour, while a
 * long one moves the frequency. A wheel notch is replayed as a key press after a delay. EndGesture
 * clears the shared drag and held-key state.
 */
#include "plot/PlotEditor.h"

#include "clock/Clock.h"
#include "curves/PageCurves.h"
#include "curves/ParamEditor.h"
#include "model/Conversions.h"
#include "model/RecordRules.h"
#include "model/ValueTables.h"
#include "plot/PlotAnimation.h"
#include "plot/PlotGeometry.h"

#include <algorithm>
#include <cmath>

PlotEditor::PlotEditor(PageCurves &curves, ParamEditor &edits, PlotAnimation &animation,
                       const PlotGeometry &geometry, Clock &clock)
    : curves_(curves), edits_(edits), animation_(animation), geometry_(geometry),
      tmrLongPress_(clock.CreateTimer([this] { LongPressTick(); })),
      wheelDelayTimer_(clock.CreateTimer([this] { WheelFired(); }, TimerMode::SingleShot)) {}

void PlotEditor::EndGesture() {
    dragging_ = false;
    qDragging_ = false;
    CancelHeldKey();
}

bool PlotEditor::Editable() const {
    if (curves_.PlotLocked()) return false;
    const int sel = curves_.SelectedPoint();
    return sel >= 0 && sel < curves_.PointCount() && curves_.Point(sel).BandOff == 0;
}

// ---- mouse ----

int PlotEditor::PickAt(QPointF pos) const {
    for (int j = 0; j < curves_.PointCount(); ++j) {
        const CurvePoint &pt = curves_.Point(j);
        if (pt.BandOff != 0) continue;
        // Points are tested in index order within a square of kPickRadius around the rounded
        // marker, so the lowest index wins where markers overlap. Switched-off bands cannot be
        // picked.
        const double xj = std::nearbyint(geometry_.MarkerX(pt, curves_.Grid()));
        const int yj = geometry_.MarkerY(pt);
        if (std::abs(pos.x() - xj) <= kPickRadius && std::abs(pos.y() - yj) <= kPickRadius)
            return j;
    }
    return -1;
}

void PlotEditor::MousePress(QPointF pos, bool rightButton) {
    if (curves_.PlotLocked()) return;
    const int picked = PickAt(pos);
    // A press away from every point starts no drag, so the following moves and release do nothing.
    if (picked < 0) return;
    dragging_ = true;
    qDragging_ = rightButton;
    qDragLastX_ = static_cast<int>(std::nearbyint(pos.x()));
    curves_.UpdatePoint(picked);
}

void PlotEditor::MouseMove(QPointF pos) {
    if (!dragging_ || curves_.PlotLocked()) return;
    pos.setX(std::clamp(pos.x(), 0.0, static_cast<double>(geometry_.PlotWidth())));
    if (qDragging_) {
        // A filter has no Q: its right-drag writes, sends and records nothing.
        if (curves_.Point(curves_.SelectedPoint()).IsFilter()) return;
        // Q follows the horizontal movement in steps of more than kQDragStep pixels.
        bool up;
        // The anchor moves to the current x after each step, so each further move of more than
        // kQDragStep pixels gives one more Q step. Smaller moves return before anything is
        // written.
        if (pos.x() > qDragLastX_ + kQDragStep)
            up = true;
        else if (pos.x() < qDragLastX_ - kQDragStep)
            up = false;
        else
            return;
        qDragLastX_ = static_cast<int>(std::nearbyint(pos.x()));
        // The undo note comes before the point changes, so the snapshot holds the store as it was
        // before this edit.
        NoteGesture();
        StepQ(up);
    } else {
        NoteGesture();
        DragTo(pos);
    }
    edits_.WritePoint(curves_.SelectedPoint(), PointRecompute::Drag);
    animation_.HoldFade();
}

void PlotEditor::MouseRelease() {
    if (!dragging_) return;
    dragging_ = false;
    qDragging_ = false;
    animation_.StartIdle();
}

void PlotEditor::DragTo(QPointF pos) {
    CurvePoint &pt = curves_.Point(curves_.SelectedPoint());
    const int index = ValueTables::FreqIndexOf(static_cast<float>(curves_.FreqAtX(pos.x())));
    // FreqIndexOf picks the first table entry at or above the frequency under the pointer, and
    // that index is then clamped for the point's kind and page.
    pt.Freq = Conversions::ClampFreqIndex(index, true, pt.PointKind, curves_.Page());
    if (pt.PointKind == CurvePointKind::Band)
        pt.GainOrType = Conversions::ClampGain(geometry_.YToRawGain(pos.y()));
}

void PlotEditor::StepQ(bool up) {
    CurvePoint &pt = curves_.Point(curves_.SelectedPoint());
    if (pt.PointKind != CurvePointKind::Band) return; // filters have no Q
    // Shelves (nonzero QType) keep their Q index in SQ, other bands in Q, and each field gets its
    // own clamp after the step.
    int32_t &index = pt.QType != 0 ? pt.SQ : pt.Q;
    if (up)
        Conversions::StepUp100(index);
    else
        Conversions::StepDown0(index);
    index = pt.QType != 0 ? Conversions::ClampShelfIndex(index) : Conversions::ClampQIndex(index);
}

// ---- write-back ----

// An edit of the selected point is about to write the store.
void PlotEditor::NoteGesture() {
    edits_.NoteUndo(curves_.Point(curves_.SelectedPoint()).Addr, EditUndo::Gesture);
}

// A key step is done: into store and control, queued, redrawn.
void PlotEditor::Commit() {
    edits_.WritePoint(curves_.SelectedPoint(), PointRecompute::Update);
}

// ---- keys ----

void PlotEditor::KeyPress(int key, bool autoRepeat) {
    if (!Editable()) return;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (autoRepeat || keyHeld_) return;
        keyHeld_ = true;
        keyTicks_ = 0;
        keyDirection_ = key == Qt::Key_Right ? 1 : -1;
        tmrLongPress_->Start(kLongPressMs);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        NoteGesture();
        StepSelected(key);
        Commit();
        return;
    default:
        return;
    }
}

void PlotEditor::StepSelected(int key) {
    CurvePoint &pt = curves_.Point(curves_.SelectedPoint());
    // Home steps Q up and End steps it down. Up and Down change a band's gain by one after
    // limiting it to the band range, and leave other points unchanged, though Commit still writes
    // them.
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        StepQ(key == Qt::Key_Home);
        return;
    }
    if (pt.PointKind == CurvePointKind::Band)
        pt.GainOrType = Conversions::ClampGain(RecordRules::ClampBandGain(pt.GainOrType) +
                                               (key == Qt::Key_Up ? 1 : -1));
}

void PlotEditor::KeyRelease(int key, bool autoRepeat) {
    if (autoRepeat || !keyHeld_) return;
    // Only the release of the key that started the hold counts.
    if (key != (keyDirection_ > 0 ? Qt::Key_Right : Qt::Key_Left)) return;
    // Released before the frequency started moving: a selection step.
    const bool select = keyTicks_ < kLongPressTicks;
    CancelHeldKey();
    if (select) SelectNeighbour(keyDirection_ > 0);
}

void PlotEditor::CancelHeldKey() {
    tmrLongPress_->Stop();
    keyTicks_ = 0;
    keyHeld_ = false;
}

void PlotEditor::SelectNeighbour(bool forward) {
    const int count = curves_.PointCount();
    if (count == 0) return;
    int p = curves_.SelectedPoint();
    for (int tries = 0; tries <= count; ++tries) {
        // Steps wrap: forward from the last point goes to 0, and back from 0 goes to count - 1.
        // Allowing count + 1 tries lets the search return to the current point when it is the only
        // enabled one.
        p = forward ? (p + 1) % count : (p + count - 1) % count;
        if (curves_.Point(p).BandOff == 0) {
            curves_.UpdatePoint(p);
            return;
        }
    }
}

void PlotEditor::LongPressTick() {
    tmrLongPress_->Stop();
    // The count saturates at kLongPressTicks. From then on, every tick moves the frequency one
    // table index in the held direction.
    keyTicks_ = std::min(keyTicks_ + 1, kLongPressTicks);
    // The plot may have been locked or the band switched off meanwhile.
    if (keyTicks_ >= kLongPressTicks && Editable()) {
        CurvePoint &pt = curves_.Point(curves_.SelectedPoint());
        pt.Freq = Conversions::ClampFreqIndex(pt.Freq + keyDirection_, true, pt.PointKind,
                                              curves_.Page());
        Commit();
    }
    // The timer restarts even when nothing was editable, so the hold keeps ticking until release,
    // focus loss or EndGesture.
    tmrLongPress_->Start(kLongPressMs);
}

// ---- wheel ----

bool PlotEditor::Wheel(int angleDelta, bool ctrl) {
    // Only a single notch in either direction counts. Any other delta is ignored and returns
    // false.
    if (angleDelta != kWheelNotch && angleDelta != -kWheelNotch) return false;
    const bool down = angleDelta < 0;
    if (ctrl)
        wheelKey_ = down ? Qt::Key_End : Qt::Key_Home;
    else
        wheelKey_ = down ? Qt::Key_Down : Qt::Key_Up;
    wheelDelayTimer_->Start(kWheelDelayMs);
    return true;
}

void PlotEditor::WheelFired() {
    wheelDelayTimer_->Stop();
    // The replay goes through KeyPress, so a locked plot or switched-off band still blocks it.
    KeyPress(wheelKey_, false);
}
