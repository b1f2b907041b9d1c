#include "FrameFixture.h"

#include "console/MainMenus.h"
#include "console/OfflineWork.h"
#include "console/frmProgramManager.h"
#include "library/ModeFile.h"
#include "library/ModeFileCommands.h"
#include "link/ModeTransfer.h"
#include "model/ParamModel.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>

namespace {

constexpr int kAddr = 17; // a per-bass-mode plain value
constexpr int kSpeakerValue = 77;
constexpr int kOfflineValue = 55;
constexpr int kChoose = 0; // "保存到文件后…"
constexpr int kSecond = 1; // "以音箱为准" / "不保存退出"
constexpr int kStay = 2;   // "取消"
constexpr int kClosed = MessageService::kClosed;

// Offline edits meet the start sync and the exit: the frame over the
// simulator on virtual time, with a speaker value of its own at kAddr.
class OfflineWorkTest : public FrameFixture {
protected:
    OfflineWorkTest() : FrameFixture(Options()) {
        device.Current().singing[0][device.Layout().PlaceOf(kAddr)->offset + 1] = kSpeakerValue;
    }
    static SpeakerOptions Options() {
        SpeakerOptions o;
        o.initialMode = 3;
        return o;
    }
    // An edit while the link is down, as the edit path writes it.
    void EditOffline() {
        ASSERT_FALSE(Link().Online());
        objects->Model().StoreWrite(kAddr, ParamField::Value, kOfflineValue);
    }
    int Value() const { return objects->Model().ParamStore()[0][kAddr].Value; }
    // The questions with captioned buttons shown so far.
    QList<RecordingMessageService::Message> Questions() const {
        QList<RecordingMessageService::Message> asked;
        for (const auto &m : messages.Messages())
            if (m.buttons == MessageButtons::Choices) asked << m;
        return asked;
    }
    QString SavePath() const { return dir.filePath("offline.SP"); }
    int SavedValue() const {
        ParamTable table{};
        EXPECT_TRUE(ReadModeFile(SavePath(), table).ok());
        return table[0][kAddr].Value;
    }
    void Exit() { emit window->exitRequested(); }
};

TEST_F(OfflineWorkTest, TitleMarksOfflineEditsUntilSavedOrReplaced) {
    Start();
    EXPECT_EQ(frame->windowTitle(), "Tavimora[*]"); // shown as "Tavimora" or "Tavimora*"
    EXPECT_FALSE(frame->isWindowModified());
    EditOffline();
    EXPECT_TRUE(frame->isWindowModified());

    // "保存文件" in the program manager clears it.
    frame->Menus().CmdProgramSetup()->trigger();
    ASSERT_NE(frame->ProgramManager(), nullptr);
    dialogs.QueueAnswer(SavePath());
    frame->ProgramManager()->Button(3)->click();
    EXPECT_EQ(SavedValue(), kOfflineValue);
    EXPECT_FALSE(frame->isWindowModified());
    frame->ProgramManager()->close();

    // So does a sync that replaced the settings (after the question).
    EditOffline();
    EXPECT_TRUE(frame->isWindowModified());
    messages.QueueChoice(kSecond);
    GoOnline();
    EXPECT_FALSE(frame->isWindowModified());
    // Online edits reach the speaker at once: nothing to mark.
    objects->Model().StoreWrite(kAddr, ParamField::Value, 1);
    EXPECT_FALSE(frame->isWindowModified());
}

// The console window's load rebuilds the defaults while offline: that is
// no offline work.
TEST_F(OfflineWorkTest, WithoutOfflineChangesTheSyncAsksNothing) {
    onWindowCreated = [](ConsoleServices &s) { s.model.BuildDefaults(); };
    Start();
    EXPECT_FALSE(frame->isWindowModified());
    GoOnline();
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(Value(), kSpeakerValue);
    EXPECT_FALSE(frame->isWindowModified());
}

// Each answer to the question before the sync, and what it leaves.
TEST_F(OfflineWorkTest, TheSyncAsksAndEachAnswerHasItsOutcome) {
    struct Case {
        const char *name;
        QList<int> choices;
        QStringList paths; // save dialog answers; "" cancels
        int questions;
        bool synced; // the speaker's value replaced the offline one
        bool savedFile;
    };
    const Case cases[] = {
        {"speaker wins", {kSecond}, {}, 1, true, false},
        {"save then sync", {kChoose}, {"offline"}, 1, true, true},
        {"save cancelled: asked again", {kChoose, kSecond}, {""}, 2, true, false},
        {"closed: settings kept", {kClosed}, {}, 1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        dialogs.Clear();
        QFile::remove(SavePath());
        frame.reset();
        objects.reset();
        Start();
        EditOffline();
        for (int choice : c.choices) messages.QueueChoice(choice);
        for (const QString &p : c.paths) dialogs.QueueAnswer(p.isEmpty() ? p : SavePath());
        clock.Advance(2000);

        const auto asked = Questions();
        ASSERT_EQ(asked.size(), c.questions);
        EXPECT_EQ(asked[0].text, OfflineWork::kSyncQuestion);
        EXPECT_EQ(asked[0].choices,
                  (QStringList{OfflineWork::kSaveThenSync, OfflineWork::kSpeakerWins}));
        EXPECT_EQ(Value(), c.synced ? kSpeakerValue : kOfflineValue);
        EXPECT_EQ(frame->isWindowModified(), !c.synced);
        EXPECT_EQ(Link().Online(), c.synced);
        EXPECT_EQ(QFileInfo::exists(SavePath()), c.savedFile);
        if (c.savedFile) {
            EXPECT_EQ(SavedValue(), kOfflineValue);
            EXPECT_TRUE(messages.Texts().contains(ModeFileCommands::kSavedText));
        }
    }
    // The last case switched the link off; the indicator switches it on
    // again, and the sync asks again before it replaces anything.
    EXPECT_EQ(window->connectStatus, ConnectionManager::kStatusSwitchedOff);
    clock.Advance(5000);
    EXPECT_EQ(Value(), kOfflineValue);
    emit window->connectStatusClicked();
    messages.QueueChoice(kSecond);
    clock.Advance(2000);
    EXPECT_EQ(Questions().size(), 2);
    EXPECT_EQ(Value(), kSpeakerValue);
    EXPECT_FALSE(frame->isWindowModified());
}

// Leaving with unsaved offline changes asks: save then leave, leave, or stay.
TEST_F(OfflineWorkTest, LeavingWithOfflineChangesAsks) {
    struct Case {
        const char *name;
        QList<int> choices;
        QStringList paths;
        int questions;
        bool left;
        bool savedFile;
    };
    const Case cases[] = {
        {"stay", {kStay}, {}, 1, false, false},
        {"closed: stay", {kClosed}, {}, 1, false, false},
        {"leave unsaved", {kSecond}, {}, 1, true, false},
        {"save then leave", {kChoose}, {"offline"}, 1, true, true},
        {"save cancelled: asked again", {kChoose, kStay}, {""}, 2, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        QFile::remove(SavePath());
        frame.reset();
        objects.reset();
        unloads = 0;
        Start();
        EditOffline();
        for (int choice : c.choices) messages.QueueChoice(choice);
        for (const QString &p : c.paths) dialogs.QueueAnswer(p.isEmpty() ? p : SavePath());
        Exit();
        const auto asked = Questions();
        ASSERT_EQ(asked.size(), c.questions);
        EXPECT_EQ(asked[0].text, OfflineWork::kLeaveQuestion);
        EXPECT_EQ(asked[0].choices, (QStringList{OfflineWork::kSaveThenLeave,
                                                 OfflineWork::kLeaveUnsaved, OfflineWork::kStay}));
        EXPECT_EQ(unloads, c.left ? 1 : 0);
        EXPECT_EQ(Link().Closing(), c.left);
        EXPECT_EQ(QFileInfo::exists(SavePath()), c.savedFile);
    }
    // Closing the frame asks the same way.
    frame.reset();
    objects.reset();
    unloads = 0;
    messages.Clear();
    Start();
    frame->show();
    EditOffline();
    messages.QueueChoice(kStay);
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    messages.QueueChoice(kSecond);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(Questions().size(), 2);
}

TEST_F(OfflineWorkTest, LeavingWithoutOfflineChangesAsksNothing) {
    Start();
    Exit();
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(unloads, 1);
}

} // namespace
