/*
 * Checks the model's value conversions against fixed tables of cases: gain and Q text, in-place
 * steps, clamps, frequency-index ranges, tag addresses, GBK names and padding, and password
 * digits. Each row streams its input into the failure message, so a failing row names itself. The
 * decimal separator is always passed in, so no case depends on the locale.
 */
#include "model/Conversions.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <stdexcept>

using namespace Conversions;

namespace {
const QChar kDot = QLatin1Char('.');
const QChar kComma = QLatin1Char(',');
} // namespace

// Raw gain reads as (raw - 250) / 10 dB with one decimal, so 245 gives -0.5 and 1000 gives 75.0.
// The int32 minimum gives -214748389.8, so the subtraction must not overflow in 32 bits.
TEST(GainText, Cases) {
    const struct {
        int32_t raw;
        const char *text;
    } cases[] = {
        {250, "0.0"},
        {245, "-0.5"},
        {249, "-0.1"},
        {251, "0.1"},
        {330, "8.0"},
        {60, "-19.0"},
        {370, "12.0"},
        {10, "-24.0"},
        {0, "-25.0"},
        {1000, "75.0"},
        {std::numeric_limits<int32_t>::min(), "-214748389.8"},
    };
    for (const auto &c : cases) EXPECT_EQ(GainText(c.raw, kDot), QLatin1String(c.text)) << c.raw;
    EXPECT_EQ(GainText(245, kComma), QStringLiteral("-0,5"));
}

// This is the reverse of GainText: text * 10 + 250, rounded half to even. So 1.25 gives 262.5 and
// then 262, while 1.35 gives 263.5 and then 264. Blanks and a leading plus are accepted, exponents
// work (1e1 gives 350), and a dot is still accepted when the separator is a comma.
TEST(GainFromText, Cases) {
    const struct {
        const char *text;
        QChar separator;
        int32_t raw;
    } cases[] = {
        {"-24", kDot, 10},     {"1.25", kDot, 262}, // 262.5 ties to even
        {"1.35", kDot, 264},   {"0.05", kDot, 250}, // 250.5 ties to even
        {"-0.05", kDot, 250},  {"0.15", kDot, 252}, // 251.5 ties to even
        {"12", kDot, 370},     {"8.0", kDot, 330},    {" -19 ", kDot, 60}, {"+3.5", kDot, 285},
        {"1,25", kComma, 262}, {"1.25", kComma, 262}, {"1e1", kDot, 350},
    };
    for (const auto &c : cases) {
        const auto raw = GainFromText(QString::fromUtf8(c.text), c.separator);
        ASSERT_TRUE(raw.has_value()) << c.text;
        EXPECT_EQ(*raw, c.raw) << c.text;
    }
}

// 1e9 becomes 10000000250, which is beyond int32, so it is refused like 1e40. Units such as 12dB
// and grouped numbers such as 1.000,5 are refused too.
TEST(GainFromText, RefusesWhatIsNotAFiniteNumber) {
    const char *bad[] = {"",    "  ",  "abc",  "1.2.3", "1,5", "12dB",
                         "nan", "inf", "-inf", "1e40",  "1e9"};
    for (const char *text : bad) EXPECT_FALSE(GainFromText(QString::fromUtf8(text), kDot)) << text;
    EXPECT_FALSE(GainFromText(u"1.000,5", kComma));
}

// Indices 0..100 map through a table to two-decimal text. Indices 101..500 print 0.00, and
// anything outside 0..500 throws std::out_of_range.
TEST(QText, Cases) {
    const struct {
        int index;
        const char *text;
    } cases[] = {{0, "0.40"},     {10, "0.71"},  {16, "1.00"}, {26, "1.80"},
                 {100, "128.00"}, {101, "0.00"}, {500, "0.00"}};
    for (const auto &c : cases) EXPECT_EQ(QText(c.index, kDot), QLatin1String(c.text)) << c.index;
    EXPECT_EQ(QText(10, kComma), QStringLiteral("0,71"));
    EXPECT_THROW(QText(-1, kDot), std::out_of_range);
    EXPECT_THROW(QText(501, kDot), std::out_of_range);
}

// Both functions change the value in place and return it. Stepping up stops at 100 and pulls
// anything above down to 100, so 150 and INT32_MAX both give 100. Stepping down stops only at
// exactly 0, so -3 stays -3.
TEST(Steps, InPlaceAndCapped) {
    const struct {
        int32_t in;
        int32_t up;
        int32_t down;
    } cases[] = {
        {0, 1, 0},
        {50, 51, 49},
        {99, 100, 98},
        {100, 100, 99},
        {150, 100, 149},
        {-3, -2, -3},
        {std::numeric_limits<int32_t>::max(), 100, std::numeric_limits<int32_t>::max() - 1}};
    for (const auto &c : cases) {
        int32_t v = c.in;
        EXPECT_EQ(StepUp100(v), c.up) << c.in;
        EXPECT_EQ(v, c.up);
        v = c.in;
        EXPECT_EQ(StepDown0(v), c.down) << c.in;
        EXPECT_EQ(v, c.down);
    }
}

// The rows bound gain to 10..370, the Q index to 0..100 and the shelf index to 0..26.
TEST(Clamps, GainQAndShelf) {
    const struct {
        int32_t in;
        int32_t gain;
        int32_t q;
        int32_t shelf;
    } cases[] = {
        {-5, 10, 0, 0},      {0, 10, 0, 0},       {9, 10, 9, 9},       {10, 10, 10, 10},
        {26, 26, 26, 26},    {27, 27, 27, 26},    {100, 100, 100, 26}, {101, 101, 100, 26},
        {370, 370, 100, 26}, {371, 370, 100, 26},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ClampGain(c.in), c.gain) << c.in;
        EXPECT_EQ(ClampQIndex(c.in), c.q) << c.in;
        EXPECT_EQ(ClampShelfIndex(c.in), c.shelf) << c.in;
    }
}

// Without point editing, and for None and Band points, the range is 1..361. High-pass and low-pass
// points get a range that depends on the page; for example, low-pass page 0 is 298..362 and page 7
// is 1..146. Each row also checks that one step past either bound clamps back onto it.
TEST(ClampFreqIndex, RangesByPointAndPage) {
    using K = CurvePointKind;
    const struct {
        bool pointEdit;
        K kind;
        int page;
        FreqIndexRange range;
    } cases[] = {
        {false, K::HighPass, 0, {1, 361}}, {false, K::LowPass, 7, {1, 361}},
        {true, K::None, 0, {1, 361}},      {true, K::Band, 7, {1, 361}},
        {true, K::HighPass, 0, {0, 148}},  {true, K::HighPass, 3, {1, 148}},
        {true, K::HighPass, 7, {0, 146}},  {true, K::LowPass, 7, {1, 146}},
        {true, K::LowPass, 6, {1, 362}},   {true, K::LowPass, 1, {299, 361}},
        {true, K::LowPass, 2, {299, 361}}, {true, K::LowPass, 3, {299, 361}},
        {true, K::LowPass, 0, {298, 362}}, {true, K::LowPass, 4, {1, 361}},
        {true, K::LowPass, 5, {1, 361}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FreqEditRange(c.pointEdit, c.kind, c.page), c.range)
            << c.pointEdit << " " << static_cast<int>(c.kind) << " page " << c.page;
        const FreqIndexRange r = c.range;
        EXPECT_EQ(ClampFreqIndex(r.low - 1, c.pointEdit, c.kind, c.page), r.low);
        EXPECT_EQ(ClampFreqIndex(r.low, c.pointEdit, c.kind, c.page), r.low);
        EXPECT_EQ(ClampFreqIndex(r.high, c.pointEdit, c.kind, c.page), r.high);
        EXPECT_EQ(ClampFreqIndex(r.high + 1, c.pointEdit, c.kind, c.page), r.high);
    }
    EXPECT_EQ(ClampFreqIndex(0, false, K::None, 0), 1);
    EXPECT_EQ(ClampFreqIndex(362, false, K::None, 0), 361);
    EXPECT_EQ(ClampFreqIndex(0, true, K::HighPass, 0), 0);
    EXPECT_EQ(ClampFreqIndex(200, true, K::HighPass, 0), 148);
}

// Three comma-separated fields give second * 256 + third, so Group,3,&H2A gives 3 * 256 + 42 =
// 810. The first field is ignored, blanks are trimmed, and &H or &h marks hex. Fractions round
// half to even, so 2.5 gives 2 and 1.5 gives 2 (hence 512). A wrong field count, an empty, bad or
// negative number, an overflow, and 11,184 (3000) all give -1.
TEST(AddrFromTag, Cases) {
    const struct {
        const char *tag;
        int addr;
    } cases[] = {
        {"Group,3,&H2A", 810},  {"Common,10,0", 2560},
        {"EQF,0,&HF", 15},      {"EQT,6,20", 1556},
        {"EQT,&H6,&h14", 1556}, {"X, 1 , 4 ", 260},
        {",2,0", 512},          {"EQ,0,2.5", 2},
        {"EQ,1.5,0", 512},      {"Button", -1},
        {"&HA14", -1},          {"EQT,6", -1},
        {"a,1,2,3", -1},        {"", -1},
        {"EQ,x,1", -1},         {"EQ,1,", -1},
        {"EQ,1,&H", -1},        {"EQ,1,&HZZ", -1},
        {"EQ,11,184", -1},      {"EQ,-1,0", -1},
        {"EQ,0,-1", -1},        {"EQ,1e30,0", -1},
        {"EQ,0,nan", -1},       {"EQ,0,&HFFFFFFFFF", -1},
    };
    for (const auto &c : cases) EXPECT_EQ(AddrFromTag(QString::fromUtf8(c.tag)), c.addr) << c.tag;
}

// A name is read as GBK from the offset up to a zero byte or 12 bytes. An offset outside the
// array, or a zero byte at it, gives an empty string. Byte 0 is non-zero filler that offset 1
// skips.
TEST(NameFromBytes, Cases) {
    const QByteArray gbk = QStringEncoder("GBK").encode(QStringLiteral("模式1"));
    ASSERT_EQ(gbk.size(), 5);
    std::array<uint8_t, 20> bytes{};
    bytes[0] = 0xAA;
    std::copy(gbk.begin(), gbk.end(), bytes.begin() + 1);

    EXPECT_EQ(NameFromBytes(bytes, 1), QStringLiteral("模式1"));
    EXPECT_EQ(NameFromBytes(bytes, 6), QString()); // zero first byte
    EXPECT_EQ(NameFromBytes(bytes, -1), QString());
    EXPECT_EQ(NameFromBytes(bytes, 20), QString());

    // Twelve non-zero bytes are all taken; the thirteenth is not.
    std::array<uint8_t, 14> ascii{};
    for (int i = 0; i < 14; ++i) ascii[i] = static_cast<uint8_t>('A' + i);
    EXPECT_EQ(NameFromBytes(ascii, 0), QStringLiteral("ABCDEFGHIJKL"));
    // Near the end only the bytes that exist are read.
    EXPECT_EQ(NameFromBytes(ascii, 11), QStringLiteral("LMN"));
    // A double-byte character cut by the 12-byte limit does not leak garbage.
    std::array<uint8_t, 13> cut{};
    // Eleven letters plus the first half of a two-byte character fill the 12-byte limit; the
    // second half lies past it.
    for (int i = 0; i < 11; ++i) cut[i] = 'a';
    cut[11] = static_cast<uint8_t>(gbk[0]);
    cut[12] = static_cast<uint8_t>(gbk[1]);
    EXPECT_TRUE(NameFromBytes(cut, 0).startsWith(QStringLiteral("aaaaaaaaaaa")));
    EXPECT_LE(NameFromBytes(cut, 0).size(), 12);
}

// The result is always exactly n GBK bytes. Short text is padded with blanks and long text is cut.
// A two-byte character that would cross the limit is dropped and a blank fills its byte, so a模式
// cut to 4 gives a模 plus one blank. An n of zero or less gives an empty string.
TEST(PadText, Cases) {
    const struct {
        const char *text;
        int n;
        const char *padded;
    } cases[] = {
        {"模式1", 12, "模式1       "}, // 5 GBK bytes + 7 blanks
        {"abc", 5, "abc  "},
        {"abcdef", 4, "abcd"},
        {"abcd", 4, "abcd"},
        {"", 3, "   "},
        {"模式模式模式模式", 12, "模式模式模式"}, // 16 bytes cut to 12
        {"模式1", 4, "模式"},
        {"a模式", 4, "a模 "}, // a 2-byte character never split
        {"abc", 0, ""},
        {"abc", -2, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PadText(QString::fromUtf8(c.text), c.n), QString::fromUtf8(c.padded))
            << c.text << " " << c.n;
}

TEST(PadText, ResultIsNBytesInGbk) {
    QStringEncoder gbk("GBK");
    for (const char *text : {"模式1", "Zantra 模式 七", "€x", "😀abc"}) {
        const QString padded = PadText(QString::fromUtf8(text), 10);
        EXPECT_EQ(QByteArray(gbk.encode(padded)).size(), 10) << text;
    }
}

// Digits are stored as values 0..9, not as characters, starting at the offset. Later calls leave
// earlier digits in place, and the untouched index 10 stays 0. Success of one digit at 20 and an
// empty text at 21, together with the refusals below, puts the buffer's end at 21 digits.
TEST(DigitsToBuffer, WritesDigitValues) {
    std::array<uint8_t, kPasswordDigitCount> digits{};
    ASSERT_TRUE(DigitsToBuffer(u"1234", 0, digits));
    ASSERT_TRUE(DigitsToBuffer(u"905678", 4, digits));
    const uint8_t expected[] = {1, 2, 3, 4, 9, 0, 5, 6, 7, 8, 0};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(digits[i], expected[i]) << i;
    EXPECT_TRUE(DigitsToBuffer(u"", 21, digits));
    EXPECT_TRUE(DigitsToBuffer(u"1", 20, digits));
    EXPECT_EQ(digits[20], 1);
}

// The call fails on any text that would run past the buffer, a negative offset, or any character
// other than ASCII 0..9 (letters, blanks, full-width digits, a minus sign). The 0xEE fill shows
// that a refused call writes nothing.
TEST(DigitsToBuffer, RefusesWithoutWriting) {
    const struct {
        const char16_t *text;
        int offset;
    } cases[] = {{u"12", 20},  {u"1", 21},   {u"1", -1},   {u"0123456789012345678901", 0},
                 {u"12a4", 0}, {u"12 4", 0}, {u"１２", 0}, {u"-1", 0}};
    for (const auto &c : cases) {
        std::array<uint8_t, kPasswordDigitCount> digits;
        digits.fill(0xEE);
        EXPECT_FALSE(DigitsToBuffer(c.text, c.offset, digits)) << c.offset;
        for (uint8_t d : digits) EXPECT_EQ(d, 0xEE);
    }
}
