/*
 * Feeds the console's bytes to a SpeakerStream over the device and queues the stream's output for
 * timed delivery. Schedule appends to pending_ and arms the single-shot timer. DeliverDue emits
 * each entry that has come due and re-arms the timer for the next one. ClosingNow drops the whole
 * queue and fires closeTimer_ once the device has logged closeAtRequest requests.
 */
#include "InProcessSpeaker.h"

#include "SpeakerDevice.h"
#include "clock/Clock.h"

#include <algorithm>

InProcessSpeaker::InProcessSpeaker(SpeakerDevice &device, Clock &clock, QObject *parent)
    : Transport(parent), device_(device), clock_(clock), stream_(device),
      timer_(clock.CreateTimer([this] { DeliverDue(); }, TimerMode::SingleShot)),
      closeTimer_(clock.CreateTimer([this] { emit PeerClosed(); }, TimerMode::SingleShot)) {}

InProcessSpeaker::~InProcessSpeaker() = default;

bool InProcessSpeaker::SendBytes(const QByteArray &bytes) {
    // A closed link reopens only after the fault option has been set back to zero.
    if (closed_ && device_.Options().closeAtRequest == 0) closed_ = false;
    if (closed_) return false;
    const QByteArray out = stream_.Feed(bytes);
    if (ClosingNow()) return true;
    if (!out.isEmpty()) Schedule(out, device_.Options().replyDelayMs);
    return true;
}

bool InProcessSpeaker::ClosingNow() {
    const int at = device_.Options().closeAtRequest;
    if (at <= 0 || device_.Requests().size() < at) return false;
    closed_ = true;
    pending_.clear();
    timer_->Stop();
    closeTimer_->Start(0);
    return true;
}

void InProcessSpeaker::SendKeyShiftReset() {
    Schedule(device_.ResetKeyShift(), 0);
}

void InProcessSpeaker::Schedule(const QByteArray &bytes, int delayMs) {
    const int64_t due = clock_.NowMs() + std::max(delayMs, 0);
    // Later deliveries never overtake earlier ones, like bytes on a wire.
    const int64_t at = pending_.empty() ? due : std::max(due, pending_.back().due);
    pending_.push_back({at, bytes});
    // The timer is started only when idle. A running timer already targets the front entry, and
    // appending never makes the front due later.
    if (!timer_->IsActive()) timer_->Start(int(pending_.front().due - clock_.NowMs()));
}

void InProcessSpeaker::DeliverDue() {
    while (!pending_.empty() && pending_.front().due <= clock_.NowMs()) {
        const QByteArray bytes = pending_.front().bytes;
        pending_.pop_front();
        emit DataArrived(bytes);
    }
    if (!pending_.empty())
        timer_->Start(int(std::max<int64_t>(pending_.front().due - clock_.NowMs(), 0)));
}
