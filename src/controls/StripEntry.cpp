#include "controls/StripEntry.h"

#include "controls/SliderValueMap.h"
#include "model/Conversions.h"
#include "model/ValueTables.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace {

// The typed text as a finite number, in the user's notation or in plain C
// notation; nothing for anything else.
std::optional<double> ReadNumber(const QString &text) {
    const QString t = text.trimmed();
    bool ok = false;
    double v = QLocale().toDouble(t, &ok);
    if (!ok) v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QChar Separator() {
    return QLocale().decimalPoint().front();
}

// A Q index as text; indexes outside the table (from a damaged store) show
// nothing rather than a made-up value.
QString QIndexText(int index) {
    if (index < 0 || index > ValueTables::kQMaxIndex) return {};
    return Conversions::QText(index, Separator());
}

} // namespace

using namespace Conversions;

namespace StripEntry {

int DefaultFreqIndex() {
    return ValueTables::FreqIndexOf(100.0f);
}

QString GainBoxText(int gainRaw) {
    return GainText(gainRaw, Separator());
}

QString FieldText(StripField field, const BandFields &f) {
    switch (field) {
    case StripField::Gain:
        return GainText(f.gainRaw, Separator());
    case StripField::Freq:
        return SliderValueMap::FreqText(f.freq);
    case StripField::Q:
        return QIndexText(f.qType != 0 ? f.sQ : f.q);
    }
    return {};
}

void Step(StripField field, int dir, BandFields &f) {
    switch (field) {
    case StripField::Gain:
        f.gainRaw = ClampGain(f.gainRaw + dir);
        break;
    case StripField::Freq:
        f.freq = ClampFreqIndex(f.freq + dir, false, CurvePointKind::None, 0);
        break;
    case StripField::Q: {
        int &index = f.qType != 0 ? f.sQ : f.q;
        if (dir > 0)
            StepUp100(index);
        else
            StepDown0(index);
        index = f.qType != 0 ? ClampShelfIndex(index) : ClampQIndex(index);
        break;
    }
    }
}

void Commit(StripField field, const QString &text, BandFields &f) {
    const std::optional<double> typed = ReadNumber(text);
    switch (field) {
    case StripField::Gain: {
        std::optional<int32_t> raw = GainFromText(text, Separator());
        // A number too large for a raw gain still means "as far as it goes".
        if (!raw && typed) raw = *typed > 0 ? kGainMax : kGainMin;
        f.gainRaw = ClampGain(raw.value_or(250));
        break;
    }
    case StripField::Freq: {
        const int i = ValueTables::FreqIndexOf(float(typed.value_or(100.0)));
        f.freq = ClampFreqIndex(i, false, CurvePointKind::None, 0);
        break;
    }
    case StripField::Q: {
        const int i = ValueTables::QIndexOf(float(typed.value_or(0.70)));
        if (f.qType != 0)
            f.sQ = ClampShelfIndex(i);
        else
            f.q = ClampQIndex(i);
        break;
    }
    }
}

} // namespace StripEntry
