#pragma once

#include "console/PageTable.h"

#include <map>
#include <vector>

// The console window's binding table: which control edits which parameter
// address, filled once by AssignControlAddrs and fixed afterwards. The
// window looks controls up by address (the curve points name their address,
// refreshes walk a page's controls) and by kind and index.
class ControlBindings {
public:
    struct Control {
        page_table::Kind kind;
        int index; // in its control array
        int addr;  // -1: no parameter (tag "Button", one-field tags)
        int page;  // 0 ... 7 by address range, -1 always visible
    };

    void Clear();
    void Add(const Control &c);

    const std::vector<Control> &All() const { return controls_; }
    // Controls bound to addr, in the order they were bound.
    std::vector<Control> At(int addr) const;
    // The slider bound to addr (the first one), or -1.
    int SliderAt(int addr) const;
    // Addr of a control; -1 when unbound or unknown.
    int AddrOf(page_table::Kind kind, int index) const;

private:
    std::vector<Control> controls_;
    std::multimap<int, size_t> byAddr_;
};
