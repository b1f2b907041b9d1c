/*
 * Checks parameter records against fixed inclusive ranges and reports only the first field that
 * fails, in a fixed field order. FieldName and FaultText turn a Fault into a message.
 */
#include "model/RecordRules.h"

namespace RecordRules {

namespace {

// Both bounds are inclusive. Values are widened to int64, so any int16 or int32 field compares
// without overflow. For example, a Gain of 2000 against 0 ... 410 gives Fault{Gain, 2000, 0, 410}.
std::optional<Fault> Outside(ParamField field, int64_t value, int64_t min, int64_t max) {
    if (value >= min && value <= max) return std::nullopt;
    return Fault{field, value, min, max};
}

// Stored flags are 0 (false) or -1 (true).
std::optional<Fault> NotFlag(ParamField field, int16_t value) {
    return Outside(field, value, -1, 0);
}

} // namespace

std::optional<Fault> BandFault(const ParamItem &item) {
    // Fields are checked in the order QType, Freq, Gain, Q, SQ, and the function stops at the
    // first failure. EQdisabled is not judged here; LayoutFault covers it.
    if (auto f = Outside(ParamField::QType, item.QType, 0, kMaxQType)) return f;
    if (auto f = Outside(ParamField::Freq, item.Freq, 0, kMaxFreqIndex)) return f;
    if (auto f = Outside(ParamField::Gain, item.Gain, kMinBandGain, kMaxBandGain)) return f;
    if (auto f = Outside(ParamField::Q, item.Q, 0, kMaxQIndex)) return f;
    return Outside(ParamField::SQ, item.SQ, 0, kMaxQIndex);
}

std::optional<Fault> PlainFault(const ParamItem &item) {
    return Outside(ParamField::Value, item.Value, 0, kMaxValue);
}

std::optional<Fault> ValueFault(const ParamItem &item, bool band) {
    return band ? BandFault(item) : PlainFault(item);
}

std::optional<Fault> LayoutFault(const ParamItem &item) {
    // ItemKind is checked before the three flags, so a record with both faults reports ItemKind.
    if (auto f = Outside(ParamField::ItemKind, item.ItemKind, 0, kMaxItemKind)) return f;
    if (auto f = NotFlag(ParamField::InUse, item.InUse)) return f;
    if (auto f = NotFlag(ParamField::PerBassMode, item.PerBassMode)) return f;
    return NotFlag(ParamField::EQdisabled, item.EQdisabled);
}

QString FieldName(ParamField field) {
    switch (field) {
    case ParamField::ItemKind:
        return QStringLiteral("ItemKind");
    case ParamField::Value:
        return QStringLiteral("Value");
    case ParamField::QType:
        return QStringLiteral("QType");
    case ParamField::Freq:
        return QStringLiteral("Freq");
    case ParamField::Gain:
        return QStringLiteral("Gain");
    case ParamField::Q:
        return QStringLiteral("Q");
    case ParamField::SQ:
        return QStringLiteral("SQ");
    case ParamField::InUse:
        return QStringLiteral("InUse");
    case ParamField::PerBassMode:
        return QStringLiteral("PerBassMode");
    case ParamField::EQdisabled:
        return QStringLiteral("EQdisabled");
    }
    // Reached only for a value outside the named enumerators, which gets an empty name.
    return {};
}

QString FaultText(const Fault &fault) {
    return QStringLiteral("字段 %1 的值 %2 超出允许范围 %3 … %4")
        .arg(FieldName(fault.field))
        .arg(fault.value)
        .arg(fault.min)
        .arg(fault.max);
}

} // namespace RecordRules
