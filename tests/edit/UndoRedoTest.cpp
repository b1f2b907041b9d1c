/*
 * Drives UndoRedo through the Edit helper, UndoNoteEdit gestures and the virtual clock. It checks
 * the history's index and top, the restored values and the window calls. Shared addresses come
 * back in both slots, per-bass-mode ones only in the edit slot, and globals not at all. Online
 * restores send only the changed addresses and stop at the first failed send. Steps reached from
 * inside a restore are ignored.
 */
#include "EditFixture.h"

namespace {

constexpr int kVolume = 1024;      // main output, per bass mode, plain
constexpr int kShared = 1028;      // main output, shared, plain
constexpr int kBand = 1032;        // main output, per bass mode, band
constexpr int kMicBand = 257;      // microphones 1 and 2, shared band
constexpr int kCommonLevel = 2560; // global

using UndoTest = EditFixture;

// The worked sequence: S0, S1, S2 are values of one address.
TEST_F(UndoTest, WorkedSequence) {
    // Three values of one address. Each table row gives, after its action, UndoIndex, UndoTop, the
    // value and the undo and redo button states.
    const int S0 = At(0, kVolume).Value, S1 = S0 + 1, S2 = S0 + 2;
    enum Action { EditToS1, EditToS2, Undo, Redo };
    struct Step {
        Action action;
        int index, top, value;
        bool canUndo, canRedo;
    };
    // The first undo raises UndoTop from 1 to 2, keeping S2 for redo. Further undos or redos at
    // either end change nothing.
    const Step steps[] = {
        {EditToS1, 0, 0, S1, true, false}, {EditToS2, 1, 1, S2, true, false},
        {Undo, 0, 2, S1, true, true},      {Undo, -1, 2, S0, false, true},
        {Undo, -1, 2, S0, false, true},    {Redo, 0, 2, S1, true, true},
        {Redo, 1, 2, S2, true, false},     {Redo, 1, 2, S2, true, false},
    };
    EXPECT_EQ(undo.History().UndoIndex(), -1);
    EXPECT_EQ(undo.History().UndoTop(), -1);
    int row = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(row++);
        switch (s.action) {
        case EditToS1:
            Edit(kVolume, ParamField::Value, S1);
            break;
        case EditToS2:
            Edit(kVolume, ParamField::Value, S2);
            break;
        case Undo:
            undo.Undo();
            break;
        case Redo:
            undo.Redo();
            break;
        }
        EXPECT_EQ(undo.History().UndoIndex(), s.index);
        EXPECT_EQ(undo.History().UndoTop(), s.top);
        EXPECT_EQ(At(0, kVolume).Value, s.value);
        EXPECT_EQ(editHost.canUndo, s.canUndo);
        EXPECT_EQ(editHost.canRedo, s.canRedo);
    }
}

// Impossible steps make no window call. Each real step disables the window, enables it again and
// refreshes, in that order.
TEST_F(UndoTest, StepsDisableTheWindowRefreshAndDoNothingWhenImpossible) {
    undo.Undo();
    undo.Redo();
    EXPECT_TRUE(editHost.calls.isEmpty());
    Edit(kVolume, ParamField::Value, 7);
    undo.Redo(); // directly after an edit: nothing to redo
    EXPECT_TRUE(editHost.calls.isEmpty());
    EXPECT_EQ(At(0, kVolume).Value, 7);
    undo.Undo();
    undo.Redo();
    EXPECT_EQ(editHost.calls,
              (QStringList{"disable", "enable", "refresh", "disable", "enable", "refresh"}));
}

// Thirty-one edits with a snapshot each write 1 to 31. Only 29 undo steps remain, reaching back to
// value 2, and 29 redos return to 31.
TEST_F(UndoTest, ThirtyOneSnapshotsLeaveTwentyNineUndoSteps) {
    for (int v = 0; v <= 30; ++v) Edit(kVolume, ParamField::Value, v + 1);
    EXPECT_EQ(undo.History().UndoIndex(), 29);
    int steps = 0;
    while (undo.CanUndo()) {
        undo.Undo();
        ++steps;
    }
    EXPECT_EQ(steps, 29);
    // Snapshots 0 (value 0) and 1 fell out; the oldest state left is 2.
    EXPECT_EQ(At(0, kVolume).Value, 2);
    int redos = 0;
    while (undo.CanRedo()) {
        undo.Redo();
        ++redos;
    }
    EXPECT_EQ(redos, 29);
    EXPECT_EQ(At(0, kVolume).Value, 31);
}

// A gesture: edits less than 1 s apart are one undo step.
TEST_F(UndoTest, GestureStepsFollowThePauses) {
    struct Case {
        std::vector<int> pausesMs; // between consecutive edits
        int steps;
    };
    // A pause under 1000 ms continues the gesture, while 1000 ms or more starts a new step. For
    // example, {1000, 1500, 10} gives 3 steps.
    const Case cases[] = {
        {{}, 1},
        {{100, 900, 999, 500}, 1},
        {{999, 1000}, 2},
        {{1000, 1500, 10}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pausesMs.size());
        undo.UndoClear();
        // The 5 s gap keeps each case from joining the previous case's last gesture.
        clock.Advance(5000);
        const int start = At(0, kBand).Gain;
        int gain = start;
        auto move = [&] {
            undo.UndoNoteEdit();
            model.StoreWrite(kBand, ParamField::Gain, ++gain);
        };
        move();
        for (int pause : c.pausesMs) {
            clock.Advance(pause);
            move();
        }
        // UndoIndex starts at -1 on an empty history, so the number of steps is the index plus
        // one.
        EXPECT_EQ(undo.History().UndoIndex() + 1, c.steps);
        int undos = 0;
        for (; undo.CanUndo(); ++undos) undo.Undo();
        EXPECT_EQ(undos, c.steps);
        EXPECT_EQ(At(0, kBand).Gain, start);
    }
}

TEST_F(UndoTest, SharedAddressesComeBackInBothSlotsPerModeOnlyInTheEditSlot) {
    // Bass mode 1 makes slot 1 the edit slot. The undo must restore both slots of the shared band
    // and address, but only slot 1 of the per-mode volume.
    model.SetBassMode(1);
    const ParamItem band0 = At(0, kMicBand), band1 = At(1, kMicBand);
    const int shared = At(0, kShared).Value, volume0 = At(0, kVolume).Value;
    const int volume1 = At(1, kVolume).Value;
    undo.UndoSnapshot();
    model.StoreWrite(kMicBand, ParamField::Gain, 300);
    model.StoreWrite(kMicBand, ParamField::EQdisabled, -1);
    model.StoreWrite(kShared, ParamField::Value, 11);
    model.StoreWrite(kVolume, ParamField::Value, 12);
    model_setup::PokeStore(model, 0, kVolume, ParamField::Value,
                           13); // the singing slot is not this history's
    undo.Undo();
    EXPECT_EQ(At(0, kMicBand), band0);
    EXPECT_EQ(At(1, kMicBand), band1);
    EXPECT_EQ(At(0, kShared).Value, shared);
    EXPECT_EQ(At(1, kShared).Value, shared);
    EXPECT_EQ(At(1, kVolume).Value, volume1);
    // The poked 13 survives the undo. The next line confirms 13 differs from the original, so its
    // survival is visible.
    EXPECT_EQ(At(0, kVolume).Value, 13);
    EXPECT_NE(volume0, 13);
}

// The global keeps 5 across the undo and 7 across the redo, while the per-mode address follows the
// history.
TEST_F(UndoTest, GlobalsAreNeverRecordedNorRestored) {
    undo.UndoSnapshot();
    model.StoreWrite(kCommonLevel, ParamField::Value, 5);
    model.StoreWrite(kVolume, ParamField::Value, 6);
    undo.Undo();
    EXPECT_EQ(At(0, kCommonLevel).Value, 5);
    model.StoreWrite(kCommonLevel, ParamField::Value, 7);
    undo.Redo();
    EXPECT_EQ(At(0, kVolume).Value, 6);
    EXPECT_EQ(At(0, kCommonLevel).Value, 7);
}

TEST_F(UndoTest, AfterABassModeSwitchUndoWaitsForTheNextEdit) {
    Edit(kVolume, ParamField::Value, 1);
    Edit(kVolume, ParamField::Value, 2);
    // The switch, as the console makes it.
    undo.UndoClear();
    model.SetBassMode(1);
    const ParamTable before = model.ParamStore();
    editHost.calls.clear();
    // With no step after the clear, undo and redo change nothing and make no window call.
    undo.Undo();
    undo.Redo();
    EXPECT_TRUE(model.ParamStore() == before);
    EXPECT_TRUE(editHost.calls.isEmpty());
    EXPECT_FALSE(editHost.canUndo);

    const int dancing = At(1, kVolume).Value;
    // The next edit snapshots the dancing slot, so undo restores slot 1 and leaves slot 0 at 2
    // from before the switch.
    Edit(kVolume, ParamField::Value, 3);
    undo.Undo();
    EXPECT_EQ(At(1, kVolume).Value, dancing);
    EXPECT_EQ(At(0, kVolume).Value, 2);
}

// A clear (and a step) in the middle of a gesture ends it: the next move
// starts a step of its own instead of going unrecorded.
TEST_F(UndoTest, ClearAndStepsEndTheGesture) {
    undo.UndoNoteEdit();
    model.StoreWrite(kVolume, ParamField::Value, 1);
    // A move 100 ms later would otherwise continue the gesture and go unrecorded.
    undo.UndoClear();
    clock.Advance(100);
    undo.UndoNoteEdit();
    model.StoreWrite(kVolume, ParamField::Value, 2);
    EXPECT_TRUE(undo.CanUndo());

    undo.Undo();
    EXPECT_EQ(At(0, kVolume).Value, 1);
    // After an undo, a move within 1 s still starts its own step and drops the redo.
    clock.Advance(100);
    undo.UndoNoteEdit();
    model.StoreWrite(kVolume, ParamField::Value, 3);
    EXPECT_FALSE(undo.CanRedo());
    undo.Undo();
    EXPECT_EQ(At(0, kVolume).Value, 1);
    undo.Redo();
    EXPECT_EQ(At(0, kVolume).Value, 3);
}

// Redo never discards the newest edit: a new edit ends the redo steps.
TEST_F(UndoTest, RedoAfterANewEditKeepsTheNewEdit) {
    const int S0 = At(0, kVolume).Value;
    Edit(kVolume, ParamField::Value, 101); // S1
    Edit(kVolume, ParamField::Value, 102); // S2
    undo.Undo();
    undo.Undo();
    ASSERT_EQ(At(0, kVolume).Value, S0);
    Edit(kVolume, ParamField::Value, 103); // S3
    EXPECT_FALSE(undo.CanRedo());
    // With nothing to redo, the value stays at 103.
    undo.Redo();
    EXPECT_EQ(At(0, kVolume).Value, 103);
    undo.Undo();
    EXPECT_EQ(At(0, kVolume).Value, S0);
    undo.Redo();
    EXPECT_EQ(At(0, kVolume).Value, 103);
    EXPECT_FALSE(undo.CanRedo());
}

TEST_F(UndoTest, TheWindowIsEnabledAgainWhenTheRestoreFails) {
    Edit(kVolume, ParamField::Value, 1);
    model.SetBassMode(2); // impossible: the restore refuses it
    // Although RestoreImage throws, the calls show disable followed by enable, so the failure does
    // not leave the window disabled.
    EXPECT_THROW(undo.RestoreImage(undo.History().Image(0)), std::logic_error);
    EXPECT_EQ(editHost.calls, (QStringList{"disable", "enable"}));
}

// Online: only changed addresses go out, one frame each, in address order.
TEST_F(UndoTest, ARestoreSendsOnlyTheChangedAddresses) {
    GoOnline();
    Edit(kBand, ParamField::Freq, 100);
    model.StoreWrite(kVolume, ParamField::Value, 55);
    model.StoreWrite(kShared, ParamField::Value, 66);
    model.StoreWrite(kBand, ParamField::Value, 99); // not a band field
    model.StoreWrite(kCommonLevel, ParamField::Value, 9);
    undo.Undo();
    // The global is not sent. The band is sent only because its Freq changed, and the frames go in
    // address order.
    EXPECT_EQ(WritesSeen(), (std::vector<int>{kVolume, kShared, kBand}));
    EXPECT_EQ(device.CurrentValue(0, kVolume), 100);
    EXPECT_EQ(device.CurrentValue(1, kShared), 80);
    device.ClearRequests();
    undo.Redo();
    EXPECT_EQ(WritesSeen(), (std::vector<int>{kVolume, kShared, kBand}));
    EXPECT_EQ(device.CurrentValue(0, kVolume), 55);
    EXPECT_TRUE(messages.Messages().isEmpty());
}

TEST_F(UndoTest, AFailedSendEndsTheRestoreSilently) {
    GoOnline();
    const ParamItem band = At(0, kBand);
    const int volume = At(0, kVolume).Value, shared = At(0, kShared).Value;
    undo.UndoSnapshot();
    model.StoreWrite(kVolume, ParamField::Value, 55);
    model.StoreWrite(kShared, ParamField::Value, 66);
    model.StoreWrite(kBand, ParamField::Gain, 77);
    losing.PassWrites(1); // kVolume goes out, kShared is lost
    undo.Undo();
    EXPECT_EQ(WritesSeen(), (std::vector<int>{kVolume}));
    EXPECT_EQ(At(0, kVolume).Value, volume);
    EXPECT_EQ(At(0, kShared).Value, shared); // written before its send failed
    EXPECT_EQ(At(0, kBand).Gain, 77);        // after the failure: as it was
    EXPECT_NE(band.Gain, 77);
    EXPECT_EQ(undo.History().UndoIndex(), -1); // the step still happened
    EXPECT_EQ(editHost.calls, (QStringList{"disable", "enable", "refresh"}));
    // Only the exchange's own report.
    EXPECT_EQ(messages.Texts(), QStringList{ConnectionManager::TimeoutText()});
    // The failed exchange leaves the link offline.
    EXPECT_FALSE(link.Online());
}

// Undo and redo reached from inside a write-back's wait are ignored.
TEST_F(UndoTest, NoStepRunsInsideARestore) {
    GoOnline();
    Edit(kVolume, ParamField::Value, 1);
    Edit(kVolume, ParamField::Value, 2);
    // A zero-delay timer, started when the window is disabled, fires during the restore's wait and
    // tries undo, redo and a snapshot from inside it.
    auto inner = clock.CreateTimer(
        [&] {
            undo.Undo();
            undo.Redo();
            undo.UndoSnapshot();
        },
        TimerMode::SingleShot);
    editHost.onDisable = [&] { inner->Start(0); };
    undo.Undo();
    // None of the inner calls took effect: one undo, index 0, top 2, value 1 and a single frame.
    EXPECT_EQ(undo.History().UndoIndex(), 0);
    EXPECT_EQ(undo.History().UndoTop(), 2);
    EXPECT_EQ(At(0, kVolume).Value, 1);
    EXPECT_EQ(WritesSeen(), (std::vector<int>{kVolume}));
}

} // namespace
