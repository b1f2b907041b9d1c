#include "EditFixture.h"
#include "edit/AbCompare.h"

#include <algorithm>

namespace {

constexpr int kVolume = 1024; // main output, per bass mode, plain
constexpr int kDelay = 1030;  // main output, per bass mode, plain
constexpr int kMusic = 17;    // music volume, shared

class AbCompareTest : public EditFixture {
protected:
    AbCompare ab{model, undo, messages};
};

// Only the addresses in which A and B differ travel, each way; edits on the
// live side belong to it; the undo history does not grow.
TEST_F(AbCompareTest, SwitchingSendsExactlyTheDifferingAddresses) {
    GoOnline();
    const int a1 = At(0, kVolume).Value, a2 = At(0, kDelay).Value;
    ab.StoreB();
    EXPECT_TRUE(ab.Active());
    Edit(kVolume, ParamField::Value, a1 + 5);
    Edit(kDelay, ParamField::Value, a2 + 3);
    model.StoreWrite(kMusic, ParamField::Value, At(0, kMusic).Value); // unchanged
    const int undoTop = undo.History().UndoTop();
    device.ClearRequests();

    ASSERT_TRUE(ab.Switch()); // to B: the values stored as B
    EXPECT_EQ(ab.Live(), AbCompare::Side::B);
    EXPECT_EQ(WritesSeen(), (std::vector<int>{kVolume, kDelay}));
    EXPECT_EQ(At(0, kVolume).Value, a1);
    EXPECT_EQ(device.CurrentValue(0, kDelay), a2);

    model.StoreWrite(kMusic, ParamField::Value, 40); // edits on B
    Edit(kVolume, ParamField::Value, a1 + 1);
    device.ClearRequests();
    ASSERT_TRUE(ab.Switch()); // back to A
    EXPECT_EQ(ab.Live(), AbCompare::Side::A);
    EXPECT_EQ(WritesSeen(), (std::vector<int>{kMusic, kVolume, kDelay}));
    EXPECT_EQ(At(0, kVolume).Value, a1 + 5);
    EXPECT_EQ(device.CurrentValue(0, kDelay), a2 + 3);

    device.ClearRequests();
    ASSERT_TRUE(ab.Switch());
    EXPECT_EQ(At(0, kVolume).Value, a1 + 1); // B kept its edits
    EXPECT_EQ(At(1, kMusic).Value, 40);
    EXPECT_EQ(undo.History().UndoTop(), undoTop + 1); // only the edit on B
    EXPECT_TRUE(editHost.calls.contains("disable"));
    EXPECT_TRUE(messages.Messages().isEmpty());
}

TEST_F(AbCompareTest, AFailedSendStopsTheSwitchAndKeepsTheLiveSide) {
    GoOnline();
    ab.StoreB();
    Edit(kVolume, ParamField::Value, At(0, kVolume).Value + 5);
    Edit(kDelay, ParamField::Value, At(0, kDelay).Value + 3);
    const int delayOnA = At(0, kDelay).Value;
    losing.PassWrites(0);
    EXPECT_FALSE(ab.Switch());
    EXPECT_EQ(ab.Live(), AbCompare::Side::A);
    EXPECT_EQ(At(0, kDelay).Value, delayOnA); // stopped before the second address
}

TEST_F(AbCompareTest, BassModeSwitchAndReplacedSettingsEndTheComparison) {
    struct Case {
        const char *what;
        std::function<void()> event;
        QString notice; // empty: the comparison goes on
    };
    const Case cases[] = {
        {"bass mode", [&] { model.SetBassMode(1); }, AbCompare::BassModeChangedText()},
        {"opened file",
         [&] { model.LoadTable(ParamTableId::Store, model.ParamStore()); },
         AbCompare::SettingsReplacedText()},
        {"read block",
         [&] {
             model_setup::EditTable(model, ParamTableId::Store, [](ParamTable &) {});
         },
         AbCompare::SettingsReplacedText()},
        {"an edit", [&] { Edit(kVolume, ParamField::Value, 3); }, {}},
        {"undo", [&] { Edit(kVolume, ParamField::Value, 4); undo.Undo(); }, {}},
        {"the buffer", [&] { model.CopyStoreToBuffer(); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        model.SetBassMode(0);
        messages.Clear();
        ab.StoreB();
        c.event();
        EXPECT_EQ(ab.Active(), c.notice.isEmpty());
        if (c.notice.isEmpty()) {
            EXPECT_TRUE(messages.Messages().isEmpty());
            continue;
        }
        ASSERT_EQ(messages.Texts(), QStringList{QStringLiteral("A/B 比较已结束：") + c.notice});
        EXPECT_FALSE(ab.Switch() && ab.Live() == AbCompare::Side::B); // nothing to switch
    }
}

// The differences view's content: what A and B run differently, the same
// list whichever side is live, edits on the live side included; the window
// hears of every change of state.
TEST_F(AbCompareTest, DifferencesAreTheSameWhicheverSideIsLive) {
    int changes = 0;
    ab.StateChanged = [&] { ++changes; };
    EXPECT_TRUE(ab.Differences().empty()); // no comparison
    ab.StoreB();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(ab.Differences().empty()); // A and B alike
    const int32_t volume = At(0, kVolume).Value;
    Edit(kVolume, ParamField::Value, volume + 5); // on A
    Edit(kMusic, ParamField::Value, 40);          // shared, on A

    const auto onA = ab.Differences();
    ASSERT_EQ(ParamDiff::Count(onA), 2) << ParamDiff::Text(onA).toStdString();
    ASSERT_TRUE(ab.Switch());
    EXPECT_EQ(changes, 2);
    const auto onB = ab.Differences();
    EXPECT_EQ(ParamDiff::Text(onB), ParamDiff::Text(onA));
    std::vector<int> addrs;
    for (const PageDifferences &p : onB)
        for (const ParamDifference &d : p.params) addrs.push_back(d.addr);
    std::sort(addrs.begin(), addrs.end());
    EXPECT_EQ(addrs, (std::vector<int>{kMusic, kVolume}));

    Edit(kVolume, ParamField::Value, volume + 5); // B made like A
    EXPECT_EQ(ParamDiff::Count(ab.Differences()), 1);
    ab.End(QStringLiteral("测试"));
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(ab.Differences().empty());
}

} // namespace
