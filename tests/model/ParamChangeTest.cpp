/*
 * Checks ParamModel's change notices. Each write or bulk operation on the store or buffer table
 * tells every active subscriber once, with a scope, the table and the address range touched, and
 * refused operations tell nobody. Subscriptions end when reset, moved from or destroyed, or when
 * the model goes. The listener list may change while a listener runs.
 */
#include "model/ParamModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Scope = ParamChange::Scope;

class ParamChangeTest : public ::testing::Test {
protected:
    // The defaults are built before subscribing, so each test starts with nothing heard.
    void SetUp() override {
        m.BuildDefaults();
        sub = m.Subscribe([this](const ParamChange &c) { heard.push_back(c); });
    }

    ParamModel m;
    ParamSubscription sub;
    std::vector<ParamChange> heard;
};

// A single write is a Field change whose first and last are both the address, and Touches matches
// only that table and address.
TEST_F(ParamChangeTest, StoreWriteNamesItsAddressAndField) {
    m.StoreWrite(1028, ParamField::Value, 90);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].scope, Scope::Field);
    EXPECT_EQ(heard[0].table, ParamTableId::Store);
    EXPECT_EQ(heard[0].first, 1028);
    EXPECT_EQ(heard[0].last, 1028);
    EXPECT_EQ(heard[0].field, ParamField::Value);
    EXPECT_TRUE(heard[0].Touches(ParamTableId::Store, 1028));
    EXPECT_FALSE(heard[0].Touches(ParamTableId::Store, 1029));
    EXPECT_FALSE(heard[0].Touches(ParamTableId::Buffer, 1028));
}

// Every bulk operation is heard once, with the table and range it touched.
TEST_F(ParamChangeTest, EachBulkOperationIsHeardOnceWithItsRange) {
    // Each case clears the log, runs one operation and expects exactly one Items change. Five
    // items replaced at 300 cover 300..304, whole-table operations cover 0..kAddrCount-1, and
    // CopyBassModeSlot stops just below kGlobalAddr.
    const ParamItem item = m.ParamStore()[0][300];
    const std::vector<ParamItem> block(5, item);
    auto image = std::make_unique<ParamTable>(m.ModeBuffer());
    struct Case {
        std::string name;
        std::function<void()> run;
        ParamTableId table;
        int first, last;
    };
    const Case cases[] = {
        {"ReplaceItems", [&] { m.ReplaceItems(ParamTableId::Buffer, 1, 300, block); },
         ParamTableId::Buffer, 300, 304},
        {"LoadTable", [&] { m.LoadTable(ParamTableId::Buffer, *image); }, ParamTableId::Buffer, 0,
         kAddrCount - 1},
        {"MirrorShared", [&] { m.MirrorShared(ParamTableId::Store); }, ParamTableId::Store, 0,
         kAddrCount - 1},
        {"CopyStoreToBuffer", [&] { m.CopyStoreToBuffer(); }, ParamTableId::Buffer, 0,
         kAddrCount - 1},
        {"CopyKindItems", [&] { m.CopyKindItems(2, 1); }, ParamTableId::Store, 256, 532},
        {"CopyBassModeSlot", [&] { m.CopyBassModeSlot(0, 1); }, ParamTableId::Store, 0,
         kGlobalAddr - 1},
        {"SetMenuRange", [&] { m.SetMenuRange(3, 768, 812); }, ParamTableId::Store, 0,
         kAddrCount - 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        c.run();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].scope, Scope::Items);
        EXPECT_EQ(heard[0].table, c.table);
        EXPECT_EQ(heard[0].first, c.first);
        EXPECT_EQ(heard[0].last, c.last);
    }
}

// Rebuilding the defaults is heard twice: the store first, then the buffer.
TEST_F(ParamChangeTest, DefaultsAreHeardForBothTables) {
    m.BuildDefaults();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[0].Touches(ParamTableId::Store, 0));
    EXPECT_TRUE(heard[0].Touches(ParamTableId::Store, kAddrCount - 1));
    EXPECT_TRUE(heard[1].Touches(ParamTableId::Buffer, 0));
}

// Setting the bass mode or auto control to the value it already holds, or reading both from a
// store that matches, is silent. Four changes follow: the two setters, the store write (index 2, a
// Field change), and BassStateFromStore putting both back to 0. A BassState change covers store
// addresses 0..2047 only.
TEST_F(ParamChangeTest, BassStateIsHeardOnlyWhenItChanges) {
    m.SetBassMode(0);
    m.SetBassAutoControl(0);
    m.BassStateFromStore(); // 2590 and 2591 are 0 by default
    EXPECT_TRUE(heard.empty());
    m.SetBassMode(1);
    m.SetBassAutoControl(1);
    m.StoreWrite(ParamModel::kBassModeAddr, ParamField::Value, 0);
    m.BassStateFromStore();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].scope, Scope::BassState);
    EXPECT_EQ(heard[1].scope, Scope::BassState);
    EXPECT_EQ(heard[3].scope, Scope::BassState);
    EXPECT_EQ(m.BassMode, 0);
    EXPECT_EQ(m.BassAutoControl, 0);
    // A bass-state change alters what every per-bass-mode address shows.
    EXPECT_TRUE(heard[0].Touches(ParamTableId::Store, 2047));
    EXPECT_FALSE(heard[0].Touches(ParamTableId::Store, 2048));
    EXPECT_FALSE(heard[0].Touches(ParamTableId::Buffer, 0));
}

// The change is in the store when the listener hears of it, before the
// caller's own step (the send) runs.
TEST_F(ParamChangeTest, UndoRestoreIsHeardPerChangedAddressBeforeItsSend) {
    // Undo puts back each address that differs from the image. It tells listeners with the
    // restored item already stored, then calls the send for that address. 1024's Value is back to
    // 100, and 1032 shows Value 0 because only its Gain was changed.
    UndoImage image;
    m.RecordUndoImage(image);
    m.StoreWrite(1024, ParamField::Value, 1);
    m.StoreWrite(1032, ParamField::Gain, 1);
    heard.clear();
    std::vector<std::string> order;
    ParamSubscription seen = m.Subscribe([&](const ParamChange &c) {
        order.push_back("heard " + std::to_string(c.first) + " value " +
                        std::to_string(m.ParamStore()[0][c.first].Value));
    });
    m.UndoRestore(image, [&](int a) {
        order.push_back("send " + std::to_string(a));
        return true;
    });
    EXPECT_EQ(order, (std::vector<std::string>{"heard 1024 value 100", "send 1024",
                                               "heard 1032 value 0", "send 1032"}));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].first, 1032);
}

// StoreWrite at 3000 and a block running past the end (2998 plus three items) throw out_of_range.
// So do ReplaceItems with 3 as its second argument, SetMenuRange with 11 and CopyKindItems with
// -1. With bass mode 2, a write to 5 throws logic_error. Nothing is heard, and the store still
// equals its earlier copy.
TEST_F(ParamChangeTest, RefusedOperationsChangeNothingAndAreNotHeard) {
    const ParamItem item;
    auto before = std::make_unique<ParamTable>(m.ParamStore());
    const std::vector<ParamItem> tooLong(3, item);
    EXPECT_THROW(m.StoreWrite(3000, ParamField::Value, 1), std::out_of_range);
    EXPECT_THROW(m.ReplaceItems(ParamTableId::Store, 0, 2998, tooLong), std::out_of_range);
    EXPECT_THROW(m.ReplaceItems(ParamTableId::Store, 3, 0, tooLong), std::out_of_range);
    EXPECT_THROW(m.SetMenuRange(11, 0, 0), std::out_of_range);
    EXPECT_THROW(m.CopyKindItems(-1, 2), std::out_of_range);
    m.SetBassMode(2);
    heard.clear();
    EXPECT_THROW(m.StoreWrite(5, ParamField::Value, 1), std::logic_error);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(m.ParamStore() == *before);
}

// The writes of 1 and 2 reach the subscription before and after its move, and the write of 3 comes
// after the scope ends, so other is 2. The fixture's sub hears writes 1 to 3 and nothing after
// Reset.
TEST_F(ParamChangeTest, SubscriptionsEndWhenTheyGo) {
    int other = 0;
    {
        ParamSubscription s = m.Subscribe([&](const ParamChange &) { ++other; });
        m.StoreWrite(5, ParamField::Value, 1);
        ParamSubscription moved = std::move(s);
        EXPECT_FALSE(s.Active());
        EXPECT_TRUE(moved.Active());
        m.StoreWrite(5, ParamField::Value, 2);
    }
    m.StoreWrite(5, ParamField::Value, 3);
    EXPECT_EQ(other, 2);
    sub.Reset();
    m.StoreWrite(5, ParamField::Value, 4);
    EXPECT_EQ(heard.size(), 3u);
}

// A listener may end subscriptions, add one, or write the model again while
// it is being told of a change.
TEST_F(ParamChangeTest, ListenersMayChangeTheListAndWriteAgain) {
    // During the change at 10, first resets second, so second is skipped for that change, and it
    // adds a listener that misses change 10. The nested write to 11 is dispatched at once, inside
    // the outer dispatch, and reaches both first and the added listener.
    std::vector<std::string> log;
    ParamSubscription second, added;
    ParamSubscription first = m.Subscribe([&](const ParamChange &c) {
        log.push_back("first " + std::to_string(c.first));
        second.Reset(); // not told of this change any more
        if (!added.Active())
            added = m.Subscribe(
                [&](const ParamChange &d) { log.push_back("added " + std::to_string(d.first)); });
        if (c.first == 10) m.StoreWrite(11, ParamField::Value, 1); // nested, told at once
    });
    second = m.Subscribe([&](const ParamChange &) { log.push_back("second"); });
    m.StoreWrite(10, ParamField::Value, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first 10", "first 11", "added 11"}));
}

// When the model ends, the subscription becomes inactive, and calling Reset on it afterwards must
// still be allowed.
TEST(ParamSubscription, MayOutliveItsModel) {
    ParamSubscription s;
    {
        ParamModel m;
        s = m.Subscribe([](const ParamChange &) {});
        EXPECT_TRUE(s.Active());
    }
    EXPECT_FALSE(s.Active());
    s.Reset();
}

} // namespace
