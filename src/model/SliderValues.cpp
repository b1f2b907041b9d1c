/*
 * Maps a slider's stored value to its position and back for each valueType, and formats a position
 * as text. Text and the FreqText fallback use the shared frequency table. PositionOf and ValueOf
 * mirror each other for most types.
 */
#include "model/SliderValues.h"

#include "model/ValueTables.h"

#include <cmath>

namespace {

constexpr float kOffHz = 20220.0f; // the table's last entry doubles as "off"

// A number with a fixed count of decimals, without digit grouping.
QString Fixed(double v, int decimals, QChar separator) {
    // The 'f' format never groups digits; only the decimal point is swapped for `separator`.
    return QString::number(v, 'f', decimals).replace(QLatin1Char('.'), separator);
}

bool IsOff(int index) {
    // An index outside the table is never "off"; otherwise the entry is compared for exact
    // equality with kOffHz.
    return index >= 0 && index < ValueTables::kFreqCount && ValueTables::FreqTable[index] == kOffHz;
}

QString FreqOrOff(int index, QChar separator) {
    return IsOff(index) ? QStringLiteral("OFF") : SliderValues::FreqText(index, separator);
}

} // namespace

namespace SliderValues {

// For example, type 2 with v 380 gives position 20. An unknown type gives 0, whereas ValueOf
// returns p unchanged for an unknown type.
double PositionOf(int valueType, double v) {
    switch (valueType) {
    case 0:
    case 8:
    case 11:
    case 13:
    case 14:
    case 17:
        return v;
    case 1:
    case 4:
    case 5:
    case 7:
        return v - 1;
    case 2:
    case 12:
        return 400 - v;
    case 3:
    case 15:
        return v - 10;
    case 6:
        return v - 299;
    case 9:
        return v - 25;
    case 10:
        // (v - 100) rounded ties to even, then integer division.
        return v < 100 ? v : static_cast<int>(std::nearbyint(v - 100)) / 2 + 100;
    case 16:
        return v - 298;
    default:
        return 0;
    }
}

double ValueOf(int valueType, int p) {
    switch (valueType) {
    case 1:
    case 4:
    case 5:
    case 7:
        return p + 1;
    case 2:
    case 12:
        return 400 - p;
    case 3:
    case 15:
        return p + 10;
    case 6:
        return p + 299;
    case 9:
        return p + 25;
    case 10:
        return p < 100 ? p : 2.0 * p - 100;
    case 16:
        return p + 298;
    default:
        return p;
    }
}

// Takes a slider position, not a stored value. For example, type 2 at p 20 shows "-38.0", type 3
// at p 89 shows "9.9" and at p 95 shows "15", and type 8 at p 50 shows "0". For type 1 the text
// comes from table index p + 1 and reads "OFF" when that entry equals kOffHz.
QString Text(int valueType, int p, QChar sep) {
    switch (valueType) {
    case 1:
        return FreqOrOff(p + 1, sep);
    case 2:
        return Fixed((p - 400) / 10.0, 1, sep);
    case 3:
        return p < 90 ? Fixed(p / 10.0 + 1, 1, sep) : QString::number(p - 80);
    case 4:
        return Fixed((p + 1) * 0.5, 1, sep);
    case 5:
        return QString::number((p + 1) * 10);
    case 6:
        return FreqText(p + 299, sep);
    case 7:
        return QString::number(p + 1);
    case 8:
        return QString::number(p - 50);
    case 9:
        return QString::number(p + 25);
    case 10:
        return QString::number(p < 100 ? p : 2 * p - 100) + QLatin1Char('%');
    case 11:
    case 17:
        return Fixed(p / 10.0, 1, sep);
    case 12:
        return Fixed((p - 260) / 10.0, 1, sep);
    case 13:
        // Position 0 shows "OFF"; any other position is used as a table index directly.
        return p == 0 ? QStringLiteral("OFF") : FreqText(p, sep);
    case 14:
        return QString::number(p * 10);
    case 15:
        return QString::number(p + 10);
    case 16:
        return FreqOrOff(p + 298, sep);
    default:
        return QString::number(p);
    }
}

QString FreqText(int index, QChar sep) {
    // An out-of-range index gives empty text, which callers such as AddBand replace with the raw
    // index.
    if (index < 0 || index >= ValueTables::kFreqCount) return {};
    // Seven significant digits give a float's shortest form ("19.7", not 19.700001).
    QString text = QString::number(double(ValueTables::FreqTable[index]), 'g', 7);
    return text.replace(QLatin1Char('.'), sep);
}

} // namespace SliderValues
