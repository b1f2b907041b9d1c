#pragma once

#include "edit/OfflineChanges.h"
#include "library/ModeFileCommands.h"

#include <QString>
#include <QStringList>

class DeviceLink;
class DialogService;
class MessageService;
class ParamModel;
class TransferHost;

// The console's care for edits made while the link was down, so that none is
// lost without the user being asked:
//
// - OfflineChanges keeps the unsaved mark (the frame shows it in its title).
//   "保存文件" (SaveFile here and in the program manager) clears it, and so
//   does every read of the speaker's mode into the settings that succeeds
//   (start sync, "读取", an opened file: ModeTransfer::StoreReplaced).
// - Before a start sync would replace unsaved offline changes
//   (ModeTransfer::BeforeStartSync) it asks kSyncQuestion:
//   "保存到文件后同步" shows the save dialog, then the sync runs; a cancelled
//   dialog or a file that could not be written asks again. "以音箱为准" lets
//   the sync replace them. Closing the box keeps the settings: the link is
//   switched off (the indicator shows it), the mark stays, and switching the
//   link on again with the indicator asks again. Without offline changes
//   nothing is asked.
// - Before the program is left with unsaved offline changes (MayLeave) it
//   asks kLeaveQuestion: save then leave (a cancelled dialog asks again),
//   leave without saving, or stay; closing the box stays.
//
// Installs its hooks on the link's mode transfer and removes them when it
// goes. Everything handed in outlives this object.
class OfflineWork {
public:
    static inline const QString kSyncQuestion =
        QStringLiteral("离线时修改的设置尚未保存，与音箱同步将以音箱的设置替换它们。\n"
                       "关闭本提示则保留当前设置，并断开连接。");
    static inline const QString kSaveThenSync = QStringLiteral("保存到文件后同步");
    static inline const QString kSpeakerWins = QStringLiteral("以音箱为准");
    static inline const QString kLeaveQuestion =
        QStringLiteral("离线时修改的设置尚未保存，退出后将会丢失。");
    static inline const QString kSaveThenLeave = QStringLiteral("保存到文件后退出");
    static inline const QString kLeaveUnsaved = QStringLiteral("不保存退出");
    static inline const QString kStay = QStringLiteral("取消");

    // startDir: where the save dialog starts (the program's folder).
    OfflineWork(ParamModel &model, DeviceLink &device, MessageService &messages,
                DialogService &dialogs, TransferHost &host, const QString &startDir);
    ~OfflineWork();
    OfflineWork(const OfflineWork &) = delete;
    OfflineWork &operator=(const OfflineWork &) = delete;

    OfflineChanges &Changes() { return changes_; }
    bool Unsaved() const { return changes_.Unsaved(); }

    // "保存文件": the save dialog and the file; true and the mark cleared when
    // the file was written.
    bool SaveFile();

    // The question before a start sync (see above).
    void BeforeStartSync();

    // True when the program may be left (nothing unsaved, saved, or the user
    // leaves without saving).
    bool MayLeave();

private:
    DeviceLink &device_;
    MessageService &messages_;
    OfflineChanges changes_;
    ModeFileCommands files_;
};
