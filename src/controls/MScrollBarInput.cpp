// Pointer, wheel, key and typed-entry handling of the slider.
#include "controls/MScrollBar.h"

#include "controls/SkinIds.h"
#include "controls/SkinInput.h"
#include "controls/SkinSet.h"
#include "controls/StripEntry.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

constexpr int kRepeatMs = 50;
constexpr int kRepeatFirstStepTick = 5; // the hold starts stepping after 250 ms
// One pixel counts as 15 twips, and the knob moves one step per 100 twips, so about seven pixels
// of vertical drag make one step.
constexpr double kTwipsPerPixel = 15.0;
constexpr double kKnobTwipsPerStep = 100.0;

} // namespace

// Three zones answer. On HScrollSize 3 sliders, the columns 140 to 152 at any height and the drawn
// button's rectangle answer; on the type 0 fader, the box from 13,161 to 25,170 answers.
bool MScrollBar::InMuteZone(QPoint pt) const {
    if (d_.HScrollSize == 3 && pt.x() >= 140 && pt.x() <= 152) return true;
    // Where the button is drawn a little left of that zone, it answers too.
    if (d_.HScrollSize == 3 && layout_.muteButtonAt) {
        const QSize size = skins_.Size(skin::FaderMuteOff);
        if (size.isValid() && QRect(*layout_.muteButtonAt, size).contains(pt)) return true;
    }
    return d_.ScrollBarType == 0 && pt.x() >= 13 && pt.x() <= 25 && pt.y() >= 161 && pt.y() <= 170;
}

int MScrollBar::PointerPosition(QPoint pt) const {
    if (layout_.orientation == SliderOrientation::Knob) {
        // The knob works relative to the press: pressing at y 100 on position 40 and moving to y
        // 80 gives -300 twips, so the position becomes 40 + 3 = 43. Moving up raises.
        const double twips = (pt.y() - pressPoint_.y()) * kTwipsPerPixel;
        return ClampPosition(positionAtPress_ - twips / kKnobTwipsPerStep, d_.MaxValue);
    }
    // Other orientations map the pointer to an absolute position through the layout.
    return layout_.PositionAt(pt, d_.MaxValue);
}

void MScrollBar::mousePressEvent(QMouseEvent *event) {
    // The press is always accepted, so it never reaches the parent, even when input is refused.
    event->accept();
    // These are cleared before the input check, so the release of a refused press neither counts
    // as a click nor focuses the entry box.
    pressActive_ = false;
    entryOpenedByPress_ = false;
    if (!InputAllowed()) return;
    // The gesture opens before any zone is tested, so every Edited below falls inside it;
    // mouseReleaseEvent ends it on every path.
    BeginGesture();
    const QPoint pt = event->position().toPoint();
    if (!hovered_) SetHovered(true);
    lastPointer_ = pt;
    const StripGeometry strip(d_.EQNormalStyle);

    // The on/off and mute zones are tested before the eqDisabled_ check, so a switched-off band
    // can still be switched on or muted.
    if (d_.ScrollBarType == 1 && strip.InOnOffZone(pt.y())) {
        eqDisabled_ = !eqDisabled_;
        CloseEntry();
        EmitEdited();
        Refresh();
        return;
    }
    if (InMuteZone(pt)) {
        mutePressed_ = true; // the flag toggles on release
        Refresh();
        return;
    }
    // A switched-off band takes presses elsewhere without moving; the gesture still opens and
    // closes.
    if (eqDisabled_) return;

    pressPoint_ = pt;
    moved_ = false;
    emit MouseDown();

    if (d_.ScrollBarType == 1) {
        // Zone presses do their own thing and never start a drag or a hold,
        // so that holding a text or a shape button cannot move the gain.
        if (const auto field = strip.EntryZoneAt(pt.y())) {
            OpenEntry(*field);
            entryOpenedByPress_ = true;
            return;
        }
        CloseEntry();
        if (const auto shape = strip.ShapeAt(pt)) {
            d_.QType = *shape;
            EmitEdited();
            Refresh();
            return;
        }
    }

    // From here on, the release may count as a click, and pointer moves drive a drag or the hold
    // target.
    pressActive_ = true;
    repeatMoved_ = false;
    // The knob measures its drag from this position.
    positionAtPress_ = position_;
    const double centre = layout_.ThumbCentre(position_, d_.MaxValue);
    if (layout_.orientation == SliderOrientation::Knob) {
        if (pt.y() >= 0 && pt.y() < height()) drag_ = DragKind::Knob;
    } else if (layout_.ThumbHit(pt, centre)) {
        drag_ = layout_.IsVertical() ? DragKind::Vertical : DragKind::Horizontal;
        // A vertical drag keeps the pointer's distance from the thumb centre, so the thumb does
        // not jump under the pointer. A horizontal drag puts the centre under the pointer.
        grabOffset_ = layout_.IsVertical() ? pt.y() - centre : 0;
    }
    if (drag_ != DragKind::None) return;

    repeatTicks_ = 0;
    // A press off the thumb starts the hold: the timer steps one position per tick towards the
    // pointer, with the first step at the fifth tick.
    repeatTarget_ = PointerPosition(pt);
    repeatTimer_->Start(kRepeatMs);
}

// This also runs with no button held, through mouse tracking; only the hover and last-pointer
// updates apply then.
void MScrollBar::mouseMoveEvent(QMouseEvent *event) {
    const QPoint pt = event->position().toPoint();
    lastPointer_ = pt;
    if (!hovered_ && rect().contains(pt)) SetHovered(true);
    if (!pressActive_) return;
    // A vertical move makes the press no click; so does any move of a drag,
    // or a drag along a horizontal slider would end with an extra step.
    if (pt.y() != pressPoint_.y() || (drag_ != DragKind::None && pt != pressPoint_)) moved_ = true;
    // moved_ is recorded even while input is refused, so a press that moved is not taken as a
    // click when input returns.
    if (!InputAllowed()) return;

    const int before = position_;
    switch (drag_) {
    case DragKind::Vertical: {
        const double y = pt.y() - grabOffset_ - layout_.trackStart;
        // Example: MaxValue 150, trackLength 300 and a grabbed point 100 pixels below trackStart
        // give 150 - 50 = 100; the top of the track is MaxValue.
        SetPositionClamped(d_.MaxValue - double(d_.MaxValue) * y / layout_.trackLength);
        break;
    }
    case DragKind::Horizontal:
        position_ = layout_.PositionAt(pt, d_.MaxValue);
        break;
    case DragKind::Knob:
        position_ = PointerPosition(pt);
        Refresh();
        EmitEdited(); // the knob reports every move
        return;
    case DragKind::None:
        // Off the thumb, moving only retargets a running hold.
        if (repeatTimer_->IsActive()) repeatTarget_ = PointerPosition(pt);
        return;
    }
    // The fader and horizontal drags report only changes.
    if (position_ != before) {
        EmitEdited();
        Refresh();
    }
}

void MScrollBar::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    // The mute flag flips on release, still inside the press's gesture, which then ends.
    if (mutePressed_) {
        mutePressed_ = false;
        muteFlag_ = !muteFlag_;
        EmitEdited();
        Refresh();
        EndGesture();
        return;
    }
    if (entryOpenedByPress_ && entryTarget_) {
        // An entry opened by the press takes focus at the release, with its text selected so that
        // typing replaces it.
        entryBox_->setFocus(Qt::MouseFocusReason);
        entryBox_->selectAll();
    }
    const bool wasActive = pressActive_;
    drag_ = DragKind::None;
    StopRepeat();
    pressActive_ = false;
    // A click: the pointer stayed put and the hold has not already moved the
    // thumb (one more step after the hold would overshoot the pointer).
    if (wasActive && !moved_ && !repeatMoved_ && InputAllowed()) OnClick();
    // This matches the BeginGesture of the press; after a refused press no gesture is open, and
    // this does nothing.
    EndGesture();
}

void MScrollBar::OnClick() {
    if (d_.ScrollBarType == 1 && !forceShowFocus_) {
        EmitEdited(); // the host selects this band
        return;
    }
    int dir = 0;
    switch (layout_.orientation) {
    case SliderOrientation::Vertical:
        // A press below the thumb centre lowers by one and a press above raises; the knob splits
        // at its middle, and a horizontal slider at the thumb. StepKey still requires the pointer
        // to hover.
        dir = pressPoint_.y() > layout_.ThumbCentre(position_, d_.MaxValue) ? -1 : 1;
        break;
    case SliderOrientation::Knob:
        dir = pressPoint_.x() > width() / 2 ? 1 : -1;
        break;
    case SliderOrientation::Horizontal:
        dir = pressPoint_.x() > layout_.ThumbCentre(position_, d_.MaxValue) ? 1 : -1;
        break;
    }
    StepKey(dir);
}

void MScrollBar::OnRepeatTick() {
    // Ticks one to four do nothing. From then on, each tick moves one step until the target is
    // reached, and the timer runs on until the release stops it.
    if (++repeatTicks_ < kRepeatFirstStepTick) return;
    if (!InputAllowed() || position_ == repeatTarget_) return;
    position_ += position_ < repeatTarget_ ? 1 : -1;
    repeatMoved_ = true;
    Refresh();
    EmitEdited();
}

void MScrollBar::StopRepeat() {
    repeatTimer_->Stop();
}

void MScrollBar::hideEvent(QHideEvent *event) {
    // A hidden control gets no release, so the hold, drag, press and gesture end here.
    QWidget::hideEvent(event);
    StopRepeat();
    drag_ = DragKind::None;
    pressActive_ = false;
    EndGesture();
}

void MScrollBar::BeginGesture() {
    // A release lost while the control was disabled leaves a gesture open;
    // the next press ends it first.
    EndGesture();
    inGesture_ = true;
    emit GestureStarted();
}

void MScrollBar::EndGesture() {
    // Only an open gesture is ended, so a second call emits nothing.
    if (!inGesture_) return;
    inGesture_ = false;
    emit GestureEnded();
}

void MScrollBar::EmitEdited() {
    if (inGesture_) {
        emit Edited();
        return;
    }
    // A key, a wheel notch or a typed entry: a gesture of its own.
    inGesture_ = true;
    emit GestureStarted();
    emit Edited();
    EndGesture();
}

bool MScrollBar::StepKey(int dir) {
    // Every path returns true: the key counts as consumed even when nothing moves, which also
    // keeps arrow keys from the entry box.
    if (!InputAllowed() || eqDisabled_) return true; // swallowed
    // Precedence: an open entry first, then a strip Freq or Q zone under the last pointer, then
    // the thumb, which needs hover.
    if (entryTarget_) {
        StepField(*entryTarget_, dir);
        entryBox_->setText(StripEntry::FieldText(*entryTarget_, BandFieldsOf()));
        EmitEdited();
        Refresh();
        return true;
    }
    if (d_.ScrollBarType == 1 && lastPointer_) {
        const auto zone = StripGeometry(d_.EQNormalStyle).EntryZoneAt(lastPointer_->y());
        if (zone == StripField::Freq || zone == StripField::Q) {
            StepField(*zone, dir);
            EmitEdited();
            Refresh();
            return true;
        }
    }
    if (!hovered_) return true;
    const int next = position_ + dir;
    // There is no wrap: at MaxValue a raise, or at 0 a lower, does nothing and emits no Edited.
    if (next < 0 || next > d_.MaxValue) return true;
    position_ = next;
    EmitEdited();
    Refresh();
    return true;
}

BandFields MScrollBar::BandFieldsOf() const {
    // Returns the strip's fields in StripEntry's terms. ApplyBandFields reverses the 10 offset
    // through the clamp and leaves QType alone, which only a shape press sets.
    return {position_ + 10, d_.Freq, d_.q, d_.sQ, d_.QType};
}

void MScrollBar::ApplyBandFields(const BandFields &f) {
    SetPositionClamped(f.gainRaw - 10);
    d_.Freq = f.freq;
    d_.q = f.q;
    d_.sQ = f.sQ;
}

void MScrollBar::StepField(StripField field, int dir) {
    BandFields f = BandFieldsOf();
    StripEntry::Step(field, dir, f);
    ApplyBandFields(f);
}

void MScrollBar::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        StepKey(1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        StepKey(-1);
        break;
    default:
        event->ignore();
        return; // host shortcuts see other keys
    }
    event->accept();
}

void MScrollBar::wheelEvent(QWheelEvent *event) {
    const QPoint d = event->angleDelta();
    // Qt reports 120 angle units per standard wheel notch. Only a single vertical notch with no
    // button or modifier steps; anything else is ignored and passes to the parent.
    const bool oneNotch = d.x() == 0 && (d.y() == 120 || d.y() == -120);
    if (!oneNotch || event->buttons() != Qt::NoButton || event->modifiers() != Qt::NoModifier) {
        event->ignore();
        return;
    }
    event->accept();
    StepKey(d.y() > 0 ? 1 : -1);
}

void MScrollBar::SetHovered(bool on) {
    if (on == hovered_) return;
    hovered_ = on;
    if (on) {
        // The hand cursor shows only where input would be taken: enabled, not greyed, band on and
        // visible.
        if (isEnabled() && !Greyed() && !eqDisabled_ && d_.TVisible)
            setCursor(Qt::PointingHandCursor);
        emit MouseIn();
    } else {
        unsetCursor();
        lastPointer_.reset(); // keys no longer aim at a strip zone
        Refresh();
    }
}

void MScrollBar::enterEvent(QEnterEvent *event) {
    QWidget::enterEvent(event);
    SetHovered(true);
}

void MScrollBar::leaveEvent(QEvent *event) {
    QWidget::leaveEvent(event);
    SetHovered(false);
}

void MScrollBar::OpenEntry(StripField field) {
    const StripGeometry strip(d_.EQNormalStyle);
    entryTarget_ = field;
    // The box is placed over the field's spot on the strip and filled with its current text; the
    // redraw puts the EntryBox skin plate under it.
    entryBox_->move(strip.EntryBoxAt(field));
    entryBox_->setText(StripEntry::FieldText(field, BandFieldsOf()));
    entryBox_->show();
    Refresh();
}

void MScrollBar::CloseEntry() {
    if (!entryTarget_) return;
    // entryTarget_ is cleared before the box hides, so a focus-out caused by hiding finds the
    // entry already closed.
    entryTarget_.reset();
    entryBox_->hide();
    Refresh();
}

void MScrollBar::CommitEntry() {
    if (!entryTarget_) return;
    const StripField field = *entryTarget_;
    // The typed text is parsed into a copy. It is applied only when input is allowed and the band
    // is on; otherwise it is dropped with the box.
    BandFields f = BandFieldsOf();
    StripEntry::Commit(field, entryBox_->text(), f);
    CloseEntry();
    if (InputAllowed() && !eqDisabled_) {
        ApplyBandFields(f);
        EmitEdited();
    }
    Refresh();
}

bool MScrollBar::eventFilter(QObject *watched, QEvent *event) {
    if (watched == entryBox_) {
        if (event->type() == QEvent::FocusOut) {
            CloseEntry(); // leaving the box drops what was typed
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Arrow keys in the box step its field; returning StepKey's true keeps them from the
            // line edit, while other keys pass through.
            if (key == Qt::Key_Up || key == Qt::Key_Right) return StepKey(1);
            if (key == Qt::Key_Down || key == Qt::Key_Left) return StepKey(-1);
        }
    }
    return QWidget::eventFilter(watched, event);
}
