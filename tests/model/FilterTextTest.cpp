/*
 * Tests the reader and writer of text filter lists. Read takes raw bytes and returns a ReadResult
 * holding either a FilterList (filters, preamp and their line numbers) or an error with its line.
 * Write and FormatBody turn filter lines back into text that Read accepts again. The cases cover
 * line forms, whole files, refusals, size, unsupported types, locale and round trips.
 */
#include "model/FilterText.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace FilterText;

namespace {

// Reads text that must be accepted. If it is not, the test fails with the reader's message, and an
// empty list is returned so the caller's size checks fail instead of indexing nothing.
FilterList ReadOk(const QByteArray &text) {
    const ReadResult r = Read(text);
    EXPECT_TRUE(r.ok()) << r.Message().toStdString();
    return r.List.value_or(FilterList{});
}

} // namespace

// One line of each form the measuring and EQ programs write, and what it reads as.
TEST(FilterTextRead, LineForms) {
    // Keywords are case-insensitive, the filter number and spacing are free, and a unit may touch
    // its number (100hz, -3db). LSC and HSC, or LS with a slope, fill SlopeDb. Pass filters read
    // Gain as 0, and BP reads as Unsupported with Fc 0. A Q, S or slope that is absent stays
    // empty.
    const struct {
        const char *line;
        FilterType type;
        bool on;
        double fc, gain;
        std::optional<double> q, s, slope;
    } cases[] = {
        {"Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41",
         FilterType::Peaking,
         true,
         100,
         -3,
         1.41,
         {},
         {}},
        {"Filter  12: ON  PK       Fc   1026 Hz  Gain  -2.8 dB  Q  9.000",
         FilterType::Peaking,
         true,
         1026,
         -2.8,
         9.0,
         {},
         {}},
        {"Filter: ON PK Fc 50 Hz Gain 3 dB Q 10", FilterType::Peaking, true, 50, 3, 10.0, {}, {}},
        {"filter 2: on pk fc 100hz gain -3db q 1.41",
         FilterType::Peaking,
         true,
         100,
         -3,
         1.41,
         {},
         {}},
        {"Filter 3: OFF PK Fc 2000 Hz Gain 1.5 dB Q 2",
         FilterType::Peaking,
         false,
         2000,
         1.5,
         2.0,
         {},
         {}},
        {"Filter 4: ON LS Fc 80 Hz Gain 4.0 dB Q 0.71",
         FilterType::LowShelf,
         true,
         80,
         4,
         0.71,
         {},
         {}},
        {"Filter 5: ON HS Fc 8000 Hz Gain -2 dB S 0.8",
         FilterType::HighShelf,
         true,
         8000,
         -2,
         {},
         0.8,
         {}},
        {"Filter 6: ON LSC 12dB Fc 300 Hz Gain 5 dB",
         FilterType::LowShelf,
         true,
         300,
         5,
         {},
         {},
         12.0},
        {"Filter 7: ON HSC 6 dB Fc 3000 Hz Gain -4 dB",
         FilterType::HighShelf,
         true,
         3000,
         -4,
         {},
         {},
         6.0},
        {"Filter 8: ON LS 12dB Fc 60 Hz Gain 2 dB",
         FilterType::LowShelf,
         true,
         60,
         2,
         {},
         {},
         12.0},
        {"Filter 9: ON HP Fc 40 Hz", FilterType::HighPass, true, 40, 0, {}, {}, {}},
        {"Filter 10: ON HPQ Fc 40 Hz Q 0.5", FilterType::HighPass, true, 40, 0, 0.5, {}, {}},
        {"Filter 11: ON LP Fc 18000 Hz Q 0.707",
         FilterType::LowPass,
         true,
         18000,
         0,
         0.707,
         {},
         {}},
        {"Filter 13: ON BP Fc 100 Hz Q 2", FilterType::Unsupported, true, 0, 0, {}, {}, {}},
    };
    for (const auto &c : cases) {
        const FilterList list = ReadOk(c.line);
        ASSERT_EQ(list.Filters.size(), 1u) << c.line;
        const FilterLine &f = list.Filters[0];
        EXPECT_EQ(f.Type, c.type) << c.line;
        EXPECT_EQ(f.On, c.on) << c.line;
        EXPECT_DOUBLE_EQ(f.Fc, c.fc) << c.line;
        EXPECT_DOUBLE_EQ(f.GainDb, c.gain) << c.line;
        EXPECT_EQ(f.Q, c.q) << c.line;
        EXPECT_EQ(f.S, c.s) << c.line;
        EXPECT_EQ(f.SlopeDb, c.slope) << c.line;
        EXPECT_EQ(f.Line, 1);
    }
}

// One octave of bandwidth gives Q = sqrt(2) / (2 - 1), which is about 1.414.
TEST(FilterTextRead, BandwidthInOctavesBecomesQ) {
    const FilterList list = ReadOk("Filter: ON PK Fc 1000 Hz Gain -3 dB BW Oct 1.0");
    ASSERT_EQ(list.Filters.size(), 1u);
    EXPECT_NEAR(*list.Filters[0].Q, 1.414, 0.001);
}

// A measuring program's whole file: header text, preamp, comments, blank
// lines and empty slots, with BOM and CR LF.
TEST(FilterTextRead, WholeFileWithBomCrLfCommentsAndEmptySlots) {
    const QByteArray text = "\xEF\xBB\xBF"
                            "Filter Settings file\r\n"
                            "\r\n"
                            "Room EQ V5.20\r\n"
                            "Dated: 09-02-2021 16:28:20\r\n"
                            "Notes: living room, seat 2\r\n"
                            "Preamp: -6.5 dB\r\n"
                            "# a comment: Filter 9: ON XX\r\n"
                            "; another\r\n"
                            "// and another\r\n"
                            "Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41\r\n"
                            "Filter 2: OFF None\r\n"
                            "Filter 3: ON HS Fc 8000 Hz Gain -2.0 dB Q 0.71\r\n";
    const FilterList list = ReadOk(text);
    ASSERT_TRUE(list.PreampDb.has_value());
    EXPECT_DOUBLE_EQ(*list.PreampDb, -6.5);
    EXPECT_EQ(list.PreampLine, 6);
    ASSERT_EQ(list.Filters.size(), 2u);
    EXPECT_EQ(list.Filters[0].Line, 10);
    EXPECT_EQ(list.Filters[0].Number, 1);
    EXPECT_EQ(list.Filters[1].Line, 12);
    EXPECT_EQ(list.Filters[1].Type, FilterType::HighShelf);
}

// A comma used as the decimal mark is refused in Fc, Gain and Preamp, so 1,000 is never read as a
// thousand. The other rows refuse a missing ON/OFF, a field the type needs, a non-number, Q of 0,
// an unknown extra field, an out-of-range number, a missing type, a second Preamp (reported on its
// own line) and bytes that are not UTF-8.
TEST(FilterTextRead, RefusesWithTheLineThatIsWrong) {
    const struct {
        const char *text;
        int line;
        const char *reasonContains;
    } cases[] = {
        {"Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41\nFilter 2: ON PK Fc 100,5 Hz Gain -3 dB Q "
         "1",
         2, "逗号"},
        {"Filter 1: ON PK Fc 100 Hz Gain -3,0 dB Q 1.41", 1, "逗号"},
        {"\n\nPreamp: -6,5 dB", 3, "逗号"},
        {"Filter 1: ON PK Fc 1,000 Hz Gain -3 dB Q 1", 1, "逗号"},
        {"Filter 1: PK Fc 100 Hz Gain -3 dB Q 1", 1, "ON 或 OFF"},
        {"Filter 1: ON PK Fc 100 Hz Gain -3 dB", 1, "缺少 Q"},
        {"Filter 1: ON PK Gain -3 dB Q 1", 1, "缺少 Fc"},
        {"Filter 1: ON LS Fc 100 Hz", 1, "缺少 Gain"},
        {"Filter 1: ON PK Fc abc Hz Gain -3 dB Q 1", 1, "abc"},
        {"Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 0", 1, "Q 须大于 0"},
        {"Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 1 T60 200", 1, "T60"},
        {"Filter 1: ON PK Fc 1e999 Hz Gain -3 dB Q 1", 1, "超出范围"},
        {"Filter 1: ON", 1, "类型"},
        {"Preamp: -6 dB\nPreamp: -3 dB", 2, "重复"},
        {"ok line\nFilter 1: ON PK Fc 100 Hz Gain \xFF dB Q 1", 2, "UTF-8"},
    };
    for (const auto &c : cases) {
        const ReadResult r = Read(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.ErrorLine, c.line) << c.text;
        EXPECT_TRUE(r.Error.contains(QString::fromUtf8(c.reasonContains)))
            << c.text << " -> " << r.Error.toStdString();
        EXPECT_TRUE(r.Message().startsWith(QStringLiteral("第 %1 行").arg(c.line)));
    }
}

// An oversized text is refused as a whole, before any line is read, so ErrorLine is 0.
TEST(FilterTextRead, RefusesATextFarLargerThanAnyFilterList) {
    const ReadResult r = Read(QByteArray(kMaxBytes + 1, '#'));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.ErrorLine, 0);
    EXPECT_TRUE(r.Message().contains(QStringLiteral("文件太大")));
}

// NO and Modal are kept as Unsupported with their type word, and Modal's T60 field is accepted
// here although PK refuses it.
TEST(FilterTextRead, UnsupportedTypesAreKeptForTheSummaryNotRefused) {
    const FilterList list = ReadOk("Filter 1: ON NO Fc 100 Hz Q 30\nFilter 2: ON Modal Fc 40 Hz "
                                   "Gain -5 dB T60 300 ms");
    ASSERT_EQ(list.Filters.size(), 2u);
    EXPECT_EQ(list.Filters[0].TypeWord, QStringLiteral("NO"));
    EXPECT_EQ(list.Filters[1].Type, FilterType::Unsupported);
}

// The user's locale must not change what is read or written.
TEST(FilterTextRead, LocaleDoesNotMatter) {
    const QLocale saved;
    // German uses a decimal comma, so any locale-dependent parse or format would break 19.7 and
    // -3.5. The saved default is restored afterwards.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const FilterList list = ReadOk("Filter 1: ON PK Fc 19.7 Hz Gain -3.5 dB Q 0.71");
    FilterLine f = list.Filters.at(0);
    EXPECT_DOUBLE_EQ(f.Fc, 19.7);
    EXPECT_EQ(FormatBody(f), QStringLiteral("ON PK Fc 19.7 Hz Gain -3.5 dB Q 0.71"));
    QLocale::setDefault(saved);
}

// Write numbers its lines from 1. Gain gets one decimal, and -0.04 prints as 0.0. Peak and shelf Q
// or S get two decimals, while a pass-filter Q gets three (0.5412 becomes 0.541). Fc keeps only
// the digits it needs, so the float-held 19.700000762939453 prints as 19.7. Reading the text back
// yields the rounded values.
TEST(FilterTextWrite, FormsReadBackToTheSameValues) {
    FilterLine pk;
    pk.Fc = 20220;
    pk.GainDb = -0.04; // prints as 0.0, never as -0.0
    pk.Q = 128;
    FilterLine ls;
    ls.Type = FilterType::LowShelf;
    ls.On = false;
    ls.Fc = 19.700000762939453; // a table entry held as a float
    ls.GainDb = 12;
    ls.S = 0.4;
    FilterLine hp;
    hp.Type = FilterType::HighPass;
    hp.Fc = 80.3;
    hp.Q = 0.5412;
    const QString text = Write({pk, ls, hp});
    EXPECT_EQ(text, QStringLiteral("Filter 1: ON PK Fc 20220 Hz Gain 0.0 dB Q 128.00\n"
                                   "Filter 2: OFF LS Fc 19.7 Hz Gain 12.0 dB S 0.40\n"
                                   "Filter 3: ON HP Fc 80.3 Hz Q 0.541\n"));
    const FilterList back = ReadOk(text.toUtf8());
    ASSERT_EQ(back.Filters.size(), 3u);
    EXPECT_EQ(back.Filters[1].On, false);
    EXPECT_EQ(back.Filters[1].S, 0.4);
    EXPECT_EQ(back.Filters[2].Q, 0.541);
}
