/*
 * Tests the copies between microphone kinds and between bass modes. Each copy asks a question
 * first, writes the parameter store, sends the written addresses when online, and ends with a
 * completion message. A microphone copy reads slot 0 of the source and makes 21 items equal in
 * both slots of source and destination. It takes no undo snapshot and asks nothing of the window.
 * A bass-mode copy switches the mode, clears undo, and asks the window to show the mode, refresh
 * and highlight. When LosingTransport drops a WriteParam frame, either copy stops and shows the
 * timeout report instead of the completion message.
 */
#include "EditFixture.h"

namespace {

using CopyTest = EditFixture;

// Kind 2 has only 21 items, so only menu addresses 0 to 20 have a counterpart. Kind 1's items 21
// and 22 must stay untouched.
constexpr int kMic = 256;  // kind 1, 23 items
constexpr int kMic3 = 512; // kind 2, 21 items

// Consecutive addresses from first. For example, Range(512, 3) is {512, 513, 514}, used as the
// expected order of sent frames.
std::vector<int> Range(int first, int count) {
    std::vector<int> r;
    for (int i = 0; i < count; ++i) r.push_back(first + i);
    return r;
}

// Every slot-0 and slot-1 item of a kind's first `count` menu addresses.
void ExpectKindsEqual(const ParamModel &m, int a, int b, int count) {
    // Compares against slot 0 of a only. Passing the same kind as a and b therefore checks that
    // slot 1 was made equal to slot 0.
    for (int i = 0; i < count; ++i)
        for (int s : {0, 1}) {
            SCOPED_TRACE(QString("menu address %1 slot %2").arg(i).arg(s).toStdString());
            EXPECT_EQ(m.ParamStore()[s][b + i], m.ParamStore()[0][a + i]);
        }
}

// Makes kind 1 and kind 2 differ everywhere, in both slots, and marks kind 1's
// two extra items.
void MarkMicrophones(ParamModel &m) {
    // The distinct values and gains per kind and index make any copied item visible: item i of
    // kind 1 reads 1000+i, of kind 2 reads 2000+i.
    model_setup::EditTable(m, ParamTableId::Store, [](ParamTable &t) {
        for (int i = 0; i <= 22; ++i)
            for (int s : {0, 1}) {
                t[s][kMic + i].Value = 1000 + i;
                t[s][kMic + i].Gain = 200 + i;
            }
        for (int i = 0; i <= 20; ++i)
            for (int s : {0, 1}) {
                t[s][kMic3 + i].Value = 2000 + i;
                t[s][kMic3 + i].Gain = 300 + i;
            }
    });
}

TEST_F(CopyTest, MicrophoneCopyInBothDirections) {
    struct Case {
        int page;
        QString question;
        int source, dest;
    };
    const Case cases[] = {
        {1, ModeCopy::MicToMic3Question(), kMic, kMic3},
        {2, ModeCopy::Mic3ToMicQuestion(), kMic3, kMic},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        model.BuildDefaults();
        model.SetBassMode(1); // the source is slot 0 whatever the bass mode
        MarkMicrophones(model);
        // Without this difference, ExpectKindsEqual(source, source) would pass even if the copy
        // never rewrote the source's slot 1.
        model_setup::PokeStore(model, 1, c.source + 3, ParamField::Gain,
                               1); // slot 1 of the source follows slot 0
        // Kept to prove kind 1's extra items survive, including when kind 1 is the destination.
        const ParamItem extra21 = At(0, kMic + 21), extra22 = At(0, kMic + 22);
        const ParamTable before = model.ParamStore();
        messages.Clear();
        // Answers the confirmation with Yes. With nothing queued, the question counts as declined,
        // which a later test relies on.
        messages.QueueAnswer(MessageAnswer::Yes);
        editHost.calls.clear();
        // Clearing and then making one edit leaves UndoIndex at 0. It is still 0 after the copy,
        // so the copy added no snapshot.
        undo.UndoClear();
        Edit(0, ParamField::Value, 5); // a history the copy must keep

        copy.CopyMicSettings(c.page);

        ExpectKindsEqual(model, c.source, c.dest, 21);
        ExpectKindsEqual(model, c.source, c.source, 21);
        // Kind 1's items 21 and 22 have no counterpart: unchanged, and
        // nothing of kind 2 beyond 20 was written.
        EXPECT_EQ(At(0, kMic + 21), extra21);
        EXPECT_EQ(At(1, kMic + 22), extra22);
        EXPECT_EQ(At(0, kMic3 + 21), before[0][kMic3 + 21]);
        ASSERT_EQ(messages.Messages().size(), 2);
        EXPECT_EQ(messages.Messages()[0].text, c.question);
        EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::None);
        EXPECT_EQ(messages.Messages()[1].text, ModeCopy::DoneText());
        EXPECT_EQ(messages.Messages()[1].icon, MessageIcon::Warning);
        EXPECT_TRUE(editHost.calls.isEmpty()); // no refresh
        EXPECT_EQ(undo.History().UndoIndex(), 0);
        // The copy reads slot 0, yet it leaves the current bass mode at 1.
        EXPECT_EQ(model.BassMode, 1);
    }
}

TEST_F(CopyTest, MicrophoneCopyDoesNothingElsewhereOrWhenDeclined) {
    const ParamTable before = model.ParamStore();
    // Only pages 1 and 2 have a microphone copy. The other pages return without asking a question.
    for (int page : {0, 3, 4, 7}) copy.CopyMicSettings(page);
    EXPECT_TRUE(messages.Messages().isEmpty());
    MarkMicrophones(model);
    const ParamTable marked = model.ParamStore();
    copy.CopyMicSettings(1); // answered No
    // Without a queued answer the question is declined, and the store stays exactly as marked.
    EXPECT_TRUE(model.ParamStore() == marked);
    EXPECT_EQ(messages.Texts(), QStringList{ModeCopy::MicToMic3Question()});
    // Guards the test itself: if MarkMicrophones changed nothing, the equality above would prove
    // nothing.
    EXPECT_FALSE(before == marked);
}

TEST_F(CopyTest, MicrophoneCopySendsTwentyOneFramesInOrder) {
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        // Goes online only on the first pass. The second page reuses the same link.
        if (!link.Online()) GoOnline();
        device.ClearRequests();
        MarkMicrophones(model);
        messages.QueueAnswer(MessageAnswer::Yes);
        copy.CopyMicSettings(page);
        const int dest = page == 1 ? kMic3 : kMic;
        // Only the destination items are sent, as 21 frames in ascending address order. The
        // rewrite of the source's slot 1 sends no frame.
        EXPECT_EQ(WritesSeen(), Range(dest, 21));
        // The speaker holds the copied slot-0 value in both of its slots for the last copied item.
        EXPECT_EQ(device.CurrentValue(0, dest + 20), At(0, dest + 20).Value);
        EXPECT_EQ(device.CurrentValue(1, dest + 20), At(0, dest + 20).Value);
    }
}

TEST_F(CopyTest, BassModeCopyInBothDirections) {
    struct Case {
        uint8_t from;
        QString question;
    };
    const Case cases[] = {
        {0, ModeCopy::SingingToDancingQuestion()},
        {1, ModeCopy::DancingToSingingQuestion()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.from));
        model.BuildDefaults();
        // The two cases copy mode 0 into mode 1, then mode 1 into mode 0.
        model.SetBassMode(c.from);
        model.StoreWrite(2561, ParamField::Value, 44); // a global
        model_setup::PokeStore(model, 1, 2561, ParamField::Value,
                               45); // slot 1 of a global: no role
        model_setup::PokeStore(model, c.from, 1800, ParamField::Value,
                               77); // subwoofer, per bass mode
        const ParamTable before = model.ParamStore();
        // This edit lands in the source slot. The copy must carry it over, and the undo history
        // must still be empty afterwards.
        Edit(0, ParamField::Gain, 111);
        messages.Clear();
        editHost.calls.clear();
        messages.QueueAnswer(MessageAnswer::Yes);

        copy.CopyBassModeData();

        // The other mode: from 0 gives 1, and from 1 gives 0.
        const int to = 1 - c.from;
        EXPECT_EQ(model.BassMode, to);
        for (int a = 0; a < kGlobalAddr; ++a) ASSERT_EQ(At(to, a), At(c.from, a)) << a;
        EXPECT_EQ(At(to, 1800).Value, 77);
        EXPECT_EQ(At(to, 0).Gain, 111);
        // Globals stay as they were in both slots. The exception is the bass-mode address, which
        // now holds the target mode in slot 0.
        for (int a = kGlobalAddr; a < kAddrCount; ++a)
            if (a != ParamModel::kBassModeAddr) {
                ASSERT_EQ(At(0, a), before[0][a]) << a;
                ASSERT_EQ(At(1, a), before[1][a]) << a;
            }
        EXPECT_EQ(At(0, ParamModel::kBassModeAddr).Value, to);
        EXPECT_FALSE(undo.CanUndo());
        // The window is told the new mode with auto control 0, then refreshed, then highlighted,
        // in that order.
        EXPECT_EQ(editHost.calls,
                  (QStringList{QString("bass %1 0").arg(to), "refresh", "highlight"}));
        ASSERT_EQ(messages.Messages().size(), 2);
        EXPECT_EQ(messages.Messages()[0].text, c.question);
        EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::None);
        EXPECT_EQ(messages.Messages()[1].text, ModeCopy::DoneText());
    }
}

// From defaults, singing to dancing leaves gains 330 and 300 in slot 1, while slot 2 keeps its
// default 250.
TEST_F(CopyTest, SingingToDancingCarriesTheFixedMusicCurve) {
    messages.QueueAnswer(MessageAnswer::Yes);
    copy.CopyBassModeData();
    EXPECT_EQ(At(1, 0).Gain, 330);
    EXPECT_EQ(At(1, 14).Gain, 300);
    EXPECT_EQ(At(2, 0).Gain, 250); // the defaults stay
}

// Under bass auto control the copy is refused with a single OK warning and asks no question. Once
// allowed, a No answer leaves the store, the mode, the undo history and the window untouched.
TEST_F(CopyTest, BassModeCopyIsRefusedUnderAutoControlAndDeclinable) {
    const ParamTable before = model.ParamStore();
    Edit(0, ParamField::Gain, 111);
    const ParamTable edited = model.ParamStore();
    model.SetBassAutoControl(1);
    copy.CopyBassModeData();
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].text, ModeCopy::AutoControlRefusal());
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::Ok);

    model.SetBassAutoControl(0);
    messages.Clear();
    messages.QueueAnswer(MessageAnswer::No);
    copy.CopyBassModeData();
    EXPECT_EQ(messages.Texts(), QStringList{ModeCopy::SingingToDancingQuestion()});
    EXPECT_TRUE(model.ParamStore() == edited);
    EXPECT_EQ(model.BassMode, 0);
    EXPECT_TRUE(undo.CanUndo());
    EXPECT_TRUE(editHost.calls.isEmpty());
    EXPECT_FALSE(before == edited);
}

// The bass-mode address goes first. Then comes one frame per address whose slot-0 PerBassMode is
// -1, in address order, 77 frames in all.
TEST_F(CopyTest, BassModeCopySends2590ThenTheSeventySixPerModeItems) {
    GoOnline();
    messages.QueueAnswer(MessageAnswer::Yes);
    copy.CopyBassModeData();
    const std::vector<int> writes = WritesSeen();
    ASSERT_EQ(writes.size(), 77u);
    EXPECT_EQ(writes[0], ParamModel::kBassModeAddr);
    std::vector<int> perMode;
    for (int a = 0; a < kAddrCount; ++a)
        if (At(0, a).PerBassMode == -1) perMode.push_back(a);
    EXPECT_EQ(std::vector<int>(writes.begin() + 1, writes.end()), perMode);
    // Byte 2 of each frame below kGlobalAddr must be 1, the dancing slot that received the copy.
    for (const QByteArray &f : device.Requests()) { // every one from the dancing slot
        if (uint8_t(f[3]) * 256 + uint8_t(f[4]) < kGlobalAddr) {
            EXPECT_EQ(uint8_t(f[2]), 1);
        }
    }
    EXPECT_EQ(device.CurrentValue(0, ParamModel::kBassModeAddr), 1);
    EXPECT_EQ(device.CurrentValue(1, 1024), At(1, 1024).Value);
    EXPECT_EQ(messages.Texts(),
              (QStringList{ModeCopy::SingingToDancingQuestion(), ModeCopy::DoneText()}));
}

// A failed send ends a copy at once, without "完成!"; the store keeps it.
TEST_F(CopyTest, AFailedSendEndsACopySilently) {
    // passWrites is how many WriteParam frames get through. framesSeen equals it, because the
    // first lost frame ends the copy.
    struct Case {
        bool bassMode;
        int passWrites;
        size_t framesSeen;
    };
    // The lost frame never reaches the speaker.
    const Case cases[] = {{false, 4, 4}, {true, 0, 0}, {true, 30, 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.passWrites);
        model.BuildDefaults();
        model.SetBassMode(0);
        MarkMicrophones(model);
        GoOnline();
        losing.PassWrites(c.passWrites);
        messages.QueueAnswer(MessageAnswer::Yes);
        if (c.bassMode)
            copy.CopyBassModeData();
        else
            copy.CopyMicSettings(1);
        EXPECT_EQ(WritesSeen().size(), c.framesSeen);
        // Two messages: the question and the timeout report, with no completion message.
        EXPECT_EQ(messages.Texts().size(), 2);
        EXPECT_EQ(messages.Texts().last(), ConnectionManager::TimeoutText());
        // The store already holds the full copy, even when the very first frame was lost.
        if (c.bassMode) {
            EXPECT_EQ(model.BassMode, 1);
            EXPECT_EQ(At(1, 0).Gain, 330);
        } else {
            ExpectKindsEqual(model, kMic, kMic3, 21);
        }
        // Restores the large allowance so that the next case sends freely.
        losing.PassWrites(1 << 30);
    }
}

} // namespace

namespace {

// The microphone copy takes no snapshot: an undo after it also takes the
// destination back to the newest snapshot, and a redo brings the copy back.
TEST_F(CopyTest, UndoAfterAMicrophoneCopyTakesItBackAndRedoReturnsIt) {
    MarkMicrophones(model);
    const ParamTable before = model.ParamStore();
    Edit(0, ParamField::Gain, 111);
    messages.QueueAnswer(MessageAnswer::Yes);
    copy.CopyMicSettings(1);
    const ParamTable copied = model.ParamStore();
    // Undo goes back to the snapshot taken by the Edit before the copy, so the copied kind-2 items
    // revert along with that edit.
    undo.Undo();
    for (int i = 0; i <= 20; ++i)
        for (int s : {0, 1}) {
            const ParamItem &now = At(s, kMic3 + i), &then = before[s][kMic3 + i];
            // What a restore brings back: a band's band fields, else Value.
            if (now.ItemKind == 1)
                ASSERT_EQ(now.Gain, then.Gain) << i;
            else
                ASSERT_EQ(now.Value, then.Value) << i;
        }
    // The gain edit made before the copy is undone in the same step.
    EXPECT_EQ(At(0, 0).Gain, before[0][0].Gain);
    undo.Redo();
    // Redo restores the exact table from after the copy.
    EXPECT_TRUE(model.ParamStore() == copied);
}

} // namespace
