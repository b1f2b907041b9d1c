#pragma once

#include "model/CurvePointKind.h"
#include "model/PasswordDigits.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>

// Turning stored integers into text and back, keeping edited values inside
// their legal ranges, and the few text fields exchanged with controls and
// frames. All functions are pure except the two steppers.
namespace Conversions {

// A control's value as a stored integer: rounded to nearest, ties to even
// (2.5 -> 2, 3.5 -> 4). nullopt for NaN, infinity or a result outside 32 bits.
std::optional<int32_t> RoundToInt32(double x);

// ---- gains and Q ----

// Raw gain (dB x 10 + 250) as dB with exactly one decimal: 245 -> "-0.5".
QString GainText(int32_t raw, QChar decimalSeparator);

// Typed dB text back to a raw gain: x read as a 32-bit float, x x 10 + 250
// rounded to nearest, ties to even ("1.25" -> 262). Leading and trailing
// blanks are ignored; both the given separator and '.' are accepted as the
// decimal point. Returns nullopt for text that is not a finite number or whose
// result does not fit in 32 bits; the caller keeps the old value then.
std::optional<int32_t> GainFromText(QStringView text, QChar decimalSeparator);

// QTable entry with exactly two decimals: 16 -> "1.00". An index outside
// 0 ... 500 throws std::out_of_range.
QString QText(int index, QChar decimalSeparator);

// ---- steps and clamps ----

// One step up, capped at 100; v is updated and returned.
int32_t StepUp100(int32_t &v);
// One step down, floored at 0; v is updated and returned.
int32_t StepDown0(int32_t &v);

constexpr int32_t kGainMin = 10;       // -24.0 dB
constexpr int32_t kGainMax = 370;      // +12.0 dB
constexpr int32_t kShelfIndexMax = 26; // QTable 1.80

int32_t ClampGain(int32_t raw);
int32_t ClampQIndex(int32_t index);
int32_t ClampShelfIndex(int32_t index);

// Inclusive FreqTable index limits.
struct FreqIndexRange {
    int32_t low;
    int32_t high;
    bool operator==(const FreqIndexRange &) const = default;
};

// Limits of a frequency edit. Without pointEdit (slider edits) and for bands
// they are 19.7 Hz ... 20000 Hz; when a filter point is dragged on the plot
// they follow its kind and the page shown, matching that filter's slider.
FreqIndexRange FreqEditRange(bool pointEdit, CurvePointKind selected, int page);

// index clamped into FreqEditRange(pointEdit, selected, page).
int32_t ClampFreqIndex(int32_t index, bool pointEdit, CurvePointKind selected, int page);

// ---- text fields of controls and frames ----

// A control tag "role,kind,address" to an Addr. Numbers may carry the "&H"
// hex prefix: "Group,3,&H2A" -> 810. Returns -1 unless the tag has exactly
// three fields, both numbers read, and the result is a store address
// (0 ... 2999).
int AddrFromTag(QStringView tag);

constexpr int kModeNameBytes = 12;

// Up to 12 bytes from offset, stopping before the first zero byte, decoded
// from GBK. An offset outside the bytes gives the empty text.
QString NameFromBytes(std::span<const uint8_t> bytes, qsizetype offset);

// The text made exactly n GBK bytes wide: blanks appended when it is
// shorter; when it is longer it is cut before the first character that would
// pass n bytes, then padded. n <= 0 gives the empty text.
QString PadText(const QString &text, int n);

using ::kPasswordDigitCount;

// Stores each character's digit value (code - 48) at digits[offset + i].
// Refuses, writing nothing, when a character is not 0 ... 9 or the text does
// not fit in the buffer from offset; returns whether it wrote.
bool DigitsToBuffer(QStringView text, int offset, std::span<uint8_t, kPasswordDigitCount> digits);

} // namespace Conversions
