/*
 * Converts between the stored integers and the text of controls and frames, and clamps edited
 * values into their ranges. Gains are held as dB x 10 plus 250 and handled in whole tenths; Q
 * texts come from QTable by index. Frequency limits depend on whether a filter point is dragged,
 * its kind and the page. Mode names and padded texts are measured in GBK bytes, with an ASCII-only
 * fallback.
 */
#include "model/Conversions.h"

#include "model/ParamItem.h"
#include "model/ValueTables.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Conversions {

namespace {

// The raw gain of 0 dB; GainText and GainFromText shift by it.
constexpr int32_t kFlatGain = 250;

// Mode names travel in the speaker's Chinese code page, GBK, whatever the
// user's locale. Should the Qt build lack GBK, the user's 8-bit code page
// would turn names into other text (and other file names), so ASCII is kept
// and every other byte shows as the replacement character; widths count a
// non-ASCII character as the two bytes a GBK character takes.
constexpr const char *kNameCodec = "GBK";

QString DecodeName(QByteArrayView bytes) {
    QStringDecoder decoder(kNameCodec, QStringDecoder::Flag::Stateless);
    if (decoder.isValid()) return decoder.decode(bytes);
    QString text;
    for (char b : bytes)
        text += static_cast<unsigned char>(b) < 0x80 ? QChar(QLatin1Char(b))
                                                     : QChar(QChar::ReplacementCharacter);
    return text;
}

// A number of a control tag: decimal, or hexadecimal with the "&H" prefix.
std::optional<double> TagNumber(QStringView field) {
    field = field.trimmed();
    // A digit must follow "&H"; a bare "&H" falls through to the decimal read, which fails.
    if (field.size() > 2 && field.startsWith(u"&H", Qt::CaseInsensitive)) {
        bool ok = false;
        const qulonglong v = field.mid(2).toULongLong(&ok, 16);
        if (!ok || v > 0xFFFFFFFFull) return std::nullopt;
        return static_cast<double>(v);
    }
    bool ok = false;
    const double v = field.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace

std::optional<int32_t> RoundToInt32(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    // The default floating-point rounding mode is to nearest, ties to even.
    const double r = std::nearbyint(x);
    // The range check comes before the cast, since casting an out-of-range double to int32_t is
    // undefined behaviour.
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(r);
}

QString GainText(int32_t raw, QChar decimalSeparator) {
    // Integer arithmetic: the tenths are exact, so no rounding can creep in.
    const int64_t tenths = static_cast<int64_t>(raw) - kFlatGain;
    const int64_t magnitude = tenths < 0 ? -tenths : tenths;
    QString text;
    if (tenths < 0) text += QLatin1Char('-');
    text += QString::number(magnitude / 10);
    text += decimalSeparator;
    text += QString::number(magnitude % 10);
    return text;
}

std::optional<int32_t> GainFromText(QStringView text, QChar decimalSeparator) {
    QString normal = text.trimmed().toString();
    // The local separator becomes '.', so "1,25" with ',' reads as 1.25; a '.' typed anyway is
    // read as well.
    if (decimalSeparator != QLatin1Char('.')) normal.replace(decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const float x = normal.toFloat(&ok);
    if (!ok || !std::isfinite(x)) return std::nullopt;
    // Scaling in single precision absorbs the float's representation error of
    // the typed decimal, so "0.05" is an exact tie (250.5 -> 250) as typed.
    const float scaled = x * 10.0f;
    // Example: "1.25" gives 12.5f, plus 250 is 262.5, a tie rounded to even, 262.
    return RoundToInt32(static_cast<double>(scaled) + kFlatGain);
}

QString QText(int index, QChar decimalSeparator) {
    // Checked before the table is read, so a bad index throws instead of reading past QTable.
    if (index < 0 || index >= ValueTables::kTableSize)
        throw std::out_of_range("Q index out of range");
    QString text = QString::number(static_cast<double>(ValueTables::QTable[index]), 'f', 2);
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

int32_t StepUp100(int32_t &v) {
    // At 100 or above v is set to 100, so a value already past the cap is pulled back.
    v = v >= 100 ? 100 : v + 1;
    return v;
}

int32_t StepDown0(int32_t &v) {
    if (v > 0) --v;
    return v;
}

int32_t ClampGain(int32_t raw) {
    return raw < kGainMin ? kGainMin : raw > kGainMax ? kGainMax : raw;
}

int32_t ClampQIndex(int32_t index) {
    return index < 0 ? 0 : index > ValueTables::kQMaxIndex ? ValueTables::kQMaxIndex : index;
}

int32_t ClampShelfIndex(int32_t index) {
    return index < 0 ? 0 : index > kShelfIndexMax ? kShelfIndexMax : index;
}

FreqIndexRange FreqEditRange(bool pointEdit, CurvePointKind selected, int page) {
    using ValueTables::FreqIndexOf;
    // Frequencies are looked up as FreqTable indexes; these defaults also serve bands, no
    // selection and unlisted low-pass pages.
    const FreqIndexRange defaults{FreqIndexOf(19.7f), FreqIndexOf(20000.0f)};
    if (!pointEdit) return defaults;
    switch (selected) {
    case CurvePointKind::HighPass:
        // High-pass point: low limit 19.7 Hz on page 3, else 10 Hz; high limit 320 Hz on page 7,
        // else 334 Hz.
        return {page == 3 ? FreqIndexOf(19.7f) : FreqIndexOf(10.0f),
                page == 7 ? FreqIndexOf(320.0f) : FreqIndexOf(334.0f)};
    case CurvePointKind::LowPass:
        switch (page) {
        case 7:
            return {FreqIndexOf(19.7f), FreqIndexOf(321.0f)};
        case 6:
            return {FreqIndexOf(19.7f), FreqIndexOf(20220.0f)};
        case 1:
        case 2:
        case 3:
            return {FreqIndexOf(6110.0f), FreqIndexOf(20200.0f)};
        case 0:
            // Page 0 lets a low-pass point reach the table's last index.
            return {FreqIndexOf(5900.0f), ValueTables::kFreqMaxIndex};
        default:
            return defaults;
        }
    case CurvePointKind::Band:
    case CurvePointKind::None:
        break;
    }
    return defaults;
}

int32_t ClampFreqIndex(int32_t index, bool pointEdit, CurvePointKind selected, int page) {
    const FreqIndexRange r = FreqEditRange(pointEdit, selected, page);
    return index < r.low ? r.low : index > r.high ? r.high : index;
}

int AddrFromTag(QStringView tag) {
    const auto fields = tag.split(QLatin1Char(','));
    // A tag with a missing or extra comma is refused before any number is read.
    if (fields.size() != 3) return -1;
    const std::optional<double> kind = TagNumber(fields[1]);
    const std::optional<double> menuAddr = TagNumber(fields[2]);
    if (!kind || !menuAddr) return -1;
    const std::optional<int32_t> addr =
        RoundToInt32(*menuAddr + kMenuAddrsPerKind * std::nearbyint(*kind));
    if (!addr || *addr < 0 || *addr >= kAddrCount) return -1;
    return *addr;
}

QString NameFromBytes(std::span<const uint8_t> bytes, qsizetype offset) {
    if (offset < 0 || offset >= static_cast<qsizetype>(bytes.size())) return {};
    qsizetype length = 0;
    // The scan stops at 12 bytes, the end of the buffer or a zero byte, so a 12-byte name needs no
    // terminator.
    while (length < kModeNameBytes && offset + length < static_cast<qsizetype>(bytes.size()) &&
           bytes[offset + length] != 0)
        ++length;
    return DecodeName(
        QByteArrayView(reinterpret_cast<const char *>(bytes.data() + offset), length));
}

QString PadText(const QString &text, int n) {
    if (n <= 0) return {};
    QStringEncoder encoder(kNameCodec, QStringEncoder::Flag::Stateless);
    qsizetype used = 0;
    qsizetype chars = 0;
    while (chars < text.size()) {
        // One code point at a time, so a surrogate pair is never split.
        qsizetype width = 1;
        if (text[chars].isHighSurrogate() && chars + 1 < text.size() &&
            text[chars + 1].isLowSurrogate())
            width = 2;
        const QStringView piece = QStringView(text).mid(chars, width);
        const qsizetype bytes = encoder.isValid() ? QByteArray(encoder.encode(piece)).size()
                                : piece[0].unicode() < 0x80 ? 1
                                                            : 2;
        // Each piece counts at least one byte; the first piece that would pass n stops the copy.
        // Example: "ab中" with n 3 keeps "ab" and adds one blank.
        if (used + std::max<qsizetype>(bytes, 1) > n) break;
        used += std::max<qsizetype>(bytes, 1);
        chars += width;
    }
    return text.left(chars) + QString(n - used, QLatin1Char(' '));
}

bool DigitsToBuffer(QStringView text, int offset, std::span<uint8_t, kPasswordDigitCount> digits) {
    // Offset is checked not to exceed kPasswordDigitCount before the subtraction, so the size test
    // cannot go negative; all checks run before any write.
    if (offset < 0 || offset > kPasswordDigitCount || text.size() > kPasswordDigitCount - offset)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        digits[offset + i] = static_cast<uint8_t>(text[i].unicode() - u'0');
    return true;
}

} // namespace Conversions
