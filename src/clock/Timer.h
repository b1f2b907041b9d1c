#pragma once

// How a timer behaves when it runs out: a periodic timer starts its next
// interval, a single-shot timer stops.
enum class TimerMode { Periodic, SingleShot };

// A timer created by a Clock. It calls the callback given to
// Clock::CreateTimer each time it runs out, on the program's one thread.
// Intervals are milliseconds. Whoever created it owns it; destroying it stops
// it.
class Timer {
public:
    virtual ~Timer() = default;

    // Starts the timer, or restarts it when it is already running.
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    virtual int Interval() const = 0;
};
