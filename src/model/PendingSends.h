#pragma once

#include <vector>

// Parameter addresses waiting to be sent, in the order they were first
// queued. Queuing an address that is already waiting keeps its place (the
// frame is built from the store when it leaves, so it carries the newest
// value); another address joins the end and is never dropped. No widgets,
// no clock: the transmit pump drains it on its tick.
class PendingSends {
public:
    // Negative addresses mean "none" and are ignored.
    void Add(int addr);
    // Everything waiting, oldest first; the queue is empty afterwards.
    std::vector<int> TakeAll();
    void Clear() { addrs_.clear(); }
    bool Empty() const { return addrs_.empty(); }
    int Size() const { return int(addrs_.size()); }

private:
    std::vector<int> addrs_; // few at a time: a linear search beats a set
};
