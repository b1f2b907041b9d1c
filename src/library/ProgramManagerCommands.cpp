/*
 * Runs the program manager's transfers between the speaker, ModeBuffer, ParamStore and the library
 * folder, writing results into the shared ProgramManagerState for the window to redraw. Saving
 * reads each chosen mode into ModeBuffer and writes it out as a file. Batch upload reads each
 * planned file into ModeBuffer and writes it into its row's mode. Failures on single files are
 * gathered into one message rather than stopping the run, while a failed link exchange ends the
 * command at once.
 */
#include "library/ProgramManagerCommands.h"

#include "library/BatchPlan.h"
#include "library/LibraryListing.h"
#include "library/ModeFile.h"
#include "library/ModeFileNames.h"
#include "library/ProgramManagerState.h"
#include "link/DeviceLink.h"
#include "link/DeviceModeNames.h"
#include "model/MessageService.h"
#include "model/ParamModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QString Lines(const QString &head, const QStringList &lines) {
    // Puts the title line first, then one line per item.
    return head + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

} // namespace

ProgramManagerCommands::ProgramManagerCommands(ProgramManagerState &state, ParamModel &model,
                                               DeviceLink &device, MessageService &messages,
                                               QString libraryFolder)
    : state_(state), model_(model), device_(device), messages_(messages),
      folder_(std::move(libraryFolder)) {}

QString ProgramManagerCommands::OverwriteQuestion(const QString &name) {
    return QStringLiteral("已存在同名称的模式: ") + name + QStringLiteral(" ，要全部覆盖吗？");
}

bool ProgramManagerCommands::ReadNames() {
    const auto names = ReadDeviceModeNames(device_, messages_);
    // The names are replaced only when the read succeeded, so a failure keeps the previous list.
    if (names) state_.DeviceModeNames = *names;
    return names.has_value();
}

void ProgramManagerCommands::RebuildFileList() {
    state_.LibraryFiles = LibraryListing::Read(folder_);
}

bool ProgramManagerCommands::SaveModesToFiles(const RowSet &selected) {
    if (!device_.Link().Online()) {
        messages_.Warning(kSaveOffline);
        return false;
    }
    if (std::none_of(selected.begin(), selected.end(), [](bool b) { return b; })) {
        messages_.Warning(kNoModeChosen);
        return false;
    }
    // Without the folder the paths would fall into the current directory.
    if (folder_.isEmpty()) {
        messages_.Warning(kNoFolder);
        return false;
    }
    // Becomes true on the first Yes, after which later existing files are replaced without asking;
    // a No skips only that row.
    bool overwriteAll = false;
    QStringList failures;
    for (int r = 0; r < SlotAssignments::kRows; ++r) {
        if (!selected[size_t(r)]) continue;
        // A failed read ends the command without rebuilding the list and without reporting the
        // file failures gathered so far.
        if (!device_.Transfer().ReadModeToBuffer(r)) return false;
        const QString base = ModeFileNames::BaseNameForMode(state_.DeviceModeNames[size_t(r)], r);
        const QString path = LibraryListing::PathOf(folder_, base);
        if (QFileInfo::exists(path) && !overwriteAll) {
            if (!messages_.Ask(OverwriteQuestion(base))) continue;
            overwriteAll = true;
        }
        const ModeFileResult written = WriteModeFile(path, model_.ModeBuffer());
        if (!written.ok())
            failures << QStringLiteral("%1：%2").arg(ModeFileNames::ModeCaption(r),
                                                     written.message);
    }
    RebuildFileList();
    if (!failures.isEmpty())
        messages_.Warning(Lines(QStringLiteral("以下模式没有保存成文件："), failures));
    // Returns true even when some files failed; those are listed in the warning.
    return true;
}

bool ProgramManagerCommands::UploadBatch() {
    ConnectionManager &link = device_.Link();
    if (!link.Online()) {
        messages_.Warning(kBatchOffline);
        return false;
    }
    ModeTransfer &transfer = device_.Transfer();
    BatchPlan plan = BatchPlan::Make(state_.SlotFiles, folder_);
    for (const BatchPlan::Step &step : plan.Steps()) {
        const ModeFileResult read = ReadModeFile(step.Path, model_, ParamTableId::Buffer);
        if (!read.ok()) {
            // An unreadable or refused file skips only its own row; the plan keeps the reason for
            // the final message.
            plan.Skipped(step.Row, read.message);
            continue;
        }
        if (!transfer.WriteModeFromBuffer(step.Row)) {
            if (!link.Closing()) messages_.Warning(plan.StoppedMessage(step.Row));
            return false;
        }
        plan.Uploaded(step.Row);
    }
    if (!ReadNames()) {
        // The uploads are done; only the rows left out would go unannounced.
        if (plan.AnySkipped() && !link.Closing()) messages_.Warning(plan.SkippedText());
        return false;
    }
    // SlotFiles is kept when the name read fails, so the assignments remain for another run.
    state_.SlotFiles.Clear();
    if (link.Online())
        transfer.LoadModeFromDevice(transfer.CurrentMode, false, Command::ReadCurrentBlock);
    if (!link.Closing()) messages_.Warning(plan.FinalMessage());
    return true;
}

void ProgramManagerCommands::ReadChosenMode(int mode) {
    if (!device_.Link().Online()) return;
    ModeTransfer &transfer = device_.Transfer();
    // CurrentMode is set before the load, even if the load then fails.
    transfer.CurrentMode = mode;
    transfer.LoadModeFromDevice(mode, false, Command::ReadCurrentBlock);
}

void ProgramManagerCommands::WriteChosenMode(int mode, const std::function<void(bool)> &busy) {
    // A zero value at the rights address in slot 0 of ParamStore marks a guest; the refusal comes
    // before busy is ever called.
    if (model_.ParamStore()[0][kRightsModeAddr].Value == 0) {
        messages_.Warning(kGuestRefusal);
        return;
    }
    if (device_.Link().Online()) {
        busy(true);
        if (device_.SendCommand(Command::SaveToMode, mode, 0)) {
            device_.Transfer().CurrentMode = mode;
            messages_.Warning(kWritten);
        }
    }
    // Reached on every non-guest path, including offline, where no busy(true) came before it.
    busy(false);
}

bool ProgramManagerCommands::DeleteFiles(const QList<int> &selectedFiles) {
    const LibraryListing &files = state_.LibraryFiles;
    if (files.FileNames.isEmpty() || selectedFiles.isEmpty()) return false;
    if (!messages_.Ask(kDeleteQuestion)) return false;
    QStringList failures;
    const QDir dir(folder_);
    for (int k : selectedFiles) {
        // Indices outside the current listing are ignored.
        if (k < 0 || k >= files.FileNames.size()) continue;
        QFile file(dir.filePath(files.FileNames[k]));
        if (!file.remove())
            failures << QStringLiteral("“%1”：%2")
                            .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
    }
    RebuildFileList();
    if (!failures.isEmpty())
        messages_.Warning(Lines(QStringLiteral("以下文件没有删除："), failures));
    return true;
}
