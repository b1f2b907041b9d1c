/*
 * Tests the frequency and Q lookup tables and the searches over them. The used entries rise
 * strictly and are followed by zeros. FreqIndexOf and QIndexOf clamp to the table ends and
 * otherwise, in these cases, give the last entry not above the input. BandList maps a selector to
 * a fixed list of band centres, or to an empty list.
 */
#include "model/ValueTables.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace ValueTables;

// Entries past the used ones (index 363 for frequencies, 101 for Q) read zero, so a search must
// stop at the used count.
TEST(ValueTables, TableShapes) {
    EXPECT_FLOAT_EQ(FreqTable[0], 17.0f);
    EXPECT_FLOAT_EQ(FreqTable[1], 19.7f);
    EXPECT_FLOAT_EQ(FreqTable[362], 20220.0f);
    EXPECT_FLOAT_EQ(FreqTable[363], 0.0f);
    EXPECT_FLOAT_EQ(FreqTable[500], 0.0f);
    EXPECT_FLOAT_EQ(QTable[0], 0.40f);
    EXPECT_FLOAT_EQ(QTable[10], 0.71f);
    EXPECT_FLOAT_EQ(QTable[16], 1.00f);
    EXPECT_FLOAT_EQ(QTable[26], 1.80f);
    EXPECT_FLOAT_EQ(QTable[100], 128.00f);
    EXPECT_FLOAT_EQ(QTable[101], 0.0f);
}

// The lookups rely on both used ranges rising strictly.
TEST(ValueTables, UsedEntriesRiseStrictly) {
    for (int i = 1; i < kFreqCount; ++i) EXPECT_LT(FreqTable[i - 1], FreqTable[i]) << i;
    for (int i = 1; i < kQCount; ++i) EXPECT_LT(QTable[i - 1], QTable[i]) << i;
}

TEST(ValueTables, FreqIndexOf) {
    const struct {
        float hz;
        int index;
    } cases[] = {
        {10.0f, 0},      {17.0f, 0},      {19.7f, 1},      {80.0f, 74},     {320.0f, 146},
        {321.0f, 146},   {334.0f, 148},   {1000.0f, 205},  {5900.0f, 298},  {6110.0f, 299},
        {8000.0f, 313},  {12000.0f, 334}, {20000.0f, 361}, {20200.0f, 361}, {20220.0f, 362},
        {25000.0f, 362}, {-5.0f, 0},
    };
    for (const auto &c : cases) EXPECT_EQ(FreqIndexOf(c.hz), c.index) << c.hz;
    // NaN compares false with every entry, and the search is expected to end at the top index.
    EXPECT_EQ(FreqIndexOf(std::numeric_limits<float>::quiet_NaN()), kFreqMaxIndex);
}

// A frequency written exactly as listed maps to its own entry.
TEST(ValueTables, EveryListedFrequencyFindsItself) {
    // A value taken straight from a table must map back to its own index, with no float drift.
    for (int i = 0; i < kFreqCount; ++i) EXPECT_EQ(FreqIndexOf(FreqTable[i]), i);
    for (int i = 0; i < kQCount; ++i) EXPECT_EQ(QIndexOf(QTable[i]), i);
}

TEST(ValueTables, QIndexOf) {
    const struct {
        float q;
        int index;
    } cases[] = {{0.71f, 10}, {1.0f, 16},    {0.3f, 0},    {0.4f, 0},
                 {1.8f, 26},  {128.0f, 100}, {200.0f, 100}};
    for (const auto &c : cases) EXPECT_EQ(QIndexOf(c.q), c.index) << c.q;
}

// Selector 51 gives a five-band list that differs from selector 5's; 0 and 52 have no list.
TEST(ValueTables, BandListsBySelector) {
    const struct {
        int selector;
        std::vector<float> hz;
    } cases[] = {
        {15, {25, 40, 63, 100, 160, 250, 400, 630, 1000, 1600, 2500, 4000, 6300, 10000, 16000}},
        {10, {32, 64, 125, 250, 500, 1000, 2000, 4000, 8000, 16000}},
        {7, {57, 134, 400, 1000, 2500, 6300, 16000}},
        {5, {60, 230, 910, 3000, 14000}},
        {51, {25, 63, 100, 160, 250}},
    };
    for (const auto &c : cases) {
        const auto list = BandList(c.selector);
        EXPECT_EQ(std::vector<float>(list.begin(), list.end()), c.hz) << c.selector;
    }
    EXPECT_TRUE(BandList(0).empty());
    EXPECT_TRUE(BandList(52).empty());
}
