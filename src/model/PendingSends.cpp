/*
 * Keeps unique non-negative addresses in first-queued order; TakeAll hands them over and leaves
 * the list empty.
 */
#include "model/PendingSends.h"

#include <algorithm>
#include <utility>

void PendingSends::Add(int addr) {
    if (addr < 0) return;
    if (std::find(addrs_.begin(), addrs_.end(), addr) == addrs_.end()) addrs_.push_back(addr);
}

std::vector<int> PendingSends::TakeAll() {
    return std::exchange(addrs_, {});
}
