#pragma once

#include "clock/Timer.h"

#include <QPointF>
#include <QtCore/qnamespace.h>

#include <memory>

class Clock;
class PageCurves;
class ParamEditor;
class PlotAnimation;
class PlotGeometry;

// Direct editing on the plot: picking a marker, dragging its frequency and
// gain (or with the right button its Q), stepping the selected point with
// the keys and the wheel. Every change goes into the point and then through
// the console's one edit path (ParamEditor::WritePoint: store, the point's
// control, PendingPoint for the transmit pump). Nothing happens while the
// plot is locked.
class PlotEditor {
public:
    static constexpr int kPickRadius = 13;
    static constexpr int kQDragStep = 5; // a Q step needs more than this many pixels
    static constexpr int kLongPressMs = 50;
    static constexpr int kLongPressTicks = 5; // a held Left/Right moves from the fifth tick
    static constexpr int kWheelDelayMs = 10;
    static constexpr int kWheelNotch = 120;

    PlotEditor(PageCurves &curves, ParamEditor &edits, PlotAnimation &animation,
               const PlotGeometry &geometry, Clock &clock);

    // Shutdown: the long-press repeat and the deferred wheel step stop.
    void StopTimers() {
        tmrLongPress_->Stop();
        wheelDelayTimer_->Stop();
    }

    void MousePress(QPointF pos, bool rightButton);
    void MouseMove(QPointF pos);
    void MouseRelease();
    // Qt key codes; only Left, Right, Up, Down, Home and End act.
    void KeyPress(int key, bool autoRepeat);
    void KeyRelease(int key, bool autoRepeat);
    // The plot lost the keyboard: a held Left/Right ends without a step, so
    // that a release sent elsewhere cannot leave the frequency running.
    void CancelHeldKey();
    // One notch (angle delta +-120) becomes a deferred Up/Down, or with
    // Ctrl Home/End; anything else is ignored. Returns whether it was taken.
    bool Wheel(int angleDelta, bool ctrl);

    bool Dragging() const { return dragging_; }
    bool QDragging() const { return qDragging_; }

    // The page's points were rebuilt: a drag or a held key in progress
    // ends, so that it cannot carry on with another point.
    void EndGesture();

    // The first point whose marker lies within kPickRadius of pos, or -1.
    int PickAt(QPointF pos) const;

private:
    bool Editable() const;
    void DragTo(QPointF pos);
    void StepQ(bool up);
    void StepSelected(int key);
    void SelectNeighbour(bool forward);
    void LongPressTick();
    void WheelFired();
    void NoteGesture();
    void Commit();

    PageCurves &curves_;
    ParamEditor &edits_;
    PlotAnimation &animation_;
    const PlotGeometry &geometry_;

    bool dragging_ = false;
    bool qDragging_ = false;
    int qDragLastX_ = 0;

    std::unique_ptr<Timer> tmrLongPress_;
    bool keyHeld_ = false;
    int keyTicks_ = 0;
    int keyDirection_ = 0; // +1 Right, -1 Left

    std::unique_ptr<Timer> wheelDelayTimer_; // one-shot: the deferred wheel step
    int wheelKey_ = 0;
};
