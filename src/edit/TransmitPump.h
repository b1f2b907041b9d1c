#pragma once

#include "model/PendingSends.h"

#include <memory>

class CommandSender;
class ConnectionManager;
class Clock;
class Timer;
class ParamModel;

// The console's transmit pump (tmrTransIns): the edit paths queue what they
// changed, and every kTickMs the pump sends one WriteParam frame per queued
// address, the plot's points first, then the controls' addresses, each in
// the order first queued. The frame is built from the store as it leaves,
// so repeated edits of one address between ticks cost one frame carrying
// the newest value; edits of different addresses are all sent.
//
// Only edits made while the link is up are queued, and a tick while it is
// down drops everything waiting: an edit made offline is never sent later.
// The result of a send is not looked at; a failed send is not repeated.
//
// Each send is a full exchange that lets events run while it waits. The
// timer is stopped for the whole tick, so no tick runs inside another;
// edits made during the waits leave on the next tick. The timer sleeps
// after a tick that found nothing; an edit wakes it and leaves at once, and
// while edits keep coming the ticks follow kTickMs apart, so a burst costs
// at most one frame per address per tick and an idle console does not wake
// up for nothing.
//
// Holds references to the model, the sender, the link and the clock, which must
// outlive it.
class TransmitPump {
public:
    static constexpr int kTickMs = 10;

    TransmitPump(const ParamModel &model, CommandSender &sender, ConnectionManager &link,
                 Clock &clock);
    ~TransmitPump();

    // A point written by the plot: its parameter address (the band item or
    // the filter's cut-off item). Ignored while offline or for addr < 0.
    void QueuePoint(int addr);
    // A control's parameter address. Ignored while offline or for addr < 0.
    void QueueAddr(int addr);

    // The tick: sends what is queued (see above).
    void Tick();

    // Window unload: no further ticks; what waits is dropped.
    void Shutdown();

    bool Waiting() const { return !points_.Empty() || !addrs_.Empty(); }
    bool TimerActive() const;
    // Frames the pump has handed to the link (sent or failed), for figures.
    long FramesSent() const { return framesSent_; }

private:
    void Queue(PendingSends &queue, int addr);
    void WakeUp();

    const ParamModel &model_;
    CommandSender &sender_;
    ConnectionManager &link_;
    std::unique_ptr<Timer> timer_;
    PendingSends points_;
    PendingSends addrs_;
    bool inTick_ = false;
    bool shutDown_ = false;
    long framesSent_ = 0;
};
