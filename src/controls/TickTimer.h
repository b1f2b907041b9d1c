#pragma once

#include <functional>
#include <memory>

// A repeating timer the controls use for press-and-hold. Injected so that
// tests can fire ticks by hand instead of waiting out real time.
class TickTimer {
public:
    virtual ~TickTimer() = default;
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    // Called on every tick.
    std::function<void()> onTick;
};

using TickTimerFactory = std::function<std::unique_ptr<TickTimer>()>;

// The real timer, backed by QTimer.
std::unique_ptr<TickTimer> MakeQtTickTimer();
