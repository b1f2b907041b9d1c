#pragma once

#include "library/SlotAssignments.h"

#include <QList>
#include <QString>

#include <functional>

class DeviceLink;
class MessageService;
class ParamModel;
struct ProgramManagerState;

// The program manager's commands that move modes between the speaker and
// the library folder, without widgets: the window passes its selection in,
// lets these run, then redraws its lists from ProgramManagerState. Mode
// numbers count from 0 ("模式1" is mode 0).
//
// A failed exchange has been reported by the link (which also went offline);
// a command then stops and leaves lists and state as they were at that
// moment. File failures are reported with the path and reason, and the row is
// skipped, never silently.
class ProgramManagerCommands {
public:
    using RowSet = SlotAssignments::RowSet;

    static inline const QString kSaveOffline = QStringLiteral("需要联机才能执行该操作.");
    static inline const QString kNoModeChosen = QStringLiteral("请选择一个模式.");
    static inline const QString kNoFolder =
        QStringLiteral("模式库文件夹无法创建，不能保存模式文件。");
    static inline const QString kBatchOffline = QStringLiteral("未联机时，不可执行此操作！");
    static inline const QString kGuestRefusal = QStringLiteral("来宾用户没有保存权限!");
    static inline const QString kWritten = QStringLiteral("写入完成!");
    static inline const QString kDeleteQuestion =
        QStringLiteral("确认要删除所选的模式文件吗? 删除不可以恢复");
    static constexpr int kRightsModeAddr = 2592;

    ProgramManagerCommands(ProgramManagerState &state, ParamModel &model, DeviceLink &device,
                           MessageService &messages, QString libraryFolder);

    // "已存在同名称的模式: " + name + " ，要全部覆盖吗？"
    static QString OverwriteQuestion(const QString &name);

    // DeviceModeNames from the speaker; false after a failed exchange.
    bool ReadNames();
    // LibraryFiles from the folder; a folder that cannot be read leaves the
    // list empty with LibraryFiles.Error saying so, for the window to show.
    void RebuildFileList();

    // ">>": each selected device mode read from the speaker and saved as
    // library file DeviceModeNames[r] + ".sp" ("模式N" when that name is empty
    // or no usable file name). An existing file is replaced only after the
    // question, whose Yes holds for the rest of the run and whose No skips
    // that row only. Ends with the file list rebuilt; stops at once, without
    // the rebuild, when a read fails; refused when there is no library
    // folder. True when the list was rebuilt.
    bool SaveModesToFiles(const RowSet &selected);

    // "批量上传到设备中" after the window selected every row: every assigned
    // file read and written into its mode, the names read, SlotFiles emptied,
    // the current mode read back, "已完成操作! " (with the rows skipped and
    // why). A write the speaker did not take stops the run, saying which rows
    // were uploaded and which not. True when the run went to its end.
    bool UploadBatch();

    // "读取": online, mode becomes CurrentMode and is read into ParamStore.
    void ReadChosenMode(int mode);

    // "写入": refused for a guest; online, the speaker stores its current
    // settings as mode, which becomes CurrentMode. busy(true) before the
    // exchange, busy(false) after it in every case (the window disables
    // itself and shows its progress bar).
    void WriteChosenMode(int mode, const std::function<void(bool)> &busy);

    // "删除": with files selected, asks; Yes deletes them (failures named)
    // and rebuilds the list (true). SlotFiles is left as it is.
    bool DeleteFiles(const QList<int> &selectedFiles);

private:
    ProgramManagerState &state_;
    ParamModel &model_;
    DeviceLink &device_;
    MessageService &messages_;
    QString folder_;
};
