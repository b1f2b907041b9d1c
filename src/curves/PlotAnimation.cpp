/*
 * Drives the plot's timed look with three tick timers and one counter. The redraw timer batches
 * redraw requests into a single call. The idle timer starts fade stepping after IdleMs without
 * activity; the selected curve's level then drops to 0, the phase switches to the combined curve,
 * and the level climbs back to MaxFadeLevel, where stepping stops. PulseTick flips PulsePhase, but
 * only once NoteDrawn has started the counter.
 */
#include "curves/PlotAnimation.h"

PlotAnimation::PlotAnimation(const TickTimerFactory &timers, std::function<void()> redraw)
    : onRedraw_(std::move(redraw)), redraw_(timers()), idle_(timers()), fade_(timers()) {
    redraw_->onTick = [this] { RedrawNow(); };
    idle_->onTick = [this] { IdleExpired(); };
    fade_->onTick = [this] { FadeStep(); };
}

void PlotAnimation::ResetFade() {
    look_.Phase = FadePhase::SelectedCurve;
    look_.FadeLevel = PlotLook::MaxFadeLevel;
}

void PlotAnimation::Halt() {
    idle_->Stop();
    fade_->Stop();
    redraw_->Stop();
    ResetFade();
}

void PlotAnimation::Restart() {
    ResetFade();
    idle_->Start(IdleMs);
    fade_->Stop();
    RequestRedraw();
}

void PlotAnimation::HoldFade() {
    idle_->Stop();
    fade_->Stop();
    RequestRedraw();
}

void PlotAnimation::StartIdle() {
    idle_->Start(IdleMs);
}

void PlotAnimation::RequestRedraw() {
    redraw_->Start(RedrawDelayMs);
}

void PlotAnimation::RedrawNow() {
    // Stopping the timer first makes each RequestRedraw produce at most one redraw.
    redraw_->Stop();
    if (onRedraw_) onRedraw_();
}

void PlotAnimation::IdleExpired() {
    idle_->Stop();
    fade_->Start(FadeStepMs);
}

void PlotAnimation::FadeStep() {
    if (look_.Phase == FadePhase::SelectedCurve) {
        // The tick that finds level 0 switches the phase without changing the level, so 0 is held
        // for one extra step.
        if (look_.FadeLevel == 0)
            look_.Phase = FadePhase::CombinedCurve;
        else
            --look_.FadeLevel;
    } else if (++look_.FadeLevel >= PlotLook::MaxFadeLevel) {
        look_.FadeLevel = PlotLook::MaxFadeLevel;
        fade_->Stop();
    }
    if (onRedraw_) onRedraw_();
}

void PlotAnimation::NoteDrawn() {
    if (pulseCount_ == 0) pulseCount_ = 1;
}

void PlotAnimation::PulseTick() {
    if (pulseCount_ == 0) return;
    // The counter restarts at 1, so the phase flips once every PulseTicks − 1 calls.
    if (++pulseCount_ < PulseTicks) return;
    pulseCount_ = 1;
    look_.PulsePhase = !look_.PulsePhase;
    if (onRedraw_) onRedraw_();
}
