#include "clock/QtClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int kCoarseFromMs = 50;

class QtTimer : public Timer {
public:
    QtTimer(std::function<void()> onTimeout, TimerMode mode) {
        timer_.setSingleShot(mode == TimerMode::SingleShot);
        QObject::connect(&timer_, &QTimer::timeout, std::move(onTimeout));
    }
    void Start(int intervalMs) override {
        // Slow timers may fire up to 5 % off, which lets Qt fire the base
        // tick, the start sync and the edge tracker in one wake-up; short
        // ones (the USB poll, the pump, the redraw) stay exact.
        timer_.setTimerType(intervalMs >= kCoarseFromMs ? Qt::CoarseTimer : Qt::PreciseTimer);
        timer_.start(intervalMs);
    }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }
    int Interval() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

} // namespace

QtClock::QtClock() {
    elapsed_.start();
}

std::unique_ptr<Timer> QtClock::CreateTimer(std::function<void()> onTimeout, TimerMode mode) {
    return std::make_unique<QtTimer>(std::move(onTimeout), mode);
}

bool QtClock::RunUntil(const std::function<bool()> &done, int timeoutMs) {
    bool expired = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        expired = true;
        Wake();
    });
    if (timeoutMs != kNoTimeout) deadline.start(std::max(timeoutMs, 0));
    QTimer recheck;
    QObject::connect(&recheck, &QTimer::timeout, [this] { Wake(); });
    recheck.start(kRecheckMs);

    // Each pass runs a loop until something wakes it; a wake meant for an
    // inner wait also ends the outer loops, which test their own condition
    // and go on waiting when it does not hold yet.
    while (!done() && !expired) {
        QEventLoop loop;
        loops_.push_back(&loop);
        const int result = loop.exec();
        loops_.pop_back();
        // The application is quitting: loops return at once from now on, so
        // waiting on would only spin.
        if (result < 0) break;
    }
    return done();
}

void QtClock::Wake() {
    for (QEventLoop *loop : loops_) loop->quit();
}

void QtClock::RunPending() {
    QCoreApplication::processEvents();
}
