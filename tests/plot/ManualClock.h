#pragma once

#include "controls/TickTimer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// Virtual time for timers made by its factory: Advance(ms) fires every timer
// that runs out within that time, in time order, as often as it repeats.
class ManualClock {
public:
    TickTimerFactory Factory() {
        return [this] { return std::make_unique<Timer>(*this); };
    }

    void Advance(int ms) {
        const int64_t end = now_ + ms;
        for (;;) {
            Timer *next = nullptr;
            for (Timer *t : timers_)
                if (t->active && t->due <= end && (!next || t->due < next->due)) next = t;
            if (!next) break;
            now_ = next->due;
            next->due += next->interval; // the next run, unless the tick stops or restarts it
            if (next->onTick) next->onTick();
        }
        now_ = end;
    }
    int64_t Now() const { return now_; }

private:
    struct Timer final : TickTimer {
        explicit Timer(ManualClock &c) : clock(c) { clock.timers_.push_back(this); }
        ~Timer() override { std::erase(clock.timers_, this); }
        void Start(int ms) override {
            interval = std::max(ms, 1);
            due = clock.now_ + interval;
            active = true;
        }
        void Stop() override { active = false; }
        bool IsActive() const override { return active; }

        ManualClock &clock;
        int interval = 1;
        int64_t due = 0;
        bool active = false;
    };

    int64_t now_ = 0;
    std::vector<Timer *> timers_; // creation order breaks ties
};
