// How the console window shows the page's curve points on its sliders.

#include "console/ConsoleServices.h"
#include "console/frmEQ.h"
#include "link/LinkClock.h"
#include "controls/MScrollBar.h"
#include "curves/CurvePoint.h"

int frmEQ::SliderCount() const { return page_table::kSliderCount; }

int frmEQ::SliderAddr(int slider) const {
    const MScrollBar *s = MyScrollBar(slider);
    return s ? s->Addr() : -1;
}

int frmEQ::SliderEQindex(int slider) const {
    const MScrollBar *s = MyScrollBar(slider);
    if (!s || s->EQindex().isEmpty()) return -1;
    bool ok = false;
    const int p = s->EQindex().toInt(&ok);
    return ok ? p : -1;
}

void frmEQ::SetSliderEQindex(int slider, int point) {
    if (MScrollBar *s = MyScrollBar(slider))
        s->SetEQindex(point < 0 ? QString() : QString::number(point));
}

void frmEQ::ShowBandOnSlider(int slider, const CurvePoint &point) {
    MScrollBar *s = MyScrollBar(slider);
    if (!s) return;
    s->SetFreq(point.Freq);
    s->SetQ(point.Q);
    s->SetSQ(point.SQ);
    s->SetQType(point.QType);
    s->SetEQdisabled(point.BandOff != 0);
    s->SetValue(float(point.GainOrType));
}

void frmEQ::SetSliderValue(int slider, int value) {
    if (MScrollBar *s = MyScrollBar(slider)) s->SetValue(float(value));
}

void frmEQ::SetSliderForceShowFocus(int slider, bool focus) {
    if (MScrollBar *s = MyScrollBar(slider)) s->SetForceShowFocus(focus);
}

namespace {

// The plot's and sliders' timers on the console's clock, so that tests
// drive them with the same virtual time as the link.
class ClockTickTimer final : public TickTimer {
public:
    explicit ClockTickTimer(LinkClock &clock)
        : timer_(clock.CreateTimer([this] {
              if (onTick) onTick();
          })) {}
    void Start(int intervalMs) override { timer_->Start(intervalMs); }
    void Stop() override { timer_->Stop(); }
    bool IsActive() const override { return timer_->IsActive(); }

private:
    std::unique_ptr<LinkTimer> timer_;
};

} // namespace

TickTimerFactory frmEQ::ClockTimers() {
    LinkClock *clock = &s_.clock;
    return [clock] { return std::unique_ptr<TickTimer>(new ClockTickTimer(*clock)); };
}
