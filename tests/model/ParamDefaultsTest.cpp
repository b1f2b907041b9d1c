/*
 * Checks the store that ParamModel::BuildDefaults produces: each kind's menu address range, which
 * addresses are marked in use in each slot, band frequencies and gains, sample item kinds and
 * values, and how the mode buffer relates to the store. One model is built in SetUpTestSuite and
 * shared by every DefaultsTest case, so those cases only read it through Store(), and an edit in
 * one would leak into the rest. The rebuild test builds its own models. Slot 0 holds singing, slot
 * 1 dancing and slot 2 the defaults, as the names and comments here use them.
 */
#include "ModelSetup.h"
#include "model/ParamModel.h"
#include "model/ValueTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Suite-wide fixture: model_ is static, so BuildDefaults runs once for all DefaultsTest cases
// rather than once per case.
class DefaultsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        model_ = std::make_unique<ParamModel>();
        model_->BuildDefaults();
    }
    // Drops the shared model after the suite's last case; a later run of the suite builds a new
    // one in SetUpTestSuite.
    static void TearDownTestSuite() { model_.reset(); }
    static const ParamTable &Store() { return model_->ParamStore(); }

    static std::unique_ptr<ParamModel> model_;
};

// Definition the static member needs; it stays null until SetUpTestSuite runs.
std::unique_ptr<ParamModel> DefaultsTest::model_;

} // namespace

// Starts step by 256 and each end is the kind's last address in use. For example, kind 3 covers
// 768..812, which is 45 addresses.
TEST_F(DefaultsTest, MenuRanges) {
    const std::array<int32_t, kMenuKinds> start{0,    256,  512,  768,  1024, 1280,
                                                1536, 1792, 2048, 2304, 2560};
    const std::array<int32_t, kMenuKinds> end{23,   278,  532,  812,  1048, 1301,
                                              1557, 1817, 2056, 2312, 2600};
    EXPECT_EQ(model_->MenuStart, start);
    EXPECT_EQ(model_->MenuEnd, end);
}

// InUse is set exactly inside each kind's range, in every slot the kind uses.
TEST_F(DefaultsTest, InUseExactlyInsideRanges) {
    // The lower bound of a kind's range comes from kind = a / kMenuAddrsPerKind, so only the end
    // is compared. Addresses from kGlobalAddr up count only in slot 0. For example, address 24
    // lies past kind 0's end of 23, so it is unused in every slot; 2572 is used in slot 0 only.
    for (int s = 0; s < kSlotCount; ++s)
        for (int a = 0; a < kAddrCount; ++a) {
            const int kind = a / kMenuAddrsPerKind;
            const bool inRange =
                kind < kMenuKinds && a <= model_->MenuEnd[kind] && (a < kGlobalAddr || s == 0);
            // -1 marks an address in use and 0 marks it unused.
            EXPECT_EQ(Store()[s][a].InUse, inRange ? -1 : 0) << s << "/" << a;
        }
}

// 250 is 0 dB, at 10 raw units per dB (the diff test reads 220 as -3.0 dB). So 330 is +8 dB and
// band 9's 60 is -19 dB. Slots 1 and 2 stay flat.
TEST_F(DefaultsTest, MusicCurveOnlyInSingingSlot) {
    const struct {
        int band;
        int32_t gain;
    } curve[] = {{0, 330}, {2, 350}, {7, 400}, {9, 60}, {11, 320}, {14, 300}};
    for (const auto &c : curve) {
        EXPECT_EQ(Store()[0][c.band].Gain, c.gain) << c.band;
        EXPECT_EQ(Store()[1][c.band].Gain, 250) << c.band;
        EXPECT_EQ(Store()[2][c.band].Gain, 250) << c.band;
    }
    // Together with the curve list, this covers all 15 bands 0..14 of the music kind.
    for (int band : {1, 3, 4, 5, 6, 8, 10, 12, 13}) EXPECT_EQ(Store()[0][band].Gain, 250) << band;
}

// B15 band 8 of the music input sits at 1000 Hz.
TEST_F(DefaultsTest, BandRecord) {
    // Freq 205 is the index FreqIndexOf gives for 1000 Hz, Gain 250 is 0 dB, and Q index 16 is
    // 1.00 in QTable. ItemKind 1 marks a band.
    ParamItem expected;
    expected.ItemKind = 1;
    expected.Freq = 205;
    expected.Gain = 250;
    expected.Q = 16;
    expected.SQ = 10;
    expected.InUse = -1;
    expected.PerBassMode = -1;
    // The same record is expected in all three slots, the defaults slot included.
    for (int s = 0; s < kSlotCount; ++s) EXPECT_EQ(Store()[s][8], expected) << s;
    // The same band of the microphones is shared between bass modes.
    expected.PerBassMode = 0;
    // Kind 1's first address, 256, is not a band (LayoutSamples gives it item kind 2). Its band 8
    // therefore sits one address later than kind 0's.
    EXPECT_EQ(Store()[1][256 + 9], expected);
}

// Global addresses of slots 1 and 2 are never filled and stay equal to a value-initialised item.
TEST_F(DefaultsTest, GlobalSlotsOneAndTwoStayZero) {
    for (int s = 1; s < kSlotCount; ++s)
        for (int a = kGlobalAddr; a < kAddrCount; ++a)
            EXPECT_EQ(Store()[s][a], ParamItem{}) << s << "/" << a;
}

// The buffer's slots 0 and 1 match the store, while its slot 2 stays empty even though the store's
// slot 2 holds the defaults.
TEST_F(DefaultsTest, BufferHoldsStoreSlotsButNotDefaults) {
    for (int a = 0; a < kAddrCount; ++a) {
        EXPECT_EQ(model_->ModeBuffer()[0][a], Store()[0][a]) << a;
        EXPECT_EQ(model_->ModeBuffer()[1][a], Store()[1][a]) << a;
        EXPECT_EQ(model_->ModeBuffer()[2][a], ParamItem{}) << a;
    }
}

// Item kinds, values and bass-mode scope of representative addresses.
TEST_F(DefaultsTest, LayoutSamples) {
    // Kind, value and PerBassMode are checked in slot 0. Below kGlobalAddr, slots 1 and 2 must
    // repeat the kind and value, but their PerBassMode is not compared.
    const struct {
        int addr;
        int kind;
        int32_t value;
        int16_t perBassMode;
    } cases[] = {
        {15, 2, 0, -1},     {16, 3, 362, -1},   {17, 0, 0, 0},      {23, 0, 1, 0},
        {256, 2, 74, 0},    {272, 0, 0, 0},     {276, 0, 100, 0},   {278, 0, 60, 0},
        {532, 0, 100, 0},   {771, 0, 313, 0},   {774, 2, 95, 0},    {775, 3, 325, 0},
        {776, 1, 0, 0},     {781, 2, 74, 0},    {782, 3, 334, 0},   {783, 0, 325, 0},
        {786, 0, 346, 0},   {788, 0, 500, 0},   {789, 0, 313, 0},   {804, 0, 100, 0},
        {810, 0, 0, 0},     {812, 0, 60, 0},    {1024, 0, 100, -1}, {1028, 0, 80, 0},
        {1030, 2, 2, -1},   {1031, 2, 1, -1},   {1032, 1, 0, -1},   {1042, 0, 140, 0},
        {1048, 0, 100, -1}, {1286, 2, 2, -1},   {1295, 0, 140, 0},  {1301, 0, 100, -1},
        {1540, 0, 80, 0},   {1541, 2, 2, -1},   {1555, 0, 100, -1}, {1556, 3, 2, -1},
        {1557, 3, 362, -1}, {1795, 0, 30, 0},   {1799, 2, 0, -1},   {1800, 2, 1, -1},
        {1801, 3, 0, -1},   {1802, 3, 146, -1}, {1803, 1, 0, -1},   {1813, 0, 1, 0},
        {1817, 0, 1, 0},    {2055, 0, 80, 0},   {2056, 0, 0, 0},    {2311, 0, 80, 0},
        {2560, 0, 20, 0},   {2562, 0, 32, 0},   {2572, 0, 2, 0},    {2573, 0, 2, 0},
        {2596, 0, 2, 0},    {2597, 0, 1, 0},    {2598, 0, 5, 0},    {2600, 0, 0, 0},
    };
    for (const auto &c : cases) {
        const ParamItem &item = Store()[0][c.addr];
        EXPECT_EQ(item.ItemKind, c.kind) << c.addr;
        EXPECT_EQ(item.Value, c.value) << c.addr;
        EXPECT_EQ(item.PerBassMode, c.perBassMode) << c.addr;
        // Global addresses exist only in slot 0 (see GlobalSlotsOneAndTwoStayZero), so the other
        // slots are skipped for them.
        if (c.addr < kGlobalAddr)
            for (int s = 1; s < kSlotCount; ++s) {
                EXPECT_EQ(Store()[s][c.addr].ItemKind, c.kind) << s << "/" << c.addr;
                EXPECT_EQ(Store()[s][c.addr].Value, c.value) << s << "/" << c.addr;
            }
    }
}

// Each kind's bands come from its own list, in order.
TEST_F(DefaultsTest, BandFrequenciesPerKind) {
    using namespace ValueTables;
    // One entry per kind 0..7, and selectors in an entry are concatenated. So kind 3 expects three
    // copies of the effect list in a row.
    const std::vector<std::vector<int>> lists = {
        {kBands15}, {kBands15}, {kBands15}, {kBands5Effect, kBands5Effect, kBands5Effect},
        {kBands10}, {kBands7},  {kBands7},  {kBands5Sub}};
    for (int kind = 0; kind < 8; ++kind) {
        std::vector<int32_t> expected;
        // Each listed Hz becomes its FreqIndexOf index, so 1000 Hz gives 205.
        for (int selector : lists[kind])
            for (float hz : BandList(selector)) expected.push_back(FreqIndexOf(hz));
        for (int s = 0; s < kSlotCount; ++s) {
            std::vector<int32_t> actual;
            // Bands are collected in address order over MenuStart..MenuEnd inclusive, skipping
            // non-band items. The order must match the list in every slot.
            for (int a = model_->MenuStart[kind]; a <= model_->MenuEnd[kind]; ++a)
                if (Store()[s][a].ItemKind == 1) actual.push_back(Store()[s][a].Freq);
            EXPECT_EQ(actual, expected) << kind << "/" << s;
        }
    }
}

// Building again gives the same store, even after edits.
TEST(Defaults, RebuildIsRepeatable) {
    // The edits touch an unused address (2999), the InUse flag of slot 1 and kind 3's range.
    // BuildDefaults must reset all of them, so its result cannot depend on earlier store or range
    // state.
    ParamModel fresh;
    fresh.BuildDefaults();
    ParamModel edited;
    edited.BuildDefaults();
    model_setup::PokeStore(edited, 0, 2999, ParamField::Value, 7);
    model_setup::PokeStore(edited, 1, 100, ParamField::InUse, -1);
    edited.SetMenuRange(3, edited.MenuStart[3], 0);
    edited.BuildDefaults();
    EXPECT_EQ(edited.ParamStore(), fresh.ParamStore());
    EXPECT_EQ(edited.MenuEnd, fresh.MenuEnd);
}
