/*
 * Fixes SliderValueMap's conversion between a stored value and a slider position for each value
 * type, and its display texts. It also covers StripEntry's commit of typed text, its key steps and
 * its field texts for one equaliser band. Expected numbers sit in tables of cases. LocaleGuard
 * sets the default QLocale for one test and restores the previous one when the test's scope ends.
 */
#include "controls/SliderValueMap.h"
#include "controls/StripEntry.h"
#include "model/ValueTables.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Texts use the user's decimal separator; these tests pin it.
class LocaleGuard {
public:
    // The old default is captured before setDefault replaces it, and the destructor restores it
    // even when an ASSERT returns from the test early.
    explicit LocaleGuard(const QLocale &l) : saved_(QLocale()) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

struct MapCase {
    int valueType;
    double value;
    double position; // unclamped, unrounded
    double back;     // value read back from that position
};

TEST(SliderValueMap, ValueToPositionAndBack) {
    const MapCase cases[] = {
        {0, 37, 37, 37},     {1, 1, 0, 1},        {2, 250, 150, 250},  {3, 10, 0, 10},
        {4, 1, 0, 1},        {5, 200, 199, 200},  {6, 299, 0, 299},    {7, 89, 88, 89},
        {8, 50, 50, 50},     {9, 25, 0, 25},      {10, 99, 99, 99},    {10, 175, 137, 174},
        {10, 200, 150, 200}, {10, 101, 100, 100}, {11, 12, 12, 12},    {12, 400, 0, 400},
        {13, 148, 148, 148}, {14, 90, 90, 90},    {15, 250, 240, 250}, {16, 298, 0, 298},
        {17, 55, 55, 55},    {18, 77, 0, 0},      {-1, 77, 0, 0},
    };
    // The position is read back through an int cast, so the round trip can lose a step: value type
    // 10 at 175 gives 137 and reads back 174, while value types 18 and -1 give 0 both ways.
    for (const MapCase &c : cases) {
        const double p = SliderValueMap::PositionOf(c.valueType, c.value);
        EXPECT_DOUBLE_EQ(p, c.position) << "value type " << c.valueType << " v " << c.value;
        EXPECT_DOUBLE_EQ(SliderValueMap::ValueOf(c.valueType, int(p)), c.back)
            << "value type " << c.valueType << " v " << c.value;
    }
}

// Above 100 the percent fader adds half the rounded excess: 103.6 exceeds 100 by 3.6, which rounds
// to 4 and halves to 2, giving 102.
TEST(SliderValueMap, PercentFaderRoundsTheDifferenceBeforeHalving) {
    EXPECT_DOUBLE_EQ(SliderValueMap::PositionOf(10, 100.5), 100); // 0.5 rounds to 0
    EXPECT_DOUBLE_EQ(SliderValueMap::PositionOf(10, 103.6), 102); // 4 \ 2
    EXPECT_DOUBLE_EQ(SliderValueMap::PositionOf(10, 99.6), 99.6); // below 100: as is
}

struct TextCase {
    int valueType;
    int position;
    const char *text;
};

// Under the C locale, OFF appears at position 361 of type 1, 0 of type 13 and 64 of type 16; type
// 10 appends a percent sign, and unknown types 18 and -3 print the position.
TEST(SliderValueMap, DisplayTexts) {
    const LocaleGuard c(QLocale::c());
    const TextCase cases[] = {
        {0, 37, "37"},     {1, 0, "19.7"},    {1, 360, "20200"},   {1, 361, "OFF"},
        {2, 400, "0.0"},   {2, 395, "-0.5"},  {2, 0, "-40.0"},     {3, 0, "1.0"},
        {3, 89, "9.9"},    {3, 90, "10"},     {3, 180, "100"},     {4, 0, "0.5"},
        {4, 199, "100.0"}, {5, 199, "2000"},  {6, 0, "6110"},      {6, 62, "20200"},
        {7, 88, "89"},     {8, 0, "-50"},     {9, 50, "75"},       {10, 99, "99%"},
        {10, 100, "100%"}, {10, 101, "102%"}, {10, 150, "200%"},   {11, 5, "0.5"},
        {12, 260, "0.0"},  {12, 0, "-26.0"},  {13, 0, "OFF"},      {13, 74, "80.3"},
        {13, 205, "1000"}, {14, 90, "900"},   {14, 1000, "10000"}, {15, 240, "250"},
        {16, 0, "5990"},   {16, 64, "OFF"},   {17, 100, "10.0"},   {18, 5, "5"},
        {-3, 5, "5"},
    };
    for (const TextCase &t : cases)
        EXPECT_EQ(SliderValueMap::Text(t.valueType, t.position), QString::fromUtf8(t.text))
            << "value type " << t.valueType << " P " << t.position;
}

// Positions that are negative or past the table's count give an empty string.
TEST(SliderValueMap, LookupsBeyondTheFrequencyTableGiveNoText) {
    // The hidden damping sliders have MaxValue 14000: P + 299 leaves the table.
    EXPECT_EQ(SliderValueMap::Text(6, 14000), QString());
    EXPECT_EQ(SliderValueMap::Text(13, 500), QString());
    EXPECT_EQ(SliderValueMap::Text(1, -5), QString());
    EXPECT_EQ(SliderValueMap::FreqText(ValueTables::kFreqCount), QString());
}

// Under German the decimal separator is a comma.
TEST(SliderValueMap, DecimalSeparatorFollowsTheUserLocale) {
    const LocaleGuard de(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(SliderValueMap::Text(2, 395), QStringLiteral("-0,5"));
    EXPECT_EQ(SliderValueMap::Text(1, 0), QStringLiteral("19,7"));
    EXPECT_EQ(SliderValueMap::Text(14, 1000), QStringLiteral("10000")); // no grouping
}

// ---- the strip's entry fields ----

BandFields Band(int qType = 0) {
    // Only the Q type is set; the commit cases rely on the default gainRaw 250, q 70 and sQ 60
    // staying untouched.
    BandFields f;
    f.qType = qType;
    return f;
}

struct CommitCase {
    StripField field;
    int qType;
    const char *typed;
    int gainRaw, freq, q, sQ;
};

// Gain is stored as 250 plus tenths of a dB, so 5.5 gives 305, 3 gives 280, and the limits 10 and
// 370 mean -24 and +12 dB; Q type 0 writes q and the shelf types write sQ.
TEST(StripEntry, TypedEntryWithFallbacksAndLimits) {
    const LocaleGuard c(QLocale::c());
    const int f100 = ValueTables::FreqIndexOf(100.0f);
    const int f1k = ValueTables::FreqIndexOf(1000.0f);
    const BandFields d = Band();
    const CommitCase cases[] = {
        {StripField::Gain, 0, "-30", 10, d.freq, 70, 60}, // limited to -24.0 dB
        {StripField::Gain, 0, "5.5", 305, d.freq, 70, 60},
        {StripField::Gain, 0, " 3 ", 280, d.freq, 70, 60},
        {StripField::Gain, 0, "abc", 250, d.freq, 70, 60}, // not a number: "0.0"
        {StripField::Gain, 0, "", 250, d.freq, 70, 60},
        {StripField::Gain, 0, "1e30", 370, d.freq, 70, 60}, // too large still clamps
        {StripField::Gain, 0, "-1e30", 10, d.freq, 70, 60},
        {StripField::Freq, 0, "xyz", 250, f100, 70, 60}, // not a number: "100"
        {StripField::Freq, 0, "1000", 250, f1k, 70, 60},
        {StripField::Freq, 0, "5", 250, 1, 70, 60},         // 19.7 Hz at the least
        {StripField::Freq, 0, "99999", 250, 361, 70, 60},   // 20200 Hz at the most
        {StripField::Q, 0, "letters", 250, d.freq, 10, 60}, // "0.70" -> entry 0.71
        {StripField::Q, 1, "letters", 250, d.freq, 70, 10},
        {StripField::Q, 0, "1", 250, d.freq, 16, 60},
        {StripField::Q, 2, "50", 250, d.freq, 70, 26}, // shelf slope stops at 1.80
        {StripField::Q, 0, "500", 250, d.freq, 100, 60},
    };
    for (const CommitCase &t : cases) {
        BandFields f = Band(t.qType);
        StripEntry::Commit(t.field, QString::fromUtf8(t.typed), f);
        EXPECT_EQ(f.gainRaw, t.gainRaw) << t.typed;
        EXPECT_EQ(f.freq, t.freq) << t.typed;
        EXPECT_EQ(f.q, t.q) << t.typed;
        EXPECT_EQ(f.sQ, t.sQ) << t.typed;
    }
}

// Each step moves one unit and stops at the field's limits: gain 10 to 370, frequency index 1 to
// 361, q 0 to 100, and sQ at most 26; gain 11 stepped down twice ends at 10.
TEST(StripEntry, KeyStepsStopAtTheFieldLimits) {
    BandFields f = Band();
    f.gainRaw = 370;
    StripEntry::Step(StripField::Gain, 1, f);
    EXPECT_EQ(f.gainRaw, 370);
    f.gainRaw = 11;
    StripEntry::Step(StripField::Gain, -1, f);
    StripEntry::Step(StripField::Gain, -1, f);
    EXPECT_EQ(f.gainRaw, 10);

    f.freq = 361;
    StripEntry::Step(StripField::Freq, 1, f);
    EXPECT_EQ(f.freq, 361);
    f.freq = 1;
    StripEntry::Step(StripField::Freq, -1, f);
    EXPECT_EQ(f.freq, 1);

    f.q = 100;
    StripEntry::Step(StripField::Q, 1, f);
    EXPECT_EQ(f.q, 100);
    f.q = 0;
    StripEntry::Step(StripField::Q, -1, f);
    EXPECT_EQ(f.q, 0);

    BandFields shelf = Band(1);
    shelf.sQ = 26;
    StripEntry::Step(StripField::Q, 1, shelf);
    EXPECT_EQ(shelf.sQ, 26);
    EXPECT_EQ(shelf.q, 70); // the peaking Q is left alone
}

// Q text reads q for type 0 and sQ otherwise, so q 10 shows 0.71 and sQ 16 shows 1.00; an sQ
// outside the table gives an empty string.
TEST(StripEntry, FieldTexts) {
    const LocaleGuard c(QLocale::c());
    BandFields f = Band();
    f.freq = ValueTables::FreqIndexOf(1000.0f);
    f.q = 10;
    f.sQ = 16;
    EXPECT_EQ(StripEntry::FieldText(StripField::Gain, f), QStringLiteral("0.0"));
    EXPECT_EQ(StripEntry::FieldText(StripField::Freq, f), QStringLiteral("1000"));
    EXPECT_EQ(StripEntry::FieldText(StripField::Q, f), QStringLiteral("0.71"));
    f.qType = 2;
    EXPECT_EQ(StripEntry::FieldText(StripField::Q, f), QStringLiteral("1.00"));
    f.sQ = 600; // a damaged store must not crash the text
    EXPECT_EQ(StripEntry::FieldText(StripField::Q, f), QString());
}

} // namespace
