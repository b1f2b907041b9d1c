#pragma once

#include "model/ParamItem.h"

#include <QString>

#include <vector>

// The parameters of a mode as the console shows them, for readable exports:
// every (address, slot) in use with its page, channel and name, and its
// values as the controls display them. Numbers are text with '.' as the
// decimal point, whatever the locale; switches are booleans.
struct ReadoutValue {
    QString key;   // "freq", "gain", "q", "s", "shape", "on", "value", "muted"
    QString label; // the same in Chinese, for tables: "频率", "增益", ...
    QString text;  // as shown: "1000", "-3.0", "OFF", "LinkWitz 48dB"
    QString unit;  // "Hz", "dB", "ms", "%" or empty
    bool isBool = false;
    bool boolValue = false;
    bool isNumber = false; // text is a plain decimal number
};

struct ParamReadout {
    int addr = 0;
    int slot = 0;
    int page = -1;   // console page 0 ... 7, -1 for the page-less kinds
    QString channel; // the menu kind's name: "音乐输入" ... "系统"
    QString name;    // unique within the kind
    std::vector<ReadoutValue> values;
};

namespace ParamReadouts {

// In file order: address by address, the slots of an address together.
std::vector<ParamReadout> Of(const ParamTable &table);

// One record.
ParamReadout Of(const ParamTable &table, int slot, int addr);

} // namespace ParamReadouts
