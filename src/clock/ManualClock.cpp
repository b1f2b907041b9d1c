/*
 * Keeps a virtual millisecond clock and its timers in a Registry held by shared_ptr, so the clock
 * and every ManualTimer can be destroyed in either order. Each timer is an Entry keyed by an id
 * from a counter. A ManualTimer only edits its own entry, while the clock scans all entries to
 * fire the earliest one due. Advance and RunUntil both move time through repeated FireNext calls.
 * FireNext first sets the clock to the fired timer's due time, so a callback sees NowMs equal to
 * its due time unless that time had already passed.
 */
#include "clock/ManualClock.h"

#include <QCoreApplication>
#include <algorithm>
#include <map>

// Shared by the clock and its timers, so that either may go first.
struct ManualClock::Registry {
    struct Entry {
        std::function<void()> onTimeout;
        TimerMode mode = TimerMode::Periodic;
        int interval = 0;
        bool active = false;
        int64_t due = 0;
        uint64_t seq = 0; // start order, breaks ties between equal due times
    };
    int64_t now = 0;
    uint64_t nextSeq = 0;
    uint64_t nextId = 0;
    std::map<uint64_t, Entry> timers;
};

namespace {

class ManualTimer : public Timer {
public:
    ManualTimer(std::shared_ptr<ManualClock::Registry> registry, uint64_t id)
        : registry_(std::move(registry)), id_(id) {}
    ~ManualTimer() override { registry_->timers.erase(id_); }

    void Start(int intervalMs) override {
        auto &t = registry_->timers.at(id_);
        t.interval = intervalMs;
        t.active = true;
        // Restarting recomputes due from the current virtual time and takes a fresh seq, so a
        // restarted timer goes behind others already due at the same moment.
        t.due = registry_->now + intervalMs;
        t.seq = registry_->nextSeq++;
    }
    void Stop() override { registry_->timers.at(id_).active = false; }
    bool IsActive() const override { return registry_->timers.at(id_).active; }
    int Interval() const override { return registry_->timers.at(id_).interval; }

private:
    std::shared_ptr<ManualClock::Registry> registry_;
    uint64_t id_;
};

} // namespace

ManualClock::ManualClock() : registry_(std::make_shared<Registry>()) {}

ManualClock::~ManualClock() = default;

std::unique_ptr<Timer> ManualClock::CreateTimer(std::function<void()> onTimeout, TimerMode mode) {
    // Ids come from a counter and are never reused, so a timer destroyed and one created later
    // cannot share an entry.
    const uint64_t id = registry_->nextId++;
    Registry::Entry &t = registry_->timers[id];
    t.onTimeout = std::move(onTimeout);
    t.mode = mode;
    return std::make_unique<ManualTimer>(registry_, id);
}

int64_t ManualClock::NowMs() const {
    return registry_->now;
}

std::optional<int64_t> ManualClock::NextDueMs() const {
    std::optional<int64_t> next;
    for (const auto &[id, t] : registry_->timers)
        if (t.active && (!next || t.due < *next)) next = t.due;
    return next;
}

bool ManualClock::FireNext(int64_t limit) {
    Registry &r = *registry_;
    uint64_t bestId = 0;
    const Registry::Entry *best = nullptr;
    for (const auto &[id, t] : r.timers) {
        if (!t.active || t.due > limit) continue;
        // The earliest due time wins; on equal due times the lower seq, that is the earlier Start
        // or reschedule, wins.
        if (!best || t.due < best->due || (t.due == best->due && t.seq < best->seq)) {
            best = &t;
            bestId = id;
        }
    }
    if (!best) return false;
    // best is a const pointer from the scan, so the entry is looked up again for a mutable
    // reference.
    Registry::Entry &t = r.timers.at(bestId);
    // Time never moves backward: an entry that is already overdue fires at the present time.
    if (t.due > r.now) r.now = t.due;
    if (t.mode == TimerMode::SingleShot) {
        t.active = false;
    } else {
        // A zero interval would fire for ever without time moving on.
        t.due = r.now + std::max(t.interval, 1);
        // A fresh seq sends the rescheduled timer behind others due at the same moment: if A (seq
        // 0) and B (seq 1) are due at 10 with a zero interval, they fire A, B, then A again with
        // seq 2.
        t.seq = r.nextSeq++;
    }
    // The callback may delete or restart this very timer; run a copy.
    const std::function<void()> callback = t.onTimeout;
    callback();
    return true;
}

bool ManualClock::RunUntil(const std::function<bool()> &done, int timeoutMs) {
    const bool timed = timeoutMs != kNoTimeout;
    // With now 5000 and timeout 200 the limit is 5200; a negative timeout counts as 0; without a
    // timeout the limit lies runLimitMs_ ahead, one hour by default.
    const int64_t limit = registry_->now + (timed ? std::max(timeoutMs, 0) : runLimitMs_);
    while (!done()) {
        RunPending();
        // Checked again after the pending events, so no timer fires once the condition already
        // holds.
        if (done()) break;
        if (!FireNext(limit)) {
            if (timed && registry_->now < limit) registry_->now = limit;
            break;
        }
    }
    return done();
}

void ManualClock::RunPending() {
    QCoreApplication::processEvents();
}

void ManualClock::Advance(int64_t ms) {
    const int64_t target = registry_->now + ms;
    while (FireNext(target)) {
    }
    // Example: with now 0 and a periodic 30 ms timer started at 0, Advance(100) fires it at 30, 60
    // and 90; the next due time, 120, lies beyond the target, and time ends at 100.
    if (registry_->now < target) registry_->now = target;
}
