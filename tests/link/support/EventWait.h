#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>

// Runs Qt events until done() holds. Real sockets on loopback answer within
// milliseconds; the deadline only keeps a broken test from hanging.
inline bool WaitFor(const std::function<bool()> &done, int deadlineMs = 10000) {
    const QDeadlineTimer deadline(deadlineMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}
