#pragma once

#include "SpeakerStream.h"
#include "link/Transport.h"

#include <deque>
#include <memory>

class Clock;
class Timer;
class SpeakerDevice;

// The simulated speaker as a transport inside the console's process. What the
// speaker sends back is delivered later through the clock's timers (after the
// reply delay of the device's options, at the earliest on the next turn of
// the event loop), never from inside SendBytes, as with a real transport.
// The closeAtRequest fault ends the connection as a TCP peer does: what was
// still to be delivered is lost, PeerClosed follows, and nothing is carried
// until the fault is cleared.
class InProcessSpeaker : public Transport {
    Q_OBJECT
public:
    InProcessSpeaker(SpeakerDevice &device, Clock &clock, QObject *parent = nullptr);
    ~InProcessSpeaker() override;

    bool SendBytes(const QByteArray &bytes) override;

    // The speaker resets its key shift and sends FD.
    void SendKeyShiftReset();

    SpeakerDevice &Device() { return device_; }

private:
    void Schedule(const QByteArray &bytes, int delayMs);
    void DeliverDue();
    // Whether the closeAtRequest fault ends the connection now.
    bool ClosingNow();

    struct Pending {
        int64_t due;
        QByteArray bytes;
    };

    SpeakerDevice &device_;
    Clock &clock_;
    SpeakerStream stream_;
    std::unique_ptr<Timer> timer_;
    std::deque<Pending> pending_;       // in due order
    std::unique_ptr<Timer> closeTimer_; // reports the close after SendBytes
    bool closed_ = false;
};
