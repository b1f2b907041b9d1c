#pragma once

#include "model/ParamItem.h"

#include <QString>

#include <vector>

// The parameters in which two tables differ (two mode files, the console
// and a file, the A and B tunings of a comparison), in the words the console
// shows them: page, parameter name, both values in display units, grouped by
// page. Used by the console's differences view and `tavimora-cli diff`.
//
// What is compared: the addresses in use in either table (slot 0's InUse),
// by what the speaker runs: a band's six band fields, any other item's
// Value. Per-bass-mode addresses are compared in each chosen slot; shared and
// global ones once, because both bass modes run the same value (globals from
// slot 0, shared ones from slot 0 or the one chosen slot). Slot 2, the defaults, is never compared. Values are
// compared as shown; when the speaker's values differ but their display does
// not (a value past a slider's end, two shape codes shown alike), the raw
// values are listed as "原始值".
struct ValueChange {
    QString label; // "增益", "频率", ...; empty for a parameter's single value
    QString a;     // as shown, with its unit; "—" when the table has no such value
    QString b;
};

struct ParamDifference {
    int addr = 0;
    int slot = -1; // 0 singing, 1 dancing; -1 one value for both bass modes
    QString name;  // the console's name of the parameter
    std::vector<ValueChange> changes;
};

struct PageDifferences {
    int kind = 0;     // menu kind: console page 0 ... 7, or 8 ... 10
    QString pageName; // "音乐输入" ... "系统"
    std::vector<ParamDifference> params;
};

namespace ParamDiff {

constexpr int kBothSlots = -1;

// The differences of b against a, pages in kind order, parameters in address
// order. slot: 0 or 1 compares that bass mode only, kBothSlots both; any
// other number compares nothing.
std::vector<PageDifferences> Between(const ParamTable &a, const ParamTable &b,
                                     int slot = kBothSlots);

// Number of differing parameters (a parameter of both slots counts twice).
int Count(const std::vector<PageDifferences> &pages);

// One line per parameter, under a heading per page, ending with the count:
//   音乐输入
//     频段3（唱歌）增益  A: -3.0 dB  B: +2.0 dB
//   共 1 处不同
// or "两者相同" when there are none. Lines end with '\n'.
QString Text(const std::vector<PageDifferences> &pages);

// A parameter's name with its bass mode when it has one per bass mode:
// "频段3（唱歌）", "音乐音量".
QString Name(const ParamDifference &param);

// One parameter's line without indent or page: "频段3（唱歌）增益  A: … B: …"
// (several changed values of one parameter joined by "；").
QString Line(const ParamDifference &param);

} // namespace ParamDiff
