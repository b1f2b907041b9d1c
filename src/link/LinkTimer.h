#pragma once

// A timer of the link, created by a LinkClock. It calls the callback given to
// LinkClock::CreateTimer each time it runs out; a periodic timer then starts
// its next interval, a single-shot timer stops.
class LinkTimer {
public:
    virtual ~LinkTimer() = default;

    // Starts the timer, or restarts it when it is already running.
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    virtual int Interval() const = 0;
};
