/*
 * Tests the program-manager window that the frame opens from its menu. The window shows the
 * speaker's ten mode rows (List1, headed by List2) and the library's files (List4, headed by
 * List3), and it assigns files to rows, saves modes to files, uploads in batches, deletes files,
 * reads and writes a chosen mode, and saves or opens single files. Each test has the frame already
 * started by SetUp, may go online with GoOnline, opens the window with Open, and presses commands
 * by their button number with Click. Results are checked in the shared ProgramManagerState, in the
 * simulated speaker's requests and stored modes, in the recorded messages and dialogs, and in the
 * library folder. Answers to questions and dialogs must be queued before the click that asks for
 * them.
 */
#include "FileSizeCap.h"
#include "FrameFixture.h"
#include "LayoutCheck.h"
#include "ModelSetup.h"
#include "console/RightsPanel.h"
#include "console/frmProgramManager.h"
#include "controls/C_ProgressBar.h"
#include "library/BatchPlan.h"
#include "library/ModeFile.h"
#include "library/ModeFileCommands.h"
#include "library/ProgramManagerCommands.h"
#include "library/ProgramManagerState.h"
#include "library/ProgramRows.h"
#include "link/ConnectionManager.h"
#include "model/ParamModel.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "console/MainMenus.h"

namespace {

using Cmds = ProgramManagerCommands;

// An unreadable or missing file reads as an empty array, so comparing against expected content
// fails instead of crashing.
QByteArray Bytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT leaves only this helper when the file cannot be created, so the calling test goes on
// and reports the failure there.
void WriteBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A plain item of the singing slot that travels with a mode (kinds 0 ... 7).
int PlainAddr(const ParamModel &m) {
    // Scans addresses 0 to 2047 of slot 0 and returns the first item in use whose ItemKind is 0.
    // It returns -1 when there is none, which the caller asserts against.
    for (int a = 0; a < 2048; ++a) {
        const ParamItem &i = m.ParamStore()[0][a];
        if (i.InUse && i.ItemKind == 0) return a;
    }
    return -1;
}

} // namespace

class ProgramManagerTest : public FrameFixture {
protected:
    // Every test begins with the frame started, so Open can trigger the menu command at once.
    void SetUp() override { Start(); }

    // The frame may refuse to open the window, and then the returned pointer is null; tests that
    // depend on it assert it first.
    frmProgramManager *Open() {
        frame->Menus().CmdProgramSetup()->trigger();
        pm = frame->ProgramManager();
        return pm;
    }
    // pm must have been set by Open first; a command number the window does not have would leave
    // Button returning something not clicked.
    void Click(int command) { pm->Button(command)->click(); }
    QString Folder() const { return objects->Library().Path(); }
    QString InFolder(const QString &file) const { return QDir(Folder()).filePath(file); }
    ProgramManagerState &State() { return objects->ProgramManager(); }
    ParamModel &Model() { return objects->Model(); }
    ModeTransfer &Transfer() { return objects->Device().Transfer(); }
    QString Row(int r) const { return pm->List1()->item(r)->text(); }
    void SelectRows(std::initializer_list<int> rows) {
        pm->List1()->clearSelection();
        for (int r : rows) pm->List1()->item(r)->setSelected(true);
    }
    void SelectFiles(std::initializer_list<int> files) {
        pm->List4()->clearSelection();
        for (int k : files) pm->List4()->item(k)->setSelected(true);
    }
    // Looks at exactly ten rows, one per speaker mode, so List1 must hold at least ten items.
    QList<int> Selected() const {
        QList<int> rows;
        for (int r = 0; r < 10; ++r)
            if (pm->List1()->item(r)->isSelected()) rows << r;
        return rows;
    }
    // A valid mode file of the current store.
    void SaveStoreAs(const QString &base) {
        ASSERT_TRUE(WriteModeFile(InFolder(base + ".sp"), Model().ParamStore()).ok());
    }

    // Null until Open sets it; it keeps the last opened window even after that window closes.
    frmProgramManager *pm = nullptr;
};

TEST_F(ProgramManagerTest, OpensWithHeadersRowsAndTheSpeakersNames) {
    GoOnline();
    device.SetName(2, "KTV");
    SaveStoreAs("b");
    SaveStoreAs("a");
    // With mode 2 current, the mode combo opens at index 2 and the name box shows that mode's
    // name, "KTV".
    Transfer().CurrentMode = 2;
    ASSERT_TRUE(Open());
    EXPECT_EQ(pm->windowTitle(), "程式管理");
    EXPECT_EQ(pm->List2()->item(0)->text(), ProgramRows::DeviceHeader());
    EXPECT_EQ(pm->List3()->item(0)->text(), ProgramRows::FileHeader());
    EXPECT_FALSE(pm->List2()->isEnabled());
    // Names read at opening, so rows show them from the start.
    EXPECT_EQ(Row(2), "模式 3\t| KTV           | ");
    EXPECT_EQ(Row(0), ProgramRows::DeviceRow(0, "模式1", ""));
    EXPECT_EQ(pm->Combo1()->count(), 10);
    EXPECT_EQ(pm->Combo1()->itemText(9), "模式10");
    EXPECT_EQ(pm->Combo1()->currentIndex(), 2);
    EXPECT_EQ(pm->Text1()->text(), "KTV");
    pm->Combo1()->setCurrentIndex(0);
    EXPECT_EQ(pm->Text1()->text(), "模式1");
    // "b" was saved before "a", yet item 0 is "a": the files are listed in name order.
    EXPECT_EQ(pm->List4()->count(), 2);
    EXPECT_EQ(pm->List4()->item(0)->text(), "文件1\t| a");
    EXPECT_TRUE(Selected().isEmpty());
    EXPECT_EQ(pm->List1()->currentRow(), 0);
    EXPECT_TRUE(State().ProgramManagerOpen);
    EXPECT_TRUE(messages.Texts().isEmpty());

    // The window's progress bar follows every transfer while it is open, and
    // the window does not close meanwhile.
    pm->show();
    // The host's closeRecordLevelWindow hook runs while the transfer is going. Here it records
    // whether the progress bar is shown and tries to close the window mid-transfer, and it is
    // removed right after.
    bool shownDuringTransfer = false;
    objects->Host().closeRecordLevelWindow = [&] {
        shownDuringTransfer = pm->ProgressBar()->isVisible();
        pm->close();
    };
    Transfer().LoadModeFromDevice(0, true, Command::ReadCurrentBlock);
    objects->Host().closeRecordLevelWindow = nullptr;
    EXPECT_TRUE(shownDuringTransfer);
    EXPECT_TRUE(pm->isVisible());
    EXPECT_FALSE(pm->ProgressBar()->isVisible());
    // Closing locks the passwords again: two Password requests.
    ASSERT_NE(pm->Rights(), nullptr);
    // Clearing the recorded requests first leaves only those that close sends to be counted.
    device.ClearRequests();
    pm->close();
    ASSERT_EQ(device.Requests().size(), 2);
    for (const QByteArray &r : device.Requests())
        EXPECT_EQ(uint8_t(r[1]), uint8_t(Command::Password));
    EXPECT_FALSE(State().ProgramManagerOpen);
    EXPECT_EQ(frame->ProgramManager(), nullptr);
    // The names survive the window.
    EXPECT_EQ(State().DeviceModeNames[2], "KTV");
}

TEST_F(ProgramManagerTest, SaysWhenTheFolderHoldsMoreFilesThanTheListShows) {
    // The number is zero-padded to three digits, so 7 gives "m007" and the 101 empty files sort in
    // number order; only 100 are listed and the note gives the full count.
    for (int i = 0; i < 101; ++i)
        WriteBytes(InFolder(QString("m%1.sp").arg(i, 3, 10, QChar('0'))), {});
    Open();
    EXPECT_EQ(pm->List4()->count(), 100);
    EXPECT_FALSE(pm->FilesNote()->isHidden());
    EXPECT_TRUE(pm->FilesNote()->text().contains("101"));
}

TEST_F(ProgramManagerTest, AssignMoveRemoveAndClearKeepTheSelection) {
    for (const char *f : {"a", "b", "c"}) SaveStoreAs(f);
    Open();
    // Row 1 already holds "x", so with no row selected the three files fill the empty rows 0, 2
    // and 3.
    State().SlotFiles.SetFile(1, "x");
    // Three files, no row selected: the first empty rows, in file order.
    SelectFiles({0, 1, 2});
    Click(10);
    EXPECT_EQ(Row(0), ProgramRows::DeviceRow(0, "", "a"));
    EXPECT_EQ(State().SlotFiles.File(2), "b");
    EXPECT_EQ(State().SlotFiles.File(3), "c");
    EXPECT_EQ(pm->SelectedFiles(), (QList<int>{0, 1, 2}));

    // A block moves up by one and stays selected.
    SelectRows({2, 3});
    // Command 14 moves the selected block up: "b" and "c" go from rows 2 and 3 to rows 1 and 2,
    // and the "x" of row 1 drops to row 3.
    Click(14);
    EXPECT_EQ(Selected(), (QList<int>{1, 2}));
    EXPECT_EQ(State().SlotFiles.File(1), "b");
    EXPECT_EQ(State().SlotFiles.File(3), "x");
    // Row 0 (or row 9) selected: nothing moves, the selection stays.
    SelectRows({0, 4});
    Click(14);
    SelectRows({2, 9});
    Click(15);
    EXPECT_EQ(Selected(), (QList<int>{2, 9}));
    EXPECT_EQ(State().SlotFiles.File(2), "c");

    Click(16); // 移除 rows 2 and 9
    EXPECT_EQ(Row(2), ProgramRows::DeviceRow(2, "", ""));
    // Command 18 selects all ten rows, 19 clears the row selection and 17 removes every
    // assignment; commands 11 and 12 then select all files and none.
    Click(18);
    EXPECT_EQ(Selected().size(), 10);
    Click(19);
    EXPECT_TRUE(Selected().isEmpty());
    Click(17); // 清空
    EXPECT_FALSE(State().SlotFiles.AnyAssigned());
    Click(11);
    EXPECT_EQ(pm->SelectedFiles().size(), 3);
    Click(12);
    EXPECT_TRUE(pm->SelectedFiles().isEmpty());
}

TEST_F(ProgramManagerTest, SavingModesAsksBeforeReplacingFiles) {
    Open();
    SelectRows({0});
    // While offline, saving modes (9) is refused before the row selection is looked at.
    Click(9);
    EXPECT_EQ(messages.Texts(), QStringList{Cmds::kSaveOffline});
    pm->close();
    messages.Clear();

    GoOnline();
    Open();
    // Online but freshly reopened, no row is selected, so the command names that instead.
    Click(9);
    EXPECT_EQ(messages.Texts(), QStringList{Cmds::kNoModeChosen});
    messages.Clear();

    // Files of modes 1 ... 4 exist. No for the first asks again for the next;
    // Yes there replaces it and every later one without asking.
    const QByteArray old("old");
    for (int m = 1; m <= 4; ++m) WriteBytes(InFolder(QString("模式%1.sp").arg(m)), old);
    messages.QueueAnswer(MessageAnswer::No);
    messages.QueueAnswer(MessageAnswer::Yes);
    SelectRows({0, 1, 2, 3});
    Click(9);
    EXPECT_EQ(messages.Texts(),
              (QStringList{Cmds::OverwriteQuestion("模式1"), Cmds::OverwriteQuestion("模式2")}));
    // Mode 1's file kept its bytes after No, while modes 2 to 4 were written at full mode-file
    // size after the single Yes. The list then shows the four files.
    EXPECT_EQ(Bytes(InFolder("模式1.sp")), old);
    for (int m = 2; m <= 4; ++m)
        EXPECT_EQ(QFileInfo(InFolder(QString("模式%1.sp").arg(m))).size(), kModeFileSize) << m;
    EXPECT_EQ(pm->List4()->count(), 4);
}

// The mend for names that cannot be file names: empty, a separator, blanks.
TEST_F(ProgramManagerTest, ModesWithoutAUsableNameAreSavedUnderTheirRow) {
    device.SetName(0, "");
    device.SetName(1, "a/b");
    device.SetName(2, "   ");
    device.SetName(3, "Party");
    GoOnline();
    Open();
    SelectRows({0, 1, 2, 3});
    Click(9);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('\n').toStdString();
    // Rows 0 to 2 fall back to their row names 模式1 to 模式3, "Party" keeps its own, and the list
    // comes back in name order. No file is named just ".sp".
    EXPECT_EQ(State().LibraryFiles.BaseNames, (QStringList{"Party", "模式1", "模式2", "模式3"}));
    EXPECT_FALSE(QFileInfo::exists(InFolder(".sp")));
}

TEST_F(ProgramManagerTest, BatchUploadsAssignedFilesAndNamesTheRowsLeftOut) {
    Open();
    // A batch while offline is refused and leaves no row selected.
    Click(8);
    EXPECT_EQ(messages.Texts(), QStringList{Cmds::kBatchOffline});
    EXPECT_TRUE(Selected().isEmpty());
    pm->close();
    messages.Clear();

    GoOnline();
    const int addr = PlainAddr(Model());
    ASSERT_GE(addr, 0);
    const int32_t old = Model().ParamStore()[0][addr].Value;
    // Moves the plain value by one (to 1 when it was 0), so "loud" differs from what the speaker
    // holds and its upload can be seen in mode 5.
    model_setup::PokeStore(Model(), 0, addr, ParamField::Value, old == 0 ? 1 : old - 1);
    SaveStoreAs("loud");
    SaveStoreAs("gone");
    Open();
    device.SetName(4, "Rock");
    // Mode 7 has no assignment, and its stored contents must come through the batch unchanged.
    const SpeakerMode untouched = device.Stored(6);
    State().SlotFiles.SetFile(4, "loud");
    State().SlotFiles.SetFile(2, "gone");
    // Deleting gone.sp after assigning it makes row 2's upload fail, so the final report names 模式3
    // and the file and is shown as a warning.
    ASSERT_TRUE(QFile::remove(InFolder("gone.sp")));
    Click(8);

    ASSERT_EQ(messages.Texts().size(), 1);
    const QString final = messages.Texts()[0];
    EXPECT_TRUE(final.startsWith(BatchPlan::kDoneText + "\n")) << final.toStdString();
    EXPECT_TRUE(final.contains("模式3：")) << final.toStdString();
    EXPECT_TRUE(final.contains("gone.sp")) << final.toStdString();
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Warning);
    // Names read, rows rebuilt without assignments or selection.
    EXPECT_EQ(Row(4), ProgramRows::DeviceRow(4, "Rock", ""));
    EXPECT_FALSE(State().SlotFiles.AnyAssigned());
    EXPECT_TRUE(Selected().isEmpty());
    EXPECT_EQ(device.Stored(6), untouched);
    // Mode 5 holds the file now.
    ASSERT_TRUE(Transfer().ReadModeToBuffer(4));
    EXPECT_EQ(Model().ModeBuffer()[0][addr].Value, old == 0 ? 1 : old - 1);
}

TEST_F(ProgramManagerTest, BatchWithNoFilesStillReadsNamesAndSyncs) {
    GoOnline();
    Open();
    device.SetName(0, "New");
    // Only the batch's own requests are recorded: it reads the names and the current block, and
    // with no assignment it writes no stored block.
    device.ClearRequests();
    Click(8);
    EXPECT_EQ(messages.Texts(), QStringList{BatchPlan::kDoneText});
    EXPECT_EQ(Row(0), ProgramRows::DeviceRow(0, "New", ""));
    EXPECT_EQ(pm->Text1()->text(), "New");
    QList<int> commands;
    for (const QByteArray &r : device.Requests()) commands << uint8_t(r[1]);
    EXPECT_TRUE(commands.contains(int(Command::ReadModeNames)));
    EXPECT_TRUE(commands.contains(int(Command::ReadCurrentBlock)));
    EXPECT_FALSE(commands.contains(int(Command::WriteStoredBlock)));
}

TEST_F(ProgramManagerTest, ABatchThatLosesTheSpeakerSaysWhatWasNotUploaded) {
    GoOnline();
    SaveStoreAs("a");
    Open();
    State().SlotFiles.SetFile(0, "missing");
    State().SlotFiles.SetFile(3, "a");
    State().SlotFiles.SetFile(5, "a");
    // With the simulated speaker ignoring the next 1000 requests, the batch breaks off at its
    // first real upload, row 3. Row 0, whose file is missing, and rows 3 and 5 are all reported as
    // not uploaded.
    device.Options().ignoreFirst = 1000;
    Click(8);
    ASSERT_EQ(messages.Texts().size(), 2);
    EXPECT_EQ(messages.Texts()[1],
              "批量上传在模式4中断。没有模式上传成功；未上传：模式1、模式4、模式6。");
    // Assignments stay for another try.
    EXPECT_EQ(State().SlotFiles.File(5), "a");
}

TEST_F(ProgramManagerTest, DeleteAsksAndKeepsAssignments) {
    for (const char *f : {"a", "b", "c"}) SaveStoreAs(f);
    Open();
    State().SlotFiles.SetFile(0, "b");
    SelectFiles({1, 2});
    // No leaves all three files. Yes deletes the selected "b" and "c", yet row 0's assignment of
    // "b" stays.
    messages.QueueAnswer(MessageAnswer::No);
    Click(13);
    EXPECT_EQ(messages.Texts(), QStringList{Cmds::kDeleteQuestion});
    EXPECT_EQ(pm->List4()->count(), 3);
    messages.QueueAnswer(MessageAnswer::Yes);
    Click(13);
    EXPECT_EQ(State().LibraryFiles.BaseNames, QStringList{"a"});
    EXPECT_FALSE(QFileInfo::exists(InFolder("b.sp")));
    EXPECT_EQ(pm->List4()->count(), 1);
    EXPECT_EQ(State().SlotFiles.File(0), "b");
    // Nothing selected: no question.
    messages.Clear();
    pm->List4()->clearSelection();
    Click(13);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(ProgramManagerTest, ReadAndWriteTheChosenMode) {
    GoOnline();
    Open();
    pm->Combo1()->setCurrentIndex(5);
    // A guest may not store.
    Click(2);
    EXPECT_EQ(messages.Texts(), QStringList{Cmds::kGuestRefusal});
    messages.Clear();
    // Setting the rights-mode value to 1 lifts the guest refusal. The write then sends exactly one
    // SaveToMode request and makes mode 5 current.
    model_setup::PokeStore(Model(), 0, Cmds::kRightsModeAddr, ParamField::Value, 1);
    device.ClearRequests();
    Click(2);
    EXPECT_EQ(messages.Texts(), QStringList{Cmds::kWritten});
    ASSERT_EQ(device.Requests().size(), 1);
    EXPECT_EQ(uint8_t(device.Requests()[0][1]), uint8_t(Command::SaveToMode));
    EXPECT_EQ(Transfer().CurrentMode, 5);
    EXPECT_FALSE(pm->ProgressBar()->isVisible());

    pm->Combo1()->setCurrentIndex(7);
    // Command 1 reads the chosen mode 7, which becomes the current mode.
    Click(1);
    EXPECT_EQ(Transfer().CurrentMode, 7);
}

// ---- the single-file commands ----

TEST_F(ProgramManagerTest, SaveFileAddsTheExtensionAndAsksBeforeReplacingWhatThatNames) {
    Open();
    const QString dir = objects->Environment().programDir;
    // The answer has no extension, so the command appends ".SP" and writes the encoded store
    // there.
    dialogs.QueueAnswer(dir + "/abc");
    Click(3);
    ASSERT_EQ(dialogs.Requests().size(), 1);
    EXPECT_EQ(dialogs.Requests()[0].kind, RecordingDialogService::Kind::SaveFile);
    EXPECT_EQ(dialogs.Requests()[0].title, "保存配置文件");
    EXPECT_EQ(dialogs.Requests()[0].filter, "音响配置文件 (*.SP)");
    EXPECT_EQ(dialogs.Requests()[0].directory, dir);
    EXPECT_EQ(messages.Texts(), QStringList{ModeFileCommands::kSavedText});
    EXPECT_EQ(Bytes(dir + "/abc.SP"), EncodeModeFile(Model().ParamStore()));
    messages.Clear();

    // "abc" again names abc.SP, which the dialog never asked about.
    WriteBytes(dir + "/abc.SP", "old");
    dialogs.QueueAnswer(dir + "/abc");
    // No keeps the old bytes; the question names the path with the extension added.
    messages.QueueAnswer(MessageAnswer::No);
    Click(3);
    EXPECT_EQ(messages.Texts(), QStringList{ModeFileCommands::ReplaceQuestion(dir + "/abc.SP")});
    EXPECT_EQ(Bytes(dir + "/abc.SP"), "old");

    // Typed with an extension of any case: as typed.
    dialogs.QueueAnswer(dir + "/x.Sp");
    Click(3);
    EXPECT_EQ(QFileInfo(dir + "/x.Sp").size(), kModeFileSize);
}

TEST_F(ProgramManagerTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    Open();
    const QString path = objects->Environment().programDir + "/keep.SP";
    WriteBytes(path, "old");
    dialogs.QueueAnswer(path);
    {
        // The cap is in force only within this block around the click. The save must then fail,
        // keep the old bytes and name the path with native separators.
        FileSizeCap cap(4096);
        Click(3);
    }
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].contains(QDir::toNativeSeparators(path)));
    EXPECT_NE(messages.Texts()[0], ModeFileCommands::kSavedText);
    EXPECT_EQ(Bytes(path), "old");
}

TEST_F(ProgramManagerTest, OpenFileNeedsTheSpeakerAndEndsSilentlyWithoutAFile) {
    Open();
    // Opening a file while offline is refused before any dialog is shown.
    Click(20);
    EXPECT_EQ(messages.Texts(), QStringList{ModeFileCommands::kOfflineText});
    EXPECT_TRUE(dialogs.Requests().isEmpty());
    messages.Clear();

    GoOnline();
    device.ClearRequests();
    // A cancelled dialog and a path to a file that does not exist both end with no message and no
    // request to the speaker.
    dialogs.QueueAnswer(""); // cancelled
    Click(20);
    dialogs.QueueAnswer(objects->Environment().programDir + "/none.sp");
    Click(20);
    EXPECT_EQ(dialogs.Requests().size(), 2);
    EXPECT_EQ(dialogs.Requests()[0].title, "浏览配置文件");
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_TRUE(device.Requests().isEmpty());

    // A file that is no mode file is refused by name; nothing is sent.
    const QString bad = objects->Environment().programDir + "/bad.sp";
    WriteBytes(bad, "short");
    // Encoding the mode buffer before the attempt lets the test show that the refused file left it
    // unchanged.
    const QByteArray buffer = EncodeModeFile(Model().ModeBuffer());
    dialogs.QueueAnswer(bad);
    Click(20);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].contains(QDir::toNativeSeparators(bad)));
    EXPECT_EQ(EncodeModeFile(Model().ModeBuffer()), buffer);
    EXPECT_TRUE(device.Requests().isEmpty());
}

// Save, change every parameter, open: the file goes through the speaker and
// comes back into the store field for field.
TEST_F(ProgramManagerTest, SaveAndOpenRoundTripThroughTheSpeaker) {
    GoOnline();
    // Every in-use item except 2574 and 2592 gets each field changed, and the moduli keep the
    // fields bounded; for example a Gain of 405 becomes (405 + 7) % 411 = 1.
    model_setup::EditTable(Model(), ParamTableId::Store, [](ParamTable &t) {
        for (int a = 0; a < kAddrCount; ++a)
            for (int s = 0; s < 2; ++s) {
                ParamItem &i = t[s][a];
                // The rights mode and the key lock are the speaker's own,
                // guarded by passwords: a mode write leaves them alone.
                if (!i.InUse || a == 2574 || a == 2592) continue;
                i.Value = i.Value == 0 ? 1 : i.Value - 1;
                i.Gain = (i.Gain + 7) % 411;
                i.Freq = (i.Freq + 5) % 363;
                i.Q = (i.Q + 3) % 101;
                i.SQ = (i.SQ + 2) % 101;
                i.QType = uint8_t((i.QType + 1) % 3);
                i.EQdisabled = a % 2 ? int16_t(-1) : int16_t(0);
            }
        // Shared parameters hold one value in both slots.
        for (int a = 0; a < kAddrCount; ++a)
            if (!t[0][a].PerBassMode || a >= 2048) t[1][a] = t[0][a];
    });
    Open();
    const QString path = objects->Environment().programDir + "/trip.sp";
    dialogs.QueueAnswer(path);
    Click(3);
    // A copy of the store as saved, kept to compare with after the file comes back.
    const auto saved = std::make_unique<ParamTable>(Model().ParamStore());
    // Changing address 17 after saving makes the later comparison prove that opening really
    // replaced the store.
    model_setup::EditTable(Model(), ParamTableId::Store, [](ParamTable &t) { t[0][17].Value = 3; });

    QStringList order;
    // The hooks record the order of events, so the test can check that the undo history is cleared
    // before the progress bar turns on.
    objects->Host().undoClear = [&] { order << "undo clear"; };
    objects->Host().programManagerProgress = [&](bool on) { order << (on ? "on" : "off"); };
    messages.Clear();
    dialogs.QueueAnswer(path);
    Click(20);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('\n').toStdString();
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.first(), "undo clear"); // before the write starts
    int mismatches = 0;
    // Stops after five mismatches to keep a failing run's output short.
    for (int a = 0; a < kAddrCount && mismatches < 5; ++a)
        for (int s = 0; s < kSlotCount; ++s)
            if (!(Model().ParamStore()[s][a] == (*saved)[s][a])) {
                ADD_FAILURE() << "addr " << a << " slot " << s;
                ++mismatches;
            }
}

// The window as a user sees it (online, with files, assignments, a
// selection and more files than it lists), rendered to TAV_RENDER_DIR when set.
TEST_F(ProgramManagerTest, Renders) {
    GoOnline();
    device.SetName(1, "KTV 包厢");
    device.SetName(2, "大厅左右前后");
    for (const char *f : {"Party", "会议室", "Rock"}) SaveStoreAs(f);
    Open();
    State().SlotFiles.SetFile(1, "Party");
    State().SlotFiles.SetFile(3, "会议室");
    // Clearing (17) drops the assignments of rows 1 and 3 again. The two selected files are then
    // assigned with rows 4 and 5 selected.
    Click(17);
    SelectFiles({0, 2});
    SelectRows({4, 5});
    Click(10);
    pm->show();
    // Every button whole and apart, the backup pair of the local box too.
    QList<const QWidget *> buttons;
    for (const QPushButton *b : pm->findChildren<QPushButton *>()) buttons << b;
    EXPECT_GE(ExpectWholeAndApart(pm, buttons), 17 + 4); // its commands, the rights panel's
    for (int command : {20, 3, 21, 22}) EXPECT_TRUE(pm->Button(command)->isVisible()) << command;
    RenderTo(pm, QStringLiteral("program-manager"));
    // A second render with the progress bar shown, as it is during a transfer.
    pm->ProgressBar()->show();
    RenderTo(pm, QStringLiteral("program-manager-busy"));
}
