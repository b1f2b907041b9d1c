#include "link/QtLinkClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

class QtLinkTimer : public LinkTimer {
public:
    QtLinkTimer(std::function<void()> onTimeout, TimerMode mode) {
        timer_.setSingleShot(mode == TimerMode::SingleShot);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, std::move(onTimeout));
    }
    void Start(int intervalMs) override { timer_.start(intervalMs); }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }
    int Interval() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

} // namespace

QtLinkClock::QtLinkClock() {
    elapsed_.start();
}

std::unique_ptr<LinkTimer> QtLinkClock::CreateTimer(std::function<void()> onTimeout,
                                                    TimerMode mode) {
    return std::make_unique<QtLinkTimer>(std::move(onTimeout), mode);
}

void QtLinkClock::RunUntil(const std::function<bool()> &done) {
    // Each pass runs a loop until something wakes it; a wake meant for an
    // inner wait also ends the outer loops, which test their own condition
    // and go on waiting when it does not hold yet.
    while (!done()) {
        QEventLoop loop;
        loops_.push_back(&loop);
        const int result = loop.exec();
        loops_.pop_back();
        // The application is quitting: loops return at once from now on, so
        // waiting on would only spin.
        if (result < 0) break;
    }
}

void QtLinkClock::Wake() {
    for (QEventLoop *loop : loops_) loop->quit();
}

void QtLinkClock::RunPending() {
    QCoreApplication::processEvents();
}
