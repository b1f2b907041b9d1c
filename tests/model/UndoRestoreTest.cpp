/*
 * Tests UndoRestore and UndoHistory. UndoRestore compares the live store with a recorded
 * UndoImage, writes back the items that differ, and reports each restored address to a callback; a
 * false return from the callback stops the walk. UndoHistory is a fixed-length list of snapshots.
 * Each UndoRestoreTest case records its image right after BuildDefaults, so every later poke is a
 * difference. Which addresses take part, and which fields are compared, is decided by the live
 * store rather than by the image.
 */
#include "ModelSetup.h"
#include "model/ParamModel.h"
#include "model/UndoHistory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kBand = 1032;  // main output band, per bass mode
constexpr int kPlain = 1024; // main output volume, per bass mode

class UndoRestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        m.BuildDefaults();
        m.RecordUndoImage(image);
    }
    const ParamItem &At(int slot, int addr) const { return m.ParamStore()[slot][addr]; }

    // Restores and returns the addresses reported as changed.
    std::vector<int> Restore(int stopAfter = 1 << 30) {
        std::vector<int> changed;
        m.UndoRestore(image, [&](int a) {
            changed.push_back(a);
            return int(changed.size()) < stopAfter;
        });
        return changed;
    }

    ParamModel m;
    UndoImage image;
};

// Bands compare and take their six band fields, other items their Value.
TEST_F(UndoRestoreTest, EachItemKindComparesItsOwnFields) {
    struct Case {
        int addr;
        ParamField field;
        bool restored;
    };
    const Case cases[] = {
        {kBand, ParamField::QType, true},  {kBand, ParamField::Freq, true},
        {kBand, ParamField::Gain, true},   {kBand, ParamField::Q, true},
        {kBand, ParamField::SQ, true},     {kBand, ParamField::EQdisabled, true},
        {kBand, ParamField::Value, false}, {kPlain, ParamField::Value, true},
        {kPlain, ParamField::Gain, false}, {kPlain, ParamField::EQdisabled, false},
    };
    // Each edit pokes the value 2 into one field; fields outside an item kind's compared set stay
    // edited after Restore.
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.field));
        const ParamItem before = At(0, c.addr);
        model_setup::PokeStore(m, 0, c.addr, c.field, 2);
        const ParamItem edited = At(0, c.addr);
        EXPECT_EQ(Restore(), c.restored ? std::vector<int>{c.addr} : std::vector<int>{});
        EXPECT_EQ(At(0, c.addr), c.restored ? before : edited);
        // Puts the pre-edit item back, since an unrestored edit would otherwise carry into the
        // next case.
        m.ReplaceItems(ParamTableId::Store, 0, c.addr, {&before, 1});
    }
}

TEST_F(UndoRestoreTest, LayoutComesFromTheLiveStore) {
    // Not in use now: skipped, whatever the image holds.
    model_setup::PokeStore(m, 0, kPlain, ParamField::Value, 7);
    model_setup::PokeStore(m, 0, kPlain, ParamField::InUse, 0);
    EXPECT_TRUE(Restore().empty());
    EXPECT_EQ(At(0, kPlain).Value, 7);
    EXPECT_EQ(At(0, kPlain).InUse, 0);
}

TEST_F(UndoRestoreTest, StopsWhereTheCallerSays) {
    model_setup::PokeStore(m, 0, kPlain, ParamField::Value, 1);
    model_setup::PokeStore(m, 0, kBand, ParamField::Gain, 1);
    model_setup::PokeStore(m, 0, kBand + 1, ParamField::Gain, 1);
    // Addresses are walked upward, so 1024 comes before 1032, and the walk stops with 1033 still
    // edited.
    EXPECT_EQ(Restore(2), (std::vector<int>{kPlain, kBand}));
    EXPECT_EQ(At(0, kBand).Gain, 250);
    EXPECT_EQ(At(0, kBand + 1).Gain, 1);
}

TEST_F(UndoRestoreTest, RecordsAndRestoresTheEditSlot) {
    // With bass mode 1 the image records slot 1 for the per-bass-mode 1024. Restore then fixes
    // slot 1 and leaves slot 0's edit.
    m.SetBassMode(1);
    m.RecordUndoImage(image);
    model_setup::PokeStore(m, 1, kPlain, ParamField::Value, 1);
    model_setup::PokeStore(m, 0, kPlain, ParamField::Value, 2);
    EXPECT_EQ(Restore(), std::vector<int>{kPlain});
    EXPECT_EQ(At(1, kPlain).Value, 100);
    EXPECT_EQ(At(0, kPlain).Value, 2);
    m.SetBassMode(2);
    EXPECT_THROW(m.RecordUndoImage(image), std::logic_error);
    EXPECT_THROW(Restore(), std::logic_error);
}

// After filling every slot with values 0..kSlots-1, the indices used below imply 30 slots.
TEST(UndoHistoryTest, ShiftDropsTheOldestAndKeepsTheLastSlot) {
    ParamModel m;
    m.BuildDefaults();
    UndoHistory h;
    for (int v = 0; v < UndoHistory::kSlots; ++v) {
        model_setup::PokeStore(m, 0, 0, ParamField::Value, v);
        h.UndoSnapshot(m);
    }
    // Shifting moves every image down one place, dropping image 0; the last slot keeps its image,
    // so 28 and 29 both hold 29.
    h.UndoShift();
    EXPECT_EQ(h.Image(0)[0].Value, 1);
    EXPECT_EQ(h.Image(28)[0].Value, 29);
    EXPECT_EQ(h.Image(29)[0].Value, 29);
    model_setup::PokeStore(m, 0, 0, ParamField::Value, 30);
    h.UndoSnapshot(m); // full: shifts again, writes slot 29
    EXPECT_EQ(h.Image(0)[0].Value, 2);
    EXPECT_EQ(h.Image(29)[0].Value, 30);
    // A full history keeps both index and top at the last slot after a snapshot.
    EXPECT_EQ(h.UndoIndex(), 29);
    EXPECT_EQ(h.UndoTop(), 29);
}

} // namespace
