#pragma once

#include "clock/Clock.h"
#include "plot/PlotLook.h"

#include <functional>
#include <memory>

// The plot's timed behaviour: the deferred redraw, the fade of the selected
// curve's area into the combined curve's after an edit, and the pulse of the
// selected marker on the console's base tick. Timers come from the clock
// handed in, so that tests drive them on virtual time.
class PlotAnimation {
public:
    static constexpr int kRedrawDelayMs = 1; // several edits in one burst, one redraw
    static constexpr int kIdleMs = 700;      // quiet time before the fade starts
    static constexpr int kFadeStepMs = 70;
    static constexpr int kPulseTicks = 5; // base ticks per pulse count cycle

    PlotAnimation(Clock &clock, std::function<void()> redraw);

    PlotLook Look() const { return look_; }
    FadePhase Phase() const { return look_.Phase; }
    int FadeLevel() const { return look_.FadeLevel; }
    bool PulsePhase() const { return look_.PulsePhase; }
    bool Fading() const { return tmrNoOper_->IsActive() || tmrGradient_->IsActive(); }
    bool RedrawPending() const { return tmrDrawWave_->IsActive(); }

    // A page rebuild: every timer stopped, the selected area fully shown.
    void Halt();
    // An edit of one point: the selected area fully shown again, the fade
    // restarts after the idle time, a redraw follows.
    void Restart();
    // A drag step: no fade while the point moves; a redraw follows.
    void HoldFade();
    // The end of a gesture: the fade starts after the idle time.
    void StartIdle();
    void RequestRedraw();

    // The plot was drawn: from now on the base tick pulses the marker.
    void NoteDrawn();
    // One tick of the console's 50 ms base timer. Returns whether the phase
    // flipped; redrawing for it is the plot's call (nothing to redraw
    // without a selected marker on show).
    bool PulseTick();

private:
    void ResetFade();
    void IdleExpired();
    void FadeStep();
    void RedrawNow();

    std::function<void()> onRedraw_;
    std::unique_ptr<Timer> tmrDrawWave_; // one-shot: the deferred redraw
    std::unique_ptr<Timer> tmrNoOper_;   // one-shot: idle time before the fade
    std::unique_ptr<Timer> tmrGradient_; // the fade steps
    PlotLook look_{FadePhase::SelectedCurve, PlotLook::kMaxFadeLevel, false};
    int pulseCount_ = 0; // 0 until the first drawing, then 1 ... 5
};
