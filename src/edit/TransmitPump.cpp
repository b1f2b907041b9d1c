#include "edit/TransmitPump.h"

#include "link/CommandSender.h"
#include "link/ConnectionManager.h"
#include "clock/Clock.h"
#include "model/ParamModel.h"

TransmitPump::TransmitPump(const ParamModel &model, CommandSender &sender, ConnectionManager &link,
                           Clock &clock)
    : model_(model), sender_(sender), link_(link),
      timer_(clock.CreateTimer([this] { Tick(); }, TimerMode::SingleShot)) {}

TransmitPump::~TransmitPump() = default;

void TransmitPump::QueuePoint(int addr) {
    Queue(points_, addr);
}
void TransmitPump::QueueAddr(int addr) {
    Queue(addrs_, addr);
}

void TransmitPump::Queue(PendingSends &queue, int addr) {
    if (shutDown_ || addr < 0 || !link_.Online()) return;
    queue.Add(addr);
    WakeUp();
}

void TransmitPump::WakeUp() {
    // Asleep: the first edit leaves at once. Inside a tick, or in the tick
    // interval after one that sent, the timer is running already.
    if (!inTick_ && !timer_->IsActive()) timer_->Start(0);
}

bool TransmitPump::TimerActive() const {
    return timer_->IsActive();
}

void TransmitPump::Tick() {
    if (inTick_ || shutDown_) return;
    timer_->Stop();
    inTick_ = true;
    // What waits now goes in this tick; edits made during its waits, next tick.
    const std::vector<int> points = points_.TakeAll();
    const std::vector<int> addrs = addrs_.TakeAll();
    for (const std::vector<int> *batch : {&points, &addrs})
        for (int addr : *batch) {
            if (!link_.Online()) break;
            sender_.SendCommand(Command::WriteParam, model_.BassMode, addr);
            ++framesSent_;
        }
    inTick_ = false;
    if (!link_.Online()) {
        points_.Clear();
        addrs_.Clear();
    }
    // A tick that sent is followed by another one interval later, so sends
    // stay at least a tick apart; a tick that found nothing lets it sleep.
    if ((Waiting() || !points.empty() || !addrs.empty()) && !shutDown_) timer_->Start(kTickMs);
}

void TransmitPump::Shutdown() {
    shutDown_ = true;
    timer_->Stop();
    points_.Clear();
    addrs_.Clear();
}
