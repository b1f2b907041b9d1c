/*
 * Stores bound controls in a vector in binding order and indexes those with an address in a
 * multimap from address to vector position. Lookups by address walk that multimap's equal range;
 * lookups by kind and index scan the vector.
 */
#include "console/ControlBindings.h"

void ControlBindings::Clear() {
    controls_.clear();
    byAddr_.clear();
}

void ControlBindings::Add(const Control &c) {
    controls_.push_back(c);
    // The stored position is the index just pushed. A negative addr keeps the control out of the
    // index, so At and SliderAt never return it.
    if (c.addr >= 0) byAddr_.emplace(c.addr, controls_.size() - 1);
}

std::vector<ControlBindings::Control> ControlBindings::At(int addr) const {
    std::vector<Control> out;
    auto [from, to] = byAddr_.equal_range(addr);
    for (auto it = from; it != to; ++it) out.push_back(controls_[it->second]);
    return out;
}

int ControlBindings::SliderAt(int addr) const {
    auto [from, to] = byAddr_.equal_range(addr);
    for (auto it = from; it != to; ++it)
        if (controls_[it->second].kind == page_table::Kind::Slider)
            return controls_[it->second].index;
    return -1;
}

int ControlBindings::AddrOf(page_table::Kind kind, int index) const {
    for (const Control &c : controls_)
        if (c.kind == kind && c.index == index) return c.addr;
    return -1;
}
