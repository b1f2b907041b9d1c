/*
 * Converts a slider's design properties to and from a QVariantMap. FromMap starts from the
 * struct's defaults and overrides each field only where the map holds a usable value, and ToMap
 * writes every field back under the same key names, so reading what ToMap wrote gives the same
 * values.
 */
#include "controls/SliderDesign.h"

namespace {

// A missing key, or a value toInt cannot convert such as the text "abc", keeps the fallback; the
// text "12" gives 12.
int IntOr(const QVariantMap &map, const char *key, int fallback) {
    const auto it = map.find(QLatin1String(key));
    if (it == map.end()) return fallback;
    bool ok = false;
    const int v = it->toInt(&ok);
    return ok ? v : fallback;
}

bool BoolOr(const QVariantMap &map, const char *key, bool fallback) {
    const auto it = map.find(QLatin1String(key));
    // Only values QVariant reports as convertible to bool are read; anything else keeps the
    // fallback.
    if (it == map.end() || !it->canConvert<bool>()) return fallback;
    return it->toBool();
}

} // namespace

SliderDesign SliderDesign::FromMap(const QVariantMap &map) {
    SliderDesign d;
    d.ScrollBarType = IntOr(map, "ScrollBarType", d.ScrollBarType);
    d.ValueType = IntOr(map, "ValueType", d.ValueType);
    d.MaxValue = IntOr(map, "MaxValue", d.MaxValue);
    d.Enabled = BoolOr(map, "Enabled", d.Enabled);
    d.TVisible = BoolOr(map, "TVisible", d.TVisible);
    d.LabelID = IntOr(map, "LabelID", d.LabelID);
    d.EQNormalStyle = IntOr(map, "EQNormalStyle", d.EQNormalStyle);
    d.HScrollSize = IntOr(map, "HScrollSize", d.HScrollSize);
    d.QType = IntOr(map, "QType", d.QType);
    d.Freq = IntOr(map, "Freq", d.Freq);
    // The field q is stored under the key "Q", which ToMap writes back the same way.
    d.q = IntOr(map, "Q", d.q);
    d.sQ = IntOr(map, "sQ", d.sQ);
    d.MuteRAMindex = IntOr(map, "MuteRAMindex", d.MuteRAMindex);
    return d;
}

QVariantMap SliderDesign::ToMap() const {
    return {{"ScrollBarType", ScrollBarType},
            {"ValueType", ValueType},
            {"MaxValue", MaxValue},
            {"Enabled", Enabled},
            {"TVisible", TVisible},
            {"LabelID", LabelID},
            {"EQNormalStyle", EQNormalStyle},
            {"HScrollSize", HScrollSize},
            {"QType", QType},
            {"Freq", Freq},
            {"Q", q},
            {"sQ", sQ},
            {"MuteRAMindex", MuteRAMindex}};
}
