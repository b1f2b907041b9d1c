#pragma once

#include <QString>

class DeviceLink;
class DialogService;
class MessageService;
class ParamModel;
class TransferHost;

// The two single-file commands of the program manager.
//
// "保存文件" (SaveFile) works with or without the speaker: the save dialog
// ("保存配置文件", the one filter "音响配置文件 (*.SP)", starting in the
// program's folder); a path without the ".sp" extension in any case gets
// ".SP" appended, and when that makes it name an existing file the user is
// asked before it is replaced (the dialog only asked about the name as
// typed); the whole ParamStore, all three slots, is written; then
// "已写入文件！". A file that cannot be written is reported with its path and
// reason, and any old file stays as it was.
//
// "打开文件" (OpenFile) needs the speaker, because the file reaches the console
// by way of it: offline it says "设备未联机！无法进行该操作。" before any
// dialog. Then the open dialog ("浏览配置文件"); a cancelled dialog or a path
// where nothing exists ends silently. The file is read into ModeBuffer (a
// refused file is reported and changes nothing), the undo history is emptied,
// ModeBuffer is written into the speaker as the current mode, and only when
// that write succeeded the mode is read back into ParamStore, which refreshes
// the console. A failed exchange has been reported by the link already.
class ModeFileCommands {
public:
    static inline const QString kSavedText = QStringLiteral("已写入文件！");
    static inline const QString kOfflineText = QStringLiteral("设备未联机！无法进行该操作。");

    // startDir: where both dialogs start (the program's folder).
    ModeFileCommands(ParamModel &model, DeviceLink &device, MessageService &messages,
                     DialogService &dialogs, TransferHost &host, QString startDir);

    // True when a file was written.
    bool SaveFile();
    // True when the file reached the speaker and was read back.
    bool OpenFile();

    static QString ReplaceQuestion(const QString &path);

private:
    ParamModel &model_;
    DeviceLink &device_;
    MessageService &messages_;
    DialogService &dialogs_;
    TransferHost &host_;
    QString startDir_;
};
