#pragma once

#include <QString>

#include <span>

// Names of the parameters of menu kinds 0 ... 9, in catalogue order. Kind 10
// has no catalogue, and some addresses of the other kinds are named only by
// the controls that edit them.
namespace MenuCatalogue {

struct Entry {
    const char *name; // UTF-8, shown exactly as stored
    int menuAddr;     // position inside the kind, 0 ... 255
};

constexpr int kCatalogueKinds = 10; // kinds 0 ... 9

// Entries of a kind in catalogue order; empty outside kinds 0 ... 9.
std::span<const Entry> Entries(int kind);

// Number of entries of a kind; 0 outside kinds 0 ... 9.
int EntryCount(int kind);

// Name at a catalogue position; empty when the kind or position has none.
QString NameAt(int kind, int position);

// Addr (kind x 256 + menu address) at a catalogue position; -1 when none.
int AddrAt(int kind, int position);

// Name of a parameter address; empty when the catalogue does not name it.
QString NameOfAddr(int addr);

} // namespace MenuCatalogue
