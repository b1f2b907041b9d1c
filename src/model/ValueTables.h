#pragma once

#include <array>
#include <cstdint>
#include <span>

// The fixed frequency and Q tables through which band and filter settings are
// stored as indexes, and the default band lists. Built at compile time, so
// there is no BuildValueTables step to run before BuildDefaults; they never
// change.
namespace ValueTables {

constexpr int kTableSize = 501; // both tables have room for 501 entries
constexpr int kFreqCount = 363; // entries 0 ... 362 used: 17 ... 20220 Hz
constexpr int kQCount = 101;    // entries 0 ... 100 used: 0.40 ... 128.00

constexpr int kFreqMinIndex = 0;   // 17 Hz, also "high-pass off"
constexpr int kFreqMaxIndex = 362; // 20220 Hz, also "low-pass off"
constexpr int kQMaxIndex = 100;

using Table = std::array<float, kTableSize>;

// Hz per index; entries beyond kFreqCount are 0.
extern const Table FreqTable;
// Q per index; entries beyond kQCount are 0.
extern const Table QTable;

// Smallest index whose FreqTable entry is >= hz (compared as 32-bit floats);
// kFreqMaxIndex when hz is above the table (or not a number).
int FreqIndexOf(float hz);

// Smallest index whose QTable entry is >= q; kQMaxIndex when q is above the
// table (or not a number).
int QIndexOf(float q);

// Band-list selectors used when laying out default equaliser bands.
enum BandListSelector : int {
    kBands15 = 15,     // music input and microphones
    kBands10 = 10,     // main output
    kBands7 = 7,       // auxiliary and centre output
    kBands5Effect = 5, // echo, reverb and effect equalisers
    kBands5Sub = 51,   // subwoofer
};

// Default band centre frequencies (Hz) of a selector; empty for an unknown one.
std::span<const float> BandList(int selector);

} // namespace ValueTables
