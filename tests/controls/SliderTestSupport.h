/*
 * Builds a test fixture around an MScrollBar. FakeSliderHost answers the slider's host queries
 * from plain fields that a test sets directly. SliderRig creates the slider on a ManualClock,
 * applies a design, attaches the host, shows the slider and spies on Edited. Its helpers send
 * synthetic mouse, enter, leave, wheel and key events with QApplication::sendEvent, so the
 * handlers run before each helper returns. Press-and-hold repeats are driven by advancing the
 * manual clock, not by waiting in real time.
 */
#pragma once

#include "clock/ManualClock.h"
#include "controls/MScrollBar.h"
#include "controls/SkinSet.h"
#include "controls/SliderHost.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>

#include <map>
#include <memory>

// Store state as a slider sees it.
class FakeSliderHost final : public SliderHost {
public:
    bool BassAutoControlOn() const override { return autoControl; }
    bool DancingSlot() const override { return dancing; }
    int16_t PerBassMode(int addr) const override {
        const auto it = perBassMode.find(addr);
        // An address that was never set reads as mode 0.
        return it == perBassMode.end() ? 0 : it->second;
    }
    // The count check keeps at from throwing for an unset address, which reads as not muted.
    bool MuteOn(int addr) const override { return mutes.count(addr) && mutes.at(addr); }

    bool autoControl = false;
    bool dancing = false;
    std::map<int, int16_t> perBassMode;
    std::map<int, bool> mutes;
};

// A slider on virtual time, shown off screen, plus event helpers that
// deliver input the way the window system does.
struct SliderRig {
    static constexpr int kHoldTickMs = 50; // the press-and-hold repeat

    // A valueType or maxValue of -1 keeps the SliderDesign default. The spy is created last, so
    // any Edited emitted during setup is not counted.
    explicit SliderRig(int type, int valueType = -1, int maxValue = -1) {
        slider = std::make_unique<MScrollBar>(LoadSkins(), nullptr, &clock);
        SliderDesign d;
        d.ScrollBarType = type;
        if (valueType >= 0) d.ValueType = valueType;
        if (maxValue >= 0) d.MaxValue = maxValue;
        slider->ApplyDesign(d);
        slider->SetHost(&host);
        slider->show();
        edited = std::make_unique<QSignalSpy>(slider.get(), &MScrollBar::Edited);
    }

    void Press(QPoint pt, Qt::MouseButton b = Qt::LeftButton) {
        // The same button triggers the press and is reported as held, and the global point is
        // derived from the slider so both coordinates agree.
        QMouseEvent e(QEvent::MouseButtonPress, pt, slider->mapToGlobal(pt), b, b, Qt::NoModifier);
        QApplication::sendEvent(slider.get(), &e);
    }
    void Move(QPoint pt, Qt::MouseButtons held = Qt::LeftButton) {
        // Moves carry no triggering button, only the held set, as a drag from the window system
        // does.
        QMouseEvent e(QEvent::MouseMove, pt, slider->mapToGlobal(pt), Qt::NoButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(slider.get(), &e);
    }
    void Release(QPoint pt, Qt::MouseButton b = Qt::LeftButton) {
        // The released button is no longer reported as held.
        QMouseEvent e(QEvent::MouseButtonRelease, pt, slider->mapToGlobal(pt), b, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(slider.get(), &e);
    }
    void Click(QPoint pt) {
        Press(pt);
        Release(pt);
    }
    void Enter(QPoint pt = {1, 1}) {
        QEnterEvent e(pt, slider->mapTo(slider.get(), pt), slider->mapToGlobal(pt));
        QApplication::sendEvent(slider.get(), &e);
    }
    void Leave() {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(slider.get(), &e);
    }
    void Wheel(int delta, Qt::KeyboardModifiers mods = Qt::NoModifier,
               Qt::MouseButtons held = Qt::NoButton) {
        const QPointF pt(5, 5);
        // Only a vertical angle delta is sent, with no pixel delta, at a fixed point inside the
        // slider with the given modifiers and held buttons.
        QWheelEvent e(pt, slider->mapToGlobal(pt), QPoint(), QPoint(0, delta), held, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider.get(), &e);
    }
    void Key(int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(slider.get(), &e);
    }
    // Centre of the thumb, for presses that grab it.
    QPoint Thumb() const {
        const SliderLayout &l = slider->Layout();
        // It reads the current position and MaxValue, so the point follows the thumb after each
        // edit; vertical layouts take x from thumbFixed and horizontal ones take y.
        const double c = l.ThumbCentre(slider->Position(), slider->MaxValue());
        if (l.IsVertical()) return {l.thumbFixed + l.thumbSize.width() / 2, int(c)};
        return {int(c), l.thumbFixed + l.thumbSize.height() / 2};
    }
    // The number of Edited signals since the rig was built.
    int Edits() const { return int(edited->count()); }

    // The press-and-hold timer runs (the slider's only timer).
    bool Holding() const { return clock.NextDueMs().has_value(); }
    // Lets that many repeat intervals pass.
    void HoldTicks(int ticks = 1) { clock.Advance(int64_t(ticks) * kHoldTickMs); }

    ManualClock clock;
    FakeSliderHost host;
    std::unique_ptr<MScrollBar> slider;
    std::unique_ptr<QSignalSpy> edited;
};
