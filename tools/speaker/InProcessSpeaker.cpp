#include "InProcessSpeaker.h"

#include "SpeakerDevice.h"
#include "clock/Clock.h"

#include <algorithm>

InProcessSpeaker::InProcessSpeaker(SpeakerDevice &device, Clock &clock, QObject *parent)
    : Transport(parent), device_(device), clock_(clock), stream_(device),
      timer_(clock.CreateTimer([this] { DeliverDue(); }, TimerMode::SingleShot)) {}

InProcessSpeaker::~InProcessSpeaker() = default;

bool InProcessSpeaker::SendBytes(const QByteArray &bytes) {
    const QByteArray out = stream_.Feed(bytes);
    if (!out.isEmpty()) Schedule(out, device_.Options().replyDelayMs);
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
