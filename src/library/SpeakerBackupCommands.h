#pragma once

#include "library/SpeakerBackup.h"

#include <QDateTime>
#include <QString>

#include <vector>

class DeviceLink;
class DialogService;
class MessageService;
class ParamModel;
struct ProgramManagerState;

// The program manager's "整机备份" and "整机恢复", without widgets, over
// SpeakerBackup (the folder format of the command-line tool's backup and
// restore).
//
// Backup: needs the speaker (else ProgramManagerCommands::kBatchOffline). The folder dialog chooses
// where backups are kept; the backup goes into a new folder there named by the local date and time
// (FolderName; "-2", "-3" ... when that exists). Built under a temporary name and renamed only when
// complete, so a backup that fails part-way leaves nothing that looks like a backup. Ends with one
// message: where it went, or that nothing was kept and why. A cancelled
// dialog ends silently.
//
// Restore: refused for a guest (RightsMode 0: kGuestRefusal) and offline
// (kBatchOffline), like "写入" and the batch upload. The folder dialog chooses a backup folder;
// after the question, modes 1 ... 10 (kModes, the modes the program manager manages; mode 11 stays
// as it is) are written and read back to compare. Then the speaker's names are read into
// ProgramManagerState and the current mode is read back into the console (as after a batch upload),
// and one message lists every mode's result. A folder that is not a backup of this kind of speaker
// is refused with the reason before anything is written.
//
// Failed exchanges have been reported by the link; nothing else is shown
// while the program is closing.
class SpeakerBackupCommands {
public:
    static inline const QString kBackupTitle = QStringLiteral("整机备份：选择存放备份的文件夹");
    static inline const QString kRestoreTitle = QStringLiteral("整机恢复：选择备份文件夹");
    static inline const QString kModeElevenKept =
        QStringLiteral("模式11: 程序管理不改动模式11, 未恢复");
    static constexpr int kModes = 10; // modes 0 ... 9 restored

    // Everything handed in outlives this object. startDir: where the folder
    // dialogs start; tool: program and version for the manifest.
    SpeakerBackupCommands(ProgramManagerState &state, ParamModel &model, DeviceLink &device,
                          MessageService &messages, DialogService &dialogs, QString startDir,
                          QString tool);

    // Steps done and steps in all, while a backup or restore runs.
    void SetProgress(SpeakerBackup::Progress progress) { progress_ = std::move(progress); }

    // The folder of the backup made, empty when none was kept.
    QString Backup();
    // True when every mode was written and confirmed.
    bool Restore();

    // "整机备份 20261213-021500".
    static QString FolderName(const QDateTime &local);
    static QString RestoreQuestion(const QString &dir);

private:
    ProgramManagerState &state_;
    ParamModel &model_;
    DeviceLink &device_;
    MessageService &messages_;
    DialogService &dialogs_;
    QString startDir_;
    QString tool_;
    SpeakerBackup::Progress progress_;
};
