/*
 * Implements LinkClock on the Qt event loop: each RunUntil pass pushes a QEventLoop onto loops_,
 * Wake quits every loop on that stack, and NowMs reads a timer started at construction.
 */
#pragma once

#include "link/LinkClock.h"

#include <QElapsedTimer>
#include <vector>

class QEventLoop;

// The program's clock: QTimer timers and nested QEventLoop waits.
class QtLinkClock : public LinkClock {
public:
    QtLinkClock();

    std::unique_ptr<LinkTimer> CreateTimer(std::function<void()> onTimeout,
                                           TimerMode mode = TimerMode::Periodic) override;
    void RunUntil(const std::function<bool()> &done) override;
    void Wake() override;
    void RunPending() override;
    int64_t NowMs() const override { return elapsed_.elapsed(); }

private:
    QElapsedTimer elapsed_;
    std::vector<QEventLoop *> loops_; // innermost last
};
