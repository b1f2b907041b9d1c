#pragma once

#include "clock/Clock.h"

#include <QElapsedTimer>
#include <vector>

class QEventLoop;

// The program's clock: QTimer timers (precise) and nested QEventLoop waits.
// A wait tests its condition when woken and at least every kRecheckMs, so a
// condition that nobody wakes for (a socket's state) still ends it. Its
// timers do not refer to the clock object and may outlive it.
class QtClock : public Clock {
public:
    static constexpr int kRecheckMs = 10;

    QtClock();

    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout,
                                       TimerMode mode = TimerMode::Periodic) override;
    bool RunUntil(const std::function<bool()> &done, int timeoutMs) override;
    void Wake() override;
    void RunPending() override;
    int64_t NowMs() const override { return elapsed_.elapsed(); }

private:
    QElapsedTimer elapsed_;
    std::vector<QEventLoop *> loops_; // innermost last
};
