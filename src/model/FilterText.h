#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The filter text that room-measurement and parametric-EQ programs exchange,
// one filter per line:
//   Preamp: -6 dB
//   Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41
//   Filter 2: ON LS Fc 80 Hz Gain 4.0 dB S 0.80      (also Q, or "LSC 12dB")
//   Filter 3: OFF HP Fc 40 Hz Q 0.707
//   Filter: ON HS Fc 8000 Hz Gain -2.0 dB Q 0.71     (number optional)
// Lines that are neither a filter nor the preamp (headers, notes, comments
// starting with '#', ';' or "//") are ignored. Input is UTF-8 with or without
// BOM, CR LF or LF, and numbers always use '.' as the decimal point,
// whatever the user's locale; a comma decimal is refused with its line.
// Frequencies are Hz, gains dB, Q and S plain numbers.
namespace FilterText {

enum class FilterType {
    Peaking,
    LowShelf,
    HighShelf,
    HighPass,
    LowPass,
    Unsupported, // a type this speaker has no equivalent for (BP, NO, AP ...)
};

struct FilterLine {
    int Line = 0;   // 1-based line in the text
    int Number = 0; // the N of "Filter N:", 0 when the line has none
    bool On = true;
    FilterType Type = FilterType::Peaking;
    QString TypeWord; // as written: "PK", "LSC", "BP"
    double Fc = 0;    // Hz
    double GainDb = 0;
    std::optional<double> Q;       // peaking Q, or a shelf or pass filter's Q
    std::optional<double> S;       // shelf slope
    std::optional<double> SlopeDb; // shelf slope in dB per octave ("LSC 12dB")

    bool operator==(const FilterLine &) const = default;
};

struct FilterList {
    std::optional<double> PreampDb;
    int PreampLine = 0;
    std::vector<FilterLine> Filters; // in file order; empty slots ("OFF None") are dropped
};

// The outcome of reading: the list, or the reason it could not be read and
// the line (0 when the whole text is at fault).
struct ReadResult {
    std::optional<FilterList> List;
    int ErrorLine = 0;
    QString Error;

    bool ok() const { return List.has_value(); }
    // "第 3 行: ..." or the bare reason.
    QString Message() const;
};

// Filter lists are a few kilobytes; anything past this is not one.
constexpr qsizetype kMaxBytes = 1024 * 1024;

// Refuses a text longer than kMaxBytes without reading it.
ReadResult Read(const QByteArray &bytes);

// One filter as a text line without the "Filter N: " prefix, e.g.
// "ON PK Fc 101 Hz Gain -3.0 dB Q 1.41". Fc in its shortest form, gain with
// one decimal, Q and S with at least two and at most three decimals.
QString FormatBody(const FilterLine &filter);

// "Filter N: " + FormatBody for each filter, numbered from 1, LF line ends.
QString Write(const std::vector<FilterLine> &filters);

// The plain number formats the text uses, always with '.'.
QString HzText(double hz);
QString DbText(double db);
QString RatioText(double q);

} // namespace FilterText
