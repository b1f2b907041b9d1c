/*
 * Runs the program manager's whole-speaker backup and restore commands. Each command checks the
 * link, and restore also checks the stored rights mode. It then asks for a folder through the
 * dialog service, drives a SpeakerBackup with the shared progress callback, and reports the
 * outcome. After a restore it rereads the mode names into the program manager state and the
 * current mode's settings before showing the per-mode lines.
 */
#include "library/SpeakerBackupCommands.h"

#include "library/ProgramManagerCommands.h"
#include "library/ProgramManagerState.h"
#include "link/DeviceLink.h"
#include "link/DeviceModeNames.h"
#include "model/DialogService.h"
#include "model/MessageService.h"
#include "model/ParamModel.h"

#include <QDir>
#include <QFileInfo>

#include <numeric>

SpeakerBackupCommands::SpeakerBackupCommands(ProgramManagerState &state, ParamModel &model,
                                             DeviceLink &device, MessageService &messages,
                                             DialogService &dialogs, QString startDir, QString tool)
    : state_(state), model_(model), device_(device), messages_(messages), dialogs_(dialogs),
      startDir_(std::move(startDir)), tool_(std::move(tool)) {}

QString SpeakerBackupCommands::FolderName(const QDateTime &local) {
    return QStringLiteral("整机备份 ") + local.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString SpeakerBackupCommands::RestoreQuestion(const QString &dir) {
    return QStringLiteral("要用备份“%1”覆盖音箱中的模式1至模式10吗？模式11不会改动。")
        .arg(QDir::toNativeSeparators(dir));
}

QString SpeakerBackupCommands::Backup() {
    ConnectionManager &link = device_.Link();
    if (!link.Online()) {
        messages_.Warning(ProgramManagerCommands::kBatchOffline);
        return {};
    }
    const QString parent = dialogs_.ChooseFolder(kBackupTitle, startDir_);
    if (parent.isEmpty()) return {};
    const QDateTime now = QDateTime::currentDateTime();
    const QString base = QDir(parent).filePath(FolderName(now));
    QString dir = base;
    // An existing name gets a suffix counting up from -2, so a second backup in the same second
    // goes to "...-2" and a third to "...-3".
    for (int n = 2; QFileInfo::exists(dir); ++n) dir = base + QStringLiteral("-%1").arg(n);

    SpeakerBackup backup(device_, model_, messages_);
    backup.SetProgress(progress_);
    const BackupOutcome outcome =
        backup.Backup(dir, {tool_, QString(), now.toUTC().toString(Qt::ISODate)});
    if (outcome.ok) {
        messages_.Information(outcome.message);
        return dir;
    }
    if (!link.Closing()) messages_.Warning(QStringLiteral("整机备份没有完成：") + outcome.message);
    return {};
}

bool SpeakerBackupCommands::Restore() {
    // A stored rights mode of 0 refuses the restore before anything else, even when offline.
    if (model_.ParamStore()[0][ProgramManagerCommands::kRightsModeAddr].Value == 0) {
        messages_.Warning(ProgramManagerCommands::kGuestRefusal);
        return false;
    }
    ConnectionManager &link = device_.Link();
    if (!link.Online()) {
        messages_.Warning(ProgramManagerCommands::kBatchOffline);
        return false;
    }
    const QString dir = dialogs_.ChooseFolder(kRestoreTitle, startDir_);
    if (dir.isEmpty() || !messages_.Ask(RestoreQuestion(dir), MessageIcon::Warning)) return false;

    // The modes are passed explicitly from 0 up to kModes - 1. A mode the manifest lacks therefore
    // still gets its own "not in the backup" line instead of being left out.
    std::vector<int> modes(kModes);
    std::iota(modes.begin(), modes.end(), 0);
    SpeakerBackup backup(device_, model_, messages_);
    backup.SetProgress(progress_);
    const RestoreOutcome outcome = backup.Restore(dir, modes);
    // An empty report list means the restore never started, for example because of a bad manifest
    // or another variant, so only that reason is shown.
    if (outcome.modes.empty()) {
        messages_.Warning(QStringLiteral("整机恢复没有进行：") + outcome.message);
        return false;
    }
    // What the speaker holds now, as after a batch upload.
    if (link.Online())
        if (const auto names = ReadDeviceModeNames(device_, messages_))
            state_.DeviceModeNames = *names;
    ModeTransfer &transfer = device_.Transfer();
    // Each reread needs the link still online. A link that is closing ends the command with no
    // summary.
    if (link.Online())
        transfer.LoadModeFromDevice(transfer.CurrentMode, false, Command::ReadCurrentBlock);
    if (link.Closing()) return false;
    QStringList lines{outcome.message};
    for (const ModeRestoreReport &m : outcome.modes) lines << m.text;
    lines << kModeElevenKept;
    const QString text = lines.join(QLatin1Char('\n'));
    if (outcome.ok)
        messages_.Information(text);
    else
        messages_.Warning(text);
    return outcome.ok;
}
