/*
 * Turns parameter records into the rows of a readable export. For each record, Of(table, slot,
 * addr) fills in the address, slot, page and channel, then picks how to render the values. A band
 * becomes six values through AddBand. Any other record is rendered by its display's control: a
 * slider goes through AddSlider and SliderValues, a combo through ComboItems, and a switch becomes
 * a boolean. Text builds every value and sets isNumber from the final text. The table overload
 * visits only records whose InUse is non-zero.
 */
#include "model/ParamReadout.h"

#include "model/ComboItems.h"
#include "model/Conversions.h"
#include "model/PageNames.h"
#include "model/ParamDisplay.h"
#include "model/SliderValues.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr QChar kDot = QLatin1Char('.');
constexpr int kBandItem = 1;
constexpr int kMuteOffset = 250;
constexpr int kPages = 8;

// Matches an optional minus sign, digits and an optional fraction. For example, "1000" and "-3.0"
// match, while "OFF", "+1", ".5" and "1e3" do not. The regex is built once, on the first call.
bool IsNumber(const QString &text) {
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return number.match(text).hasMatch();
}

// isNumber is derived from the final text alone, so a value carrying a unit such as "Hz" still
// counts as a number when its text is plain digits.
ReadoutValue Text(const char *key, const char *label, const QString &text,
                  const QString &unit = {}) {
    ReadoutValue v;
    v.key = QString::fromLatin1(key);
    v.label = QString::fromUtf8(label);
    v.text = text;
    v.unit = unit;
    v.isNumber = IsNumber(text);
    return v;
}

ReadoutValue Bool(const char *key, const char *label, bool on) {
    ReadoutValue v = Text(key, label, on ? QStringLiteral("true") : QStringLiteral("false"));
    v.isBool = true;
    v.boolValue = on;
    v.isNumber = false;
    return v;
}

QString Number(int32_t v) {
    return QString::number(v);
}

// Always pushes six values in the order freq, gain, q, s, shape, on. A Freq index outside the
// frequency table makes FreqText return empty text, so the raw index is shown with no unit.
void AddBand(const ParamItem &item, std::vector<ReadoutValue> &out) {
    const QString freq = SliderValues::FreqText(item.Freq, kDot);
    out.push_back(Text("freq", "频率", freq.isEmpty() ? Number(item.Freq) : freq,
                       freq.isEmpty() ? QString() : QStringLiteral("Hz")));
    out.push_back(
        Text("gain", "增益", Conversions::GainText(item.Gain, kDot), QStringLiteral("dB")));
    // Only indices 0 ... 100 go through QText; any other index, negative included, is shown as its
    // raw number.
    auto ratio = [](int index) {
        return index >= 0 && index <= 100 ? Conversions::QText(index, kDot) : Number(index);
    };
    out.push_back(Text("q", "Q", ratio(item.Q)));
    out.push_back(Text("s", "S", ratio(item.SQ)));
    // As the plot draws it: any shape but 0 and 2 is a low shelf.
    const char *shape = item.QType == 0 ? "峰值" : item.QType == 2 ? "高架" : "低架";
    out.push_back(Text("shape", "形状", QString::fromUtf8(shape)));
    // The stored flag is 0 or -1, so "on" is true only when EQdisabled is 0.
    out.push_back(Bool("on", "开启", item.EQdisabled == 0));
}

// For example, a stored 260 with muteInValue set is read as muted with value 10. Without
// muteInValue, 260 stays 260 and no "muted" value is added.
void AddSlider(const ParamDisplay::Display &d, int32_t stored, std::vector<ReadoutValue> &out) {
    int32_t v = stored;
    const bool muted = d.muteInValue && v >= kMuteOffset;
    if (muted) v -= kMuteOffset;
    // The slider limits its position to 0 ... MaxValue and rounds it.
    const double p = std::clamp(SliderValues::PositionOf(d.valueType, v), 0.0, double(d.maxValue));
    QString text = SliderValues::Text(d.valueType, static_cast<int>(std::nearbyint(p)), kDot);
    if (text.endsWith(QLatin1Char('%'))) text.chop(1); // the unit says it
    out.push_back(Text("value", "值", text, d.unit));
    // Readouts of displays with mute in their value therefore carry two values, the others one.
    if (d.muteInValue) out.push_back(Bool("muted", "静音", muted));
}

} // namespace

namespace ParamReadouts {

// slot and addr index the table directly, so both must lie inside it.
ParamReadout Of(const ParamTable &table, int slot, int addr) {
    const ParamItem &item = table[slot][addr];
    const ParamDisplay::Display d = ParamDisplay::Of(addr);
    ParamReadout r;
    r.addr = addr;
    r.slot = slot;
    const int kind = addr / kMenuAddrsPerKind;
    // Kinds 0 ... 7 map straight to console pages; every later kind has no page.
    r.page = kind < kPages ? kind : -1;
    r.channel = PageNames::KindName(kind);
    r.name = d.name;
    // Band detection reads slot 0, not `slot`. Every slot of a band address therefore reads as a
    // band, whatever its own ItemKind holds.
    if (table[0][addr].ItemKind == kBandItem) {
        AddBand(item, r.values);
        return r;
    }
    switch (d.control) {
    case ParamDisplay::Control::Slider:
        AddSlider(d, item.Value, r.values);
        break;
    // std::min only caps values from above. When At gives empty text for the value, the raw number
    // is shown instead.
    case ParamDisplay::Control::Combo: {
        // A value beyond the last item shows the last item.
        const int count = static_cast<int>(ComboItems::Of(d.showType).size());
        const QString text = ComboItems::At(d.showType, std::min(item.Value, count - 1));
        r.values.push_back(Text("value", "值", text.isEmpty() ? Number(item.Value) : text));
        break;
    }
    case ParamDisplay::Control::Switch:
        r.values.push_back(Bool("value", "值", item.Value != 0));
        break;
    case ParamDisplay::Control::Choice:
    case ParamDisplay::Control::Plain:
        r.values.push_back(Text("value", "值", Number(item.Value)));
        break;
    }
    return r;
}

// Addresses form the outer loop, so the slots of one address sit next to each other in the result.
std::vector<ParamReadout> Of(const ParamTable &table) {
    std::vector<ParamReadout> out;
    for (int a = 0; a < kAddrCount; ++a)
        for (int s = 0; s < kSlotCount; ++s)
            if (table[s][a].InUse != 0) out.push_back(Of(table, s, a));
    return out;
}

} // namespace ParamReadouts
