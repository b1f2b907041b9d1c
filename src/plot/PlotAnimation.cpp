/*
 * Runs three clock timers around one redraw callback. The one-shot redraw coalesces requests. The
 * one-shot idle wait starts the repeating fade steps, and each step changes look_ and redraws. The
 * pulse counter is advanced by the caller's base tick rather than by a timer of its own.
 */
#include "plot/PlotAnimation.h"

PlotAnimation::PlotAnimation(Clock &clock, std::function<void()> redraw)
    : onRedraw_(std::move(redraw)),
      tmrDrawWave_(clock.CreateTimer([this] { RedrawNow(); }, TimerMode::SingleShot)),
      tmrNoOper_(clock.CreateTimer([this] { IdleExpired(); }, TimerMode::SingleShot)),
      tmrGradient_(clock.CreateTimer([this] { FadeStep(); })) {}

void PlotAnimation::ResetFade() {
    look_.Phase = FadePhase::SelectedCurve;
    look_.FadeLevel = PlotLook::kMaxFadeLevel;
}

void PlotAnimation::Halt() {
    tmrNoOper_->Stop();
    tmrGradient_->Stop();
    tmrDrawWave_->Stop();
    ResetFade();
}

void PlotAnimation::Restart() {
    ResetFade();
    // The fade goes back to full and waits a fresh idle period, and any fade already stepping is
    // stopped.
    tmrNoOper_->Start(kIdleMs);
    tmrGradient_->Stop();
    RequestRedraw();
}

void PlotAnimation::HoldFade() {
    tmrNoOper_->Stop();
    tmrGradient_->Stop();
    RequestRedraw();
}

void PlotAnimation::StartIdle() {
    tmrNoOper_->Start(kIdleMs);
}

void PlotAnimation::RequestRedraw() {
    tmrDrawWave_->Start(kRedrawDelayMs);
}

void PlotAnimation::RedrawNow() {
    tmrDrawWave_->Stop();
    if (onRedraw_) onRedraw_();
}

void PlotAnimation::IdleExpired() {
    tmrNoOper_->Stop();
    tmrGradient_->Start(kFadeStepMs);
}

// With the maximum level M, the fade takes M steps down, one step at 0 to switch phase, then M
// steps up, after which the timer stops: 2M + 1 steps of 70 ms each.
void PlotAnimation::FadeStep() {
    if (look_.Phase == FadePhase::SelectedCurve) {
        if (look_.FadeLevel == 0)
            look_.Phase = FadePhase::CombinedCurve;
        else
            --look_.FadeLevel;
    } else if (++look_.FadeLevel >= PlotLook::kMaxFadeLevel) {
        look_.FadeLevel = PlotLook::kMaxFadeLevel;
        tmrGradient_->Stop();
    }
    if (onRedraw_) onRedraw_();
}

void PlotAnimation::NoteDrawn() {
    if (pulseCount_ == 0) pulseCount_ = 1;
}

bool PlotAnimation::PulseTick() {
    if (pulseCount_ == 0) return false;
    // Counting 2, 3, 4, 5 from 1, the phase flips every fourth base tick, which is every 200 ms at
    // 50 ms per tick.
    if (++pulseCount_ < kPulseTicks) return false;
    pulseCount_ = 1;
    look_.PulsePhase = !look_.PulsePhase;
    return true;
}
