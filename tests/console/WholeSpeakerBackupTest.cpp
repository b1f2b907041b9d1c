/*
 * Tests the whole-speaker backup and restore commands of the program manager window (buttons 21
 * and 22) against a simulated speaker behind the fake USB bus, on virtual time. SetUp gives each
 * of the 11 stored modes distinct values and names one mode, then starts the frame. Tests go
 * online, open the window from its menu item and click a button. Folder choice, confirmations and
 * reports go through recording dialog and message services whose answers are queued before each
 * click. The tests then check the folders written, the speaker's stored modes and the texts shown.
 */
#include "FrameFixture.h"
#include "ModelSetup.h"
#include "console/MainMenus.h"
#include "console/frmProgramManager.h"
#include "controls/C_ProgressBar.h"
#include "library/BackupManifest.h"
#include "library/ProgramManagerCommands.h"
#include "library/ProgramManagerState.h"
#include "library/SpeakerBackupCommands.h"
#include "link/ConnectionManager.h"
#include "model/ParamModel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include <array>

namespace {

using Cmds = SpeakerBackupCommands;
constexpr int kModes = 11;
constexpr int kBackup = 21;
constexpr int kRestore = 22;

// "整机备份" and "整机恢复" in the program manager, against the simulator
// behind the fake USB bus on virtual time.
class WholeSpeakerBackupTest : public FrameFixture {
protected:
    void SetUp() override {
        // Each stored mode unlike the others: a shared value and a global.
        const SpeakerLayout &layout = device.Layout();
        for (int m = 0; m < kModes; ++m) {
            // Mode m gets 10 + m in the byte after address 17's offset at index 0 of both singing
            // and dancing, and m after 2560's offset at singing index 10, so a mode restored into
            // the wrong place would differ.
            device.Stored(m).singing[0][layout.PlaceOf(17)->offset + 1] = uint8_t(10 + m);
            device.Stored(m).dancing[0][layout.PlaceOf(17)->offset + 1] = uint8_t(10 + m);
            device.Stored(m).singing[10][layout.PlaceOf(2560)->offset + 1] = uint8_t(m);
        }
        // Mode index 2 is given a name, which the manifest later shows in its file name.
        ASSERT_TRUE(device.SetName(2, QStringLiteral("大厅")));
        Start();
    }
    void Open() {
        frame->Menus().CmdProgramSetup()->trigger();
        pm = frame->ProgramManager();
        ASSERT_NE(pm, nullptr);
    }
    void Click(int command) { pm->Button(command)->click(); }
    // Sets the rights mode in slot 0 to 1. Without this poke, a restore gets the guest refusal
    // checked below.
    void BecomeAdministrator() {
        model_setup::PokeStore(objects->Model(), 0, ProgramManagerCommands::kRightsModeAddr,
                               ParamField::Value, 1);
    }
    // The folders that the chosen folder holds, hidden ones too.
    QStringList FoldersIn(const QString &parent) const {
        return QDir(parent).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QString Parent() const { return dir.filePath("backups"); }

    frmProgramManager *pm = nullptr;
};

TEST_F(WholeSpeakerBackupTest, BackupThenRestoreRoundTripsTheModesOfTheProgramManager) {
    GoOnline();
    Open();
    EXPECT_EQ(pm->Button(kBackup)->text(), "整机备份");
    EXPECT_EQ(pm->Button(kRestore)->text(), "整机恢复");
    std::array<SpeakerMode, kModes> before;
    for (int m = 0; m < kModes; ++m) before[size_t(m)] = device.Stored(m);

    // Midway the window takes no input and shows its bar.
    bool blockedMidway = false;
    // A single-shot timer at 300 ms of virtual time fires while the backup runs, because the click
    // returns only when the whole backup is done. It records whether the window was busy and
    // showing its progress bar at that moment.
    auto look =
        clock.CreateTimer([&] { blockedMidway = pm->Busy() && pm->ProgressBar()->isVisible(); },
                          TimerMode::SingleShot);
    look->Start(300);
    ASSERT_TRUE(QDir().mkpath(Parent()));
    dialogs.QueueAnswer(Parent());
    Click(kBackup);
    EXPECT_TRUE(blockedMidway);
    EXPECT_FALSE(pm->Busy());
    EXPECT_FALSE(pm->ProgressBar()->isVisible());
    // At the end the bar is hidden and stands at its maximum.
    EXPECT_EQ(pm->ProgressBar()->Value(), pm->ProgressBar()->MaxValue());
    ASSERT_EQ(dialogs.Requests().size(), 1);
    EXPECT_EQ(dialogs.Requests()[0].kind, RecordingDialogService::Kind::ChooseFolder);
    EXPECT_EQ(dialogs.Requests()[0].title, Cmds::kBackupTitle);
    const QStringList made = FoldersIn(Parent());
    ASSERT_EQ(made.size(), 1);
    // Exactly one new folder appears in the chosen parent, its name starts with the backup prefix,
    // and the information message names it.
    EXPECT_TRUE(made[0].startsWith("整机备份 "));
    const QString folder = QDir(Parent()).filePath(made[0]);
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Information);
    EXPECT_TRUE(messages.Texts()[0].contains(folder));
    // The command-line tool's folder: every mode with its name, the manifest.
    QFile json(QDir(folder).filePath("manifest.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    QString why;
    const auto manifest = BackupManifest::FromJson(json.readAll(), &why);
    ASSERT_TRUE(manifest) << why.toStdString();
    ASSERT_EQ(manifest->modes.size(), size_t(kModes));
    // Mode index 2 is stored as file "03 大厅.sp": its number counted from one, followed by its
    // name.
    EXPECT_EQ(manifest->modes[2].file, "03 大厅.sp");

    // A replacement speaker. A guest may not restore.
    const SpeakerMode defaults = SpeakerDevice().Stored(0);
    // Every stored mode is reset to a fresh simulator's mode 0, to act as the replacement speaker.
    for (int m = 0; m < kModes; ++m) device.Stored(m) = defaults;
    messages.Clear();
    dialogs.Clear();
    Click(kRestore);
    EXPECT_EQ(messages.Texts(), QStringList{ProgramManagerCommands::kGuestRefusal});
    // The refusal comes before the folder dialog, so no dialog is requested.
    EXPECT_TRUE(dialogs.Requests().isEmpty());

    BecomeAdministrator();
    messages.Clear();
    dialogs.QueueAnswer(folder);
    messages.QueueAnswer(MessageAnswer::No); // asked first: nothing written
    Click(kRestore);
    // The question comes after the folder is chosen and before any writing; answered No, mode 0
    // still holds the defaults.
    EXPECT_EQ(messages.Texts(), QStringList{Cmds::RestoreQuestion(folder)});
    EXPECT_TRUE(device.Stored(0) == defaults);

    // The rights are poked again before each restore attempt.
    BecomeAdministrator();
    messages.Clear();
    dialogs.QueueAnswer(folder);
    messages.QueueAnswer(MessageAnswer::Yes);
    Click(kRestore);
    // Only Cmds::kModes modes are restored, and the report counts them as 10 of 10; mode index 10
    // keeps the defaults.
    for (int m = 0; m < Cmds::kModes; ++m) EXPECT_TRUE(device.Stored(m) == before[size_t(m)]) << m;
    EXPECT_TRUE(device.Stored(10) == defaults); // mode 11 is not the program manager's
    ASSERT_EQ(messages.Messages().size(), 2);
    const RecordingMessageService::Message &report = messages.Messages()[1];
    EXPECT_EQ(report.icon, MessageIcon::Information);
    const QStringList lines = report.text.split('\n');
    // The report has a header, one line per restored mode and a last line about the kept mode, so
    // lines[3] is the third mode, the named one.
    ASSERT_EQ(lines.size(), Cmds::kModes + 2);
    EXPECT_EQ(lines[0], "已恢复 10 / 10 个模式");
    EXPECT_EQ(lines[3], "模式3 大厅: 已写入并核对");
    EXPECT_EQ(lines.last(), Cmds::kModeElevenKept);
    EXPECT_FALSE(pm->ProgressBar()->isVisible());
    // The console shows the speaker's current settings again.
    EXPECT_EQ(objects->Model().ParamStore()[0][17].Value, 10);
}

// The speaker falls silent midway: the link's time-out message, the backup's
// own, and no folder that looks like a backup (nor a leftover).
TEST_F(WholeSpeakerBackupTest, ABackupInterruptedByADroppedConnectionLeavesNoFolder) {
    GoOnline();
    Open();
    // The old write handler is copied into the lambda, so the first 80 writes still reach the
    // speaker and later ones are swallowed, leaving it silent.
    auto speak = usb.onWrite;
    int writes = 0;
    usb.onWrite = [&, speak](const auto &report) {
        if (++writes <= 80) speak(report);
    };
    ASSERT_TRUE(QDir().mkpath(Parent()));
    dialogs.QueueAnswer(Parent());
    Click(kBackup);
    // More than 80 writes were attempted, so the silence came mid-backup, and the link has gone
    // offline.
    EXPECT_GT(writes, 80);
    EXPECT_FALSE(Link().Online());
    EXPECT_TRUE(FoldersIn(Parent()).isEmpty()) << FoldersIn(Parent()).join(", ").toStdString();
    ASSERT_FALSE(messages.Texts().isEmpty());
    EXPECT_TRUE(messages.Texts().contains(ConnectionManager::TimeoutText()));
    EXPECT_TRUE(messages.Texts().last().startsWith("整机备份没有完成："))
        << messages.Texts().last().toStdString();
    EXPECT_EQ(messages.Messages().last().icon, MessageIcon::Warning);
    EXPECT_FALSE(pm->Busy());
    EXPECT_FALSE(pm->ProgressBar()->isVisible());
}

TEST_F(WholeSpeakerBackupTest, OfflineOrCancelledNothingHappens) {
    Open();
    for (int command : {kBackup, kRestore}) {
        BecomeAdministrator();
        messages.Clear();
        Click(command);
        // Offline, both commands are refused with kBatchOffline before any dialog, even with
        // rights.
        EXPECT_EQ(messages.Texts(), QStringList{ProgramManagerCommands::kBatchOffline});
    }
    EXPECT_TRUE(dialogs.Requests().isEmpty());
    pm->close();
    messages.QueueChoice(1); // the poke above was an offline change: "以音箱为准"
    GoOnline();
    Open();
    messages.Clear();
    // No folder answer is queued, so the dialog comes back cancelled and nothing is reported.
    Click(kBackup); // the dialog cancelled
    EXPECT_EQ(dialogs.Requests().size(), 1);
    EXPECT_TRUE(messages.Texts().isEmpty());
    // Not a backup folder: refused before anything is written.
    BecomeAdministrator();
    device.ClearRequests();
    // The temporary root is not a backup folder. The confirmation is answered Yes, so any refusal
    // comes from the folder check.
    dialogs.QueueAnswer(dir.path());
    messages.QueueAnswer(MessageAnswer::Yes);
    Click(kRestore);
    ASSERT_EQ(messages.Texts().size(), 2);
    EXPECT_TRUE(messages.Texts()[1].startsWith("整机恢复没有进行："));
    // No request sent to the speaker carries the WriteStoredBlock command in its second byte.
    for (const QByteArray &f : device.Requests())
        EXPECT_NE(uint8_t(f[1]), uint8_t(Command::WriteStoredBlock));
}

} // namespace
