#pragma once

#include "model/ParamItem.h"
#include "model/ValueTables.h"

#include <QString>

#include <cstdint>
#include <optional>

// What one parameter record may hold, so that every part of the program can
// take it: the frame codec can send it without a reserved byte, the
// speaker's reply of it parses back to the same record, the curve code
// draws it with finite numbers and the controls can show it. Mode files, the
// blocks read from the speaker and the frames built for it are all checked
// here; nothing is clamped, a record either passes or names its first fault.
//
// A band (ItemKind 1 in slot 0 of its address) is judged by its shape,
// frequency, gain, Q and shelf slope; every other record by its Value. The
// layout flags (ItemKind, InUse, PerBassMode, EQdisabled) have their own
// check, LayoutFault.
namespace RecordRules {

// The largest value a value pair carries (first byte at most 249).
constexpr int32_t kMaxValue = 62499;

constexpr int32_t kMaxQType = 2; // 0 peaking, 1 and 2 the two shelves
constexpr int32_t kMaxFreqIndex = ValueTables::kFreqMaxIndex;
constexpr int32_t kMaxQIndex = ValueTables::kQMaxIndex; // peaking Q and shelf slope

// Raw band gains (dB x 10 + 250): from -25.0 dB, the least a value pair
// carries, to +16.0 dB, the top of the plot. The defaults reach +15.0 dB.
constexpr int32_t kMinBandGain = 0;
constexpr int32_t kMaxBandGain = 410;

constexpr int32_t kMaxItemKind = 3;

// The first field of a record that breaks the rule, with its value and the
// limits it has to keep.
struct Fault {
    ParamField field;
    int64_t value;
    int64_t min;
    int64_t max;
    bool operator==(const Fault &) const = default;
};

std::optional<Fault> BandFault(const ParamItem &item);
std::optional<Fault> PlainFault(const ParamItem &item);
// BandFault when band, else PlainFault.
std::optional<Fault> ValueFault(const ParamItem &item, bool band);
// ItemKind above 3, or a flag that is neither 0 nor -1.
std::optional<Fault> LayoutFault(const ParamItem &item);

// The field's name as the record calls it ("Gain", "SQ", ...).
QString FieldName(ParamField field);

// "字段 Gain 的值 2000 超出允许范围 0 … 410", for messages that say where.
QString FaultText(const Fault &fault);

// A raw band gain held inside the band limits, for code that computes with
// gains that did not pass the rule (a plot point being dragged, a test).
constexpr int32_t ClampBandGain(int64_t raw) {
    return raw < kMinBandGain   ? kMinBandGain
           : raw > kMaxBandGain ? kMaxBandGain
                                : static_cast<int32_t>(raw);
}

} // namespace RecordRules
