/*
 * Reads a filter text into a FilterList and writes filters back as text. Read checks the size,
 * strips a UTF-8 BOM, then walks the lines in order. Blank lines, comments and lines matching
 * neither head are skipped; a preamp line is parsed in place. Each filter line's body goes to a
 * fresh BodyReader, which splits it on whitespace and consumes tokens through one shared position.
 * The first bad line stops reading and comes back through Refuse with its number, while writing
 * runs the other way through FormatBody and the Hz, dB and ratio formatters.
 */
#include "model/FilterText.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <cmath>

namespace FilterText {

namespace {

// Why a line could not be read; empty when it could.
struct LineError {
    QString reason;
};

// Group 1 is the optional filter number and group 2 the body after the colon; matching ignores
// case, so "FILTER 3:" counts too.
const QRegularExpression &FilterHead() {
    static const QRegularExpression re(QStringLiteral("^filter\\s*(\\d*)\\s*:(.*)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Group 1 is everything after the colon; Read splits and checks it.
const QRegularExpression &PreampHead() {
    static const QRegularExpression re(QStringLiteral("^preamp\\s*:(.*)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Tested on the trimmed line, so indented comments are skipped as well.
bool IsComment(const QString &line) {
    return line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')) ||
           line.startsWith(QLatin1String("//"));
}

// A number as the text writes it: digits with an optional '.' fraction and
// exponent. The locale never matters here, so "100,5" is refused rather than
// read as 1005 or 100.
std::optional<double> ReadNumber(const QString &token, QString &why) {
    // Accepts forms such as "100", "100.", ".5" and "1e3"; anything with a unit or stray character
    // attached fails.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    // Checked before the general pattern so "100,5" gets its own message instead of the generic
    // unreadable-number one.
    static const QRegularExpression commaDecimal(QStringLiteral("^[+-]?\\d*,\\d+$"));
    if (commaDecimal.match(token).hasMatch()) {
        why = QStringLiteral("数值 \"%1\" 用逗号作小数点; 小数点须为 \".\"").arg(token);
        return std::nullopt;
    }
    if (!number.match(token).hasMatch()) {
        why = QStringLiteral("无法读取数值 \"%1\"").arg(token);
        return std::nullopt;
    }
    bool ok = false;
    const double v = token.toDouble(&ok);
    // Text such as "1e999" passes the pattern but overflows; it is refused here rather than stored
    // as infinity.
    if (!ok || !std::isfinite(v)) {
        why = QStringLiteral("数值 \"%1\" 超出范围").arg(token);
        return std::nullopt;
    }
    return v;
}

// Compares the upper-cased word, so "pk" and "Peak" both give Peaking; any word outside these
// lists, such as BP, becomes Unsupported.
FilterType TypeOf(const QString &word) {
    const QString w = word.toUpper();
    if (w == QLatin1String("PK") || w == QLatin1String("PEQ") || w == QLatin1String("PEAK"))
        return FilterType::Peaking;
    if (w == QLatin1String("LS") || w == QLatin1String("LSC") || w == QLatin1String("LSQ"))
        return FilterType::LowShelf;
    if (w == QLatin1String("HS") || w == QLatin1String("HSC") || w == QLatin1String("HSQ"))
        return FilterType::HighShelf;
    if (w == QLatin1String("HP") || w == QLatin1String("HPQ")) return FilterType::HighPass;
    if (w == QLatin1String("LP") || w == QLatin1String("LPQ")) return FilterType::LowPass;
    return FilterType::Unsupported;
}

bool IsShelf(FilterType t) {
    return t == FilterType::LowShelf || t == FilterType::HighShelf;
}

// Splits "100Hz" or "-3dB" into the number and its unit; other tokens stay whole.
bool SplitUnit(const QString &token, const QString &unit, QString &number) {
    // The token must be longer than the unit, so a bare "dB" is not split into an empty number;
    // "100HZ" still splits because the match ignores case.
    if (token.size() > unit.size() && token.endsWith(unit, Qt::CaseInsensitive)) {
        number = token.left(token.size() - unit.size());
        return true;
    }
    return false;
}

// Parses one filter body such as "ON PK Fc 100 Hz Gain -3 dB Q 1.41". tokens_ is the body split on
// whitespace and pos_ the next unread token; ReadSlope, Value and ReadPairs each advance pos_, so
// they must run in the order Read calls them.
class BodyReader {
public:
    explicit BodyReader(const QString &body)
        : tokens_(body.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {}

    // Fills filter from the tokens; false with error set when they do not
    // form a filter. skip is set for an empty slot ("OFF None").
    bool Read(FilterLine &filter, bool &skip, QString &error) {
        skip = false;
        if (tokens_.isEmpty()) return Fail(error, QStringLiteral("缺少 ON 或 OFF"));
        const QString state = tokens_[0].toUpper();
        if (state != QLatin1String("ON") && state != QLatin1String("OFF"))
            return Fail(error, QStringLiteral("应为 ON 或 OFF, 却是 \"%1\"").arg(tokens_[0]));
        filter.On = state == QLatin1String("ON");
        if (tokens_.size() < 2) return Fail(error, QStringLiteral("缺少滤波器类型"));
        filter.TypeWord = tokens_[1];
        // "OFF None" in any case marks an empty slot: the caller drops it and later tokens are not
        // looked at.
        if (filter.TypeWord.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0) {
            skip = true;
            return true;
        }
        filter.Type = TypeOf(filter.TypeWord);
        // An unsupported type is reported, not read: its parameters may be
        // anything.
        if (filter.Type == FilterType::Unsupported) return true;
        // Parameters start after the state and type words.
        pos_ = 2;
        // Only shelves may carry a slope right after the type; for other types a token like "12dB"
        // reaches ReadPairs and is refused as an unknown key.
        if (IsShelf(filter.Type) && !ReadSlope(filter, error)) return false;
        if (!ReadPairs(filter, error)) return false;
        return Check(filter, error);
    }

private:
    static bool Fail(QString &error, const QString &why) {
        error = why;
        return false;
    }

    // "LSC 12dB", "LS 6 dB": a dB-per-octave slope right after the type.
    bool ReadSlope(FilterLine &filter, QString &error) {
        // No tokens left: the shelf simply has no slope, and ReadPairs then reports the missing
        // Fc.
        if (pos_ >= tokens_.size()) return true;
        QString number;
        // The slope written as one token, "12dB".
        if (SplitUnit(tokens_[pos_], QStringLiteral("dB"), number)) {
            ++pos_;
        } else if (pos_ + 1 < tokens_.size() &&
                   tokens_[pos_ + 1].compare(QLatin1String("dB"), Qt::CaseInsensitive) == 0 &&
                   tokens_[pos_].compare(QLatin1String("Fc"), Qt::CaseInsensitive) != 0) {
            // The slope as two tokens, "12 dB"; a leading "Fc" is left alone so it is read as a
            // key rather than as a slope number.
            number = tokens_[pos_];
            pos_ += 2;
        } else {
            // The first token is not followed by dB, so it is a key such as Fc and stays for
            // ReadPairs.
            return true;
        }
        const std::optional<double> v = ReadNumber(number, error);
        if (!v) return false;
        filter.SlopeDb = *v;
        return true;
    }

    // The value after a key, with its unit either attached or as the next token.
    std::optional<double> Value(const QString &key, const QString &unit, QString &error) {
        // A key at the end of the line, such as a trailing "Q", has no value.
        if (pos_ >= tokens_.size()) {
            error = QStringLiteral("%1 缺少数值").arg(key);
            return std::nullopt;
        }
        // The value token is consumed even when it fails to parse, since a failure ends the line
        // anyway.
        QString token = tokens_[pos_++];
        QString number;
        if (!unit.isEmpty() && SplitUnit(token, unit, number)) token = number;
        const std::optional<double> v = ReadNumber(token, error);
        // A separate unit token is swallowed only after a good number, so "Fc 100 Hz" and "Fc
        // 100Hz" both leave pos_ past the unit.
        if (v && !unit.isEmpty() && pos_ < tokens_.size() &&
            tokens_[pos_].compare(unit, Qt::CaseInsensitive) == 0)
            ++pos_;
        return v;
    }

    bool ReadPairs(FilterLine &filter, QString &error) {
        // Keys may come in any order and may repeat; a repeated key overwrites the earlier value,
        // and a later Q or BW replaces the other.
        bool haveFc = false, haveGain = false;
        while (pos_ < tokens_.size()) {
            const QString key = tokens_[pos_++];
            const QString k = key.toUpper();
            std::optional<double> v;
            if (k == QLatin1String("FC")) {
                v = Value(key, QStringLiteral("Hz"), error);
                // Comma expression: both assignments happen only when v holds a number.
                if (v) filter.Fc = *v, haveFc = true;
            } else if (k == QLatin1String("GAIN")) {
                v = Value(key, QStringLiteral("dB"), error);
                if (v) filter.GainDb = *v, haveGain = true;
            } else if (k == QLatin1String("Q")) {
                v = Value(key, {}, error);
                if (v) filter.Q = *v;
            } else if (k == QLatin1String("S")) {
                v = Value(key, {}, error);
                if (v) filter.S = *v;
            } else if (k == QLatin1String("BW")) {
                // "BW Oct 1.0": a bandwidth in octaves instead of a Q.
                if (pos_ < tokens_.size() &&
                    tokens_[pos_].compare(QLatin1String("Oct"), Qt::CaseInsensitive) == 0)
                    ++pos_;
                v = Value(key, {}, error);
                // Converts N octaves to Q = sqrt(2^N) / (2^N - 1): BW 1 gives 1.414 / 1 = 1.414,
                // BW 2 gives 2 / 3 = 0.667.
                if (v && *v > 0) {
                    const double two = std::pow(2.0, *v);
                    filter.Q = std::sqrt(two) / (two - 1.0);
                } else if (v) {
                    // A zero bandwidth would divide by zero (2^0 - 1 = 0) and a negative one gives
                    // a negative Q, so both are refused.
                    return Fail(error, QStringLiteral("带宽须大于 0"));
                }
            } else {
                return Fail(error, QStringLiteral("无法理解 \"%1\"").arg(key));
            }
            // An empty v means Value or ReadNumber has already set error.
            if (!v) return false;
        }
        if (!haveFc) return Fail(error, QStringLiteral("缺少 Fc"));
        // Peaking and shelf filters need a gain; pass filters need only Fc, and only peaking
        // insists on a Q.
        const bool needsGain = filter.Type == FilterType::Peaking || IsShelf(filter.Type);
        if (needsGain && !haveGain) return Fail(error, QStringLiteral("缺少 Gain"));
        if (filter.Type == FilterType::Peaking && !filter.Q)
            return Fail(error, QStringLiteral("缺少 Q"));
        return true;
    }

    // Range checks on what was read; gain may have either sign, and optional values are checked
    // only when present.
    static bool Check(const FilterLine &filter, QString &error) {
        if (filter.Fc <= 0) return Fail(error, QStringLiteral("Fc 须大于 0"));
        if (filter.Q && *filter.Q <= 0) return Fail(error, QStringLiteral("Q 须大于 0"));
        if (filter.S && *filter.S <= 0) return Fail(error, QStringLiteral("S 须大于 0"));
        if (filter.SlopeDb && *filter.SlopeDb <= 0)
            return Fail(error, QStringLiteral("斜率须大于 0"));
        return true;
    }

    QStringList tokens_;
    qsizetype pos_ = 0;
};

// List stays empty, so ok() is false and Message() reports the line and reason.
ReadResult Refuse(int line, const QString &why) {
    ReadResult r;
    r.ErrorLine = line;
    r.Error = why;
    return r;
}

} // namespace

QString ReadResult::Message() const {
    // ErrorLine 0 means the whole text is at fault, as with an oversized file, so no line prefix
    // is added.
    if (ErrorLine > 0) return QStringLiteral("第 %1 行: %2").arg(ErrorLine).arg(Error);
    return Error;
}

ReadResult Read(const QByteArray &bytes) {
    // Size is checked before any decoding; with kMaxBytes at 1024 * 1024 the message shows 1024
    // KB.
    if (bytes.size() > kMaxBytes)
        return Refuse(
            0, QStringLiteral("文件太大 (超过 %1 KB), 不是滤波器清单").arg(kMaxBytes / 1024));
    QByteArray text = bytes;
    // Drops the UTF-8 byte order mark so the first line's head still matches at its start.
    if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
    FilterList list;
    const QList<QByteArray> raw = text.split('\n');
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const int lineNo = static_cast<int>(i + 1);
        // A fresh decoder per line means an error is reported against the very line whose bytes
        // failed to decode.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8.decode(raw[i]);
        if (utf8.hasError()) return Refuse(lineNo, QStringLiteral("不是 UTF-8 文本"));
        const QString line = decoded.trimmed(); // also drops the CR of CR LF
        if (line.isEmpty() || IsComment(line)) continue;

        // "Preamp: -6dB" is split into "-6" and "dB", so both spellings reach the same check: one
        // number, optionally followed by dB.
        if (const auto m = PreampHead().match(line); m.hasMatch()) {
            QStringList parts =
                m.captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            QString number;
            if (!parts.isEmpty() && SplitUnit(parts[0], QStringLiteral("dB"), number))
                parts[0] = number, parts.insert(1, QStringLiteral("dB"));
            if (parts.isEmpty() || parts.size() > 2 ||
                (parts.size() == 2 && parts[1].compare(QLatin1String("dB"), Qt::CaseInsensitive)))
                return Refuse(lineNo, QStringLiteral("Preamp 应写成 \"Preamp: -6 dB\""));
            QString why;
            const std::optional<double> v = ReadNumber(parts[0], why);
            if (!v) return Refuse(lineNo, why);
            // Checked after the number is read, so a second preamp with a bad number reports the
            // number instead.
            if (list.PreampDb) return Refuse(lineNo, QStringLiteral("Preamp 重复"));
            list.PreampDb = *v;
            list.PreampLine = lineNo;
            continue;
        }

        const auto m = FilterHead().match(line);
        if (!m.hasMatch()) continue; // headers and notes of the measuring program
        FilterLine filter;
        filter.Line = lineNo;
        // "Filter:" without a number captures an empty string, which toInt turns into 0.
        filter.Number = m.captured(1).toInt();
        bool skip = false;
        QString why;
        if (!BodyReader(m.captured(2)).Read(filter, skip, why)) return Refuse(lineNo, why);
        // Unsupported types are kept without parameters; only empty slots are dropped.
        if (!skip) list.Filters.push_back(filter);
    }
    ReadResult r;
    r.List = std::move(list);
    return r;
}

// Up to seven significant digits without trailing zeros: 100 gives "100", 1234.5678 gives
// "1234.568".
QString HzText(double hz) {
    return QString::number(hz, 'g', 7);
}

QString DbText(double db) {
    // A value such as -0.04 rounds to "-0.0", which is printed as "0.0" so a flat gain carries no
    // sign.
    const QString text = QString::number(db, 'f', 1);
    return text == QLatin1String("-0.0") ? QStringLiteral("0.0") : text;
}

QString RatioText(double q) {
    // Three decimals with one trailing zero dropped: 1.41 gives "1.410" then "1.41", 1.0 gives
    // "1.00", 0.707 stays "0.707".
    QString text = QString::number(q, 'f', 3);
    if (text.endsWith(QLatin1Char('0'))) text.chop(1);
    return text;
}

QString FormatBody(const FilterLine &f) {
    QString text = f.On ? QStringLiteral("ON ") : QStringLiteral("OFF ");
    switch (f.Type) {
    case FilterType::Peaking:
        return text + QStringLiteral("PK Fc %1 Hz Gain %2 dB Q %3")
                          .arg(HzText(f.Fc), DbText(f.GainDb), RatioText(f.Q.value_or(1.0)));
    case FilterType::LowShelf:
    case FilterType::HighShelf: {
        const bool low = f.Type == FilterType::LowShelf;
        text += low ? QStringLiteral("LS") : QStringLiteral("HS");
        // The dB-per-octave form ("LSC 12dB") is written only when the filter has neither S nor Q;
        // when both S and Q exist, S is written.
        if (f.SlopeDb && !f.S && !f.Q) text += QStringLiteral("C %1dB").arg(HzText(*f.SlopeDb));
        text += QStringLiteral(" Fc %1 Hz Gain %2 dB").arg(HzText(f.Fc), DbText(f.GainDb));
        if (f.S) return text + QStringLiteral(" S ") + RatioText(*f.S);
        if (f.Q) return text + QStringLiteral(" Q ") + RatioText(*f.Q);
        return text;
    }
    case FilterType::HighPass:
    case FilterType::LowPass:
        text += f.Type == FilterType::HighPass ? QStringLiteral("HP") : QStringLiteral("LP");
        text += QStringLiteral(" Fc %1 Hz").arg(HzText(f.Fc));
        if (f.Q) text += QStringLiteral(" Q ") + RatioText(*f.Q);
        return text;
    case FilterType::Unsupported:
        break;
    }
    // Unsupported: the state and the type word as read, since Read kept no parameters for it.
    return text + f.TypeWord;
}

QString Write(const std::vector<FilterLine> &filters) {
    QString text;
    int n = 0;
    // Numbers run from 1 in vector order; each filter's own Number is not used.
    for (const FilterLine &f : filters)
        text += QStringLiteral("Filter %1: ").arg(++n) + FormatBody(f) + QLatin1Char('\n');
    return text;
}

} // namespace FilterText
