/*
 * Tests ParamModel's store rules: which slot an address is edited in for the current bass mode,
 * how StoreWrite spreads one write across slots by the address's scope, checked item access,
 * mirroring of shared items, copying into the mode buffer, reading the bass state back from the
 * store, the bypass address map, and field get/set by ParamField. Scope follows the item's
 * PerBassMode flag and whether the address is global: per-bass-mode items change only in the
 * current mode's slot, shared ones in slots 0 and 1, and global ones in slot 0. StoreWrite is not
 * expected to write slot 2 in any case here.
 */
#include "model/ParamModel.h"
#include "ModelSetup.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// SetUp rebuilds the defaults before each case, so edits made by one case never reach another.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { m.BuildDefaults(); }
    int32_t ValueAt(int slot, int addr) const { return m.ParamStore()[slot][addr].Value; }

    ParamModel m;
};

} // namespace

// EditSlot follows the bass mode only below the global split, which falls between 2047 and 2048.
// From there up it is slot 0.
TEST_F(StoreTest, EditSlot) {
    m.SetBassMode(1);
    EXPECT_EQ(m.EditSlot(0), 1);
    EXPECT_EQ(m.EditSlot(2047), 1);
    EXPECT_EQ(m.EditSlot(2048), 0);
    EXPECT_EQ(m.EditSlot(2590), 0);
}

// Address 1028 is shared (PerBassMode 0) and 1024 is per bass mode (-1) in the defaults, while
// 2572 and 2999 are global.
TEST_F(StoreTest, StoreWriteFollowsBassModeScope) {
    const struct {
        int bassMode;
        int addr;
        bool slot0;
        bool slot1;
    } cases[] = {
        {1, 1028, true, true},                          // shared: both bass modes
        {1, 1024, false, true},                         // per bass mode: dancing only
        {0, 1024, true, false},                         // per bass mode: singing only
        {0, 1028, true, true},  {1, 2572, true, false}, // global: slot 0 whatever the bass mode
        {0, 2572, true, false}, {1, 2999, true, false}, // unused global address
    };
    for (const auto &c : cases) {
        // Rebuilding per case makes the before values the defaults, not the previous case's 77.
        m.BuildDefaults();
        m.SetBassMode(static_cast<uint8_t>(c.bassMode));
        const int32_t before0 = ValueAt(0, c.addr);
        const int32_t before1 = ValueAt(1, c.addr);
        const int32_t before2 = ValueAt(2, c.addr);
        m.StoreWrite(c.addr, ParamField::Value, 77);
        EXPECT_EQ(ValueAt(0, c.addr), c.slot0 ? 77 : before0) << c.bassMode << "/" << c.addr;
        EXPECT_EQ(ValueAt(1, c.addr), c.slot1 ? 77 : before1) << c.bassMode << "/" << c.addr;
        // The defaults slot must keep its value whatever the scope.
        EXPECT_EQ(ValueAt(2, c.addr), before2) << "defaults slot written at " << c.addr;
    }
}

TEST_F(StoreTest, StoreWriteBandFieldOnSharedBand) {
    m.SetBassMode(1);
    // Gain is written like Value: the shared band takes it in slots 0 and 1, while slot 2 keeps
    // the default 250.
    m.StoreWrite(257, ParamField::Gain, 300); // microphone band, shared
    EXPECT_EQ(m.ParamStore()[0][257].Gain, 300);
    EXPECT_EQ(m.ParamStore()[1][257].Gain, 300);
    EXPECT_EQ(m.ParamStore()[2][257].Gain, 250);
}

// The scope is decided by the state before the write, so switching an address
// to per-bass-mode is itself still mirrored.
TEST_F(StoreTest, StoreWriteOfPerBassModeFlagUsesPriorScope) {
    m.SetBassMode(0);
    // Had the new flag decided the scope, bass mode 0 would have limited the write to slot 0.
    m.StoreWrite(1028, ParamField::PerBassMode, -1);
    EXPECT_EQ(m.ParamStore()[0][1028].PerBassMode, -1);
    EXPECT_EQ(m.ParamStore()[1][1028].PerBassMode, -1);
}

TEST_F(StoreTest, StoreWriteRefusesBadInput) {
    // -1 and 3000 lie outside the store's addresses. Bass mode 2 is not a valid mode, so the write
    // throws, and all three slots keep 1024's default of 100.
    EXPECT_THROW(m.StoreWrite(-1, ParamField::Value, 1), std::out_of_range);
    EXPECT_THROW(m.StoreWrite(3000, ParamField::Value, 1), std::out_of_range);
    m.SetBassMode(2);
    EXPECT_THROW(m.StoreWrite(1024, ParamField::Value, 1), std::logic_error);
    EXPECT_EQ(ValueAt(0, 1024), 100);
    EXPECT_EQ(ValueAt(1, 1024), 100);
    EXPECT_EQ(ValueAt(2, 1024), 100);
}

TEST_F(StoreTest, CheckedItemAccess) {
    EXPECT_EQ(m.Item(0, 2598).Value, 5);
    // Item checks the slot (0..2) and the address, in both the const and non-const forms.
    EXPECT_THROW(m.Item(3, 0), std::out_of_range);
    EXPECT_THROW(m.Item(-1, 0), std::out_of_range);
    EXPECT_THROW(m.Item(0, 3000), std::out_of_range);
    const ParamModel &cm = m;
    EXPECT_THROW(cm.Item(0, -1), std::out_of_range);
}

TEST_F(StoreTest, MirrorSharedCopiesOnlySharedAddresses) {
    // MirrorShared copies slot 0 into slot 1 for shared items only. 1028 takes 11, the
    // per-bass-mode 1024 keeps its own 13, and the global 2590 and the band 257 are copied whole.
    // Slot 2 is left alone, so 1028 there keeps its default 80.
    model_setup::EditTable(m, ParamTableId::Store, [](ParamTable &t) {
        t[0][1028].Value = 11; // shared
        t[0][1024].Value = 12; // per bass mode
        t[1][1024].Value = 13;
        t[0][2590].Value = 1; // global, shared: slot 1 gets the copy
        t[0][257].Gain = 200; // shared band: every field travels
    });
    m.MirrorShared(ParamTableId::Store);
    const ParamTable &t = m.ParamStore();
    EXPECT_EQ(t[1][1028].Value, 11);
    EXPECT_EQ(t[1][1024].Value, 13);
    EXPECT_EQ(t[1][2590], t[0][2590]);
    EXPECT_EQ(t[1][257], t[0][257]);
    EXPECT_EQ(t[2][1028].Value, 80);
    EXPECT_EQ(t[2][2590], ParamItem{});
}

TEST_F(StoreTest, CopyStoreToBufferKeepsBufferDefaults) {
    ParamItem marker;
    marker.Value = 42;
    // A marker in buffer slot 2 shows whether CopyStoreToBuffer overwrote it; store slot 2 holds
    // 3, not the marker.
    model_setup::EditTable(m, ParamTableId::Buffer, [&](ParamTable &b) { b[2][5] = marker; });
    model_setup::PokeStore(m, 0, 5, ParamField::Value, 1);
    model_setup::PokeStore(m, 1, 5, ParamField::Value, 2);
    model_setup::PokeStore(m, 2, 5, ParamField::Value, 3);
    m.CopyStoreToBuffer();
    EXPECT_EQ(m.ModeBuffer()[0][5], m.ParamStore()[0][5]);
    EXPECT_EQ(m.ModeBuffer()[1][5], m.ParamStore()[1][5]);
    EXPECT_EQ(m.ModeBuffer()[2][5], marker);
}

// Whatever the speaker reports, the edit paths only ever see 0 or 1.
TEST_F(StoreTest, BassStateFromStoreReadsTheTwoParameters) {
    const struct {
        int32_t mode, autoControl;
        uint8_t bassMode, bassAuto;
    } cases[] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {7, 255, 1, 1}};
    for (const auto &c : cases) {
        model_setup::PokeStore(m, 0, ParamModel::kBassModeAddr, ParamField::Value, c.mode);
        model_setup::PokeStore(m, 0, ParamModel::kBassAutoControlAddr, ParamField::Value,
                               c.autoControl);
        m.BassStateFromStore();
        EXPECT_EQ(m.BassMode, c.bassMode) << c.mode;
        EXPECT_EQ(m.BassAutoControl, c.bassAuto) << c.autoControl;
    }
}

// The map is a table rather than a formula: page 3's groups 0 and 1 sit at 2599 and 2600, but its
// group 2 sits at 2585.
TEST(ParamModel, BypassAddr) {
    const struct {
        int page;
        int group;
        int addr;
    } cases[] = {
        {0, 0, 2582}, {1, 2, 2583}, {2, 0, 2584}, {3, 0, 2599},
        {3, 1, 2600}, {3, 2, 2585}, {4, 1, 2586}, {7, 0, 2589},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParamModel::BypassAddr(c.page, c.group), c.addr) << c.page;
}

// Distinct values 1..10 are written in turn; reading them all back afterwards shows that no later
// set overwrote an earlier field.
TEST(ParamModel, FieldAccessRoundTrip) {
    const ParamField fields[] = {ParamField::ItemKind,  ParamField::Value, ParamField::QType,
                                 ParamField::Freq,      ParamField::Gain,  ParamField::Q,
                                 ParamField::SQ,        ParamField::InUse, ParamField::PerBassMode,
                                 ParamField::EQdisabled};
    ParamItem item;
    int32_t v = 1;
    for (ParamField f : fields) {
        ParamModel::SetField(item, f, v);
        EXPECT_EQ(ParamModel::GetField(item, f), v);
        ++v;
    }
    // Each field kept its own value: no two share storage.
    v = 1;
    for (ParamField f : fields) EXPECT_EQ(ParamModel::GetField(item, f), v++);
}
