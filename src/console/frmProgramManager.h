#pragma once

#include "console/InputBlocker.h"
#include "library/SlotAssignments.h"

#include <QWidget>

#include <functional>
#include <memory>

class C_ProgressBar;
class ConsoleObjects;
class ModeFileCommands;
class ProgramManagerCommands;
class SpeakerBackupCommands;
struct ProgramManagerState;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class RightsPanel;

// The program manager, "程式管理": moves modes between the speaker and the
// mode library folder. A modeless window of the application frame, opened by
// its menu entry (the frame refuses it at mode 11) and deleted when closed.
//
// Groups: "更新设备模式：" (Combo1 mode 1 ... 10, Text1 its name, Command1
// "读取…", Command2 "写入…"); "批量导入导出：" (List1 the ten device rows
// under the header List2, List4 the library files under List3; ">>"
// Command9, "<<" Command10, "批量上传到设备中" Command8, "全选"/"全否"
// Command18/19 and Command11/12, "上移"/"下移" Command14/15, "移除" Command16,
// "清空" Command17, "删除" Command13); "本地电脑：" ("打开文件" Command20,
// "保存文件" Command3, "整机备份" Command21, "整机恢复" Command22); the rights
// and password panel; C_ProgressBar1, shown during transfers (for the whole
// of a backup or restore, its value counting the steps).
//
// The rules live without widgets in library/ (ProgramManagerCommands,
// ModeFileCommands, SpeakerBackupCommands, SlotAssignments, ProgramRows); this window passes its
// selection in and redraws its lists from ProgramManagerState afterwards.
// While a command runs the window takes no input and ignores a close
// (unless the program is shutting down); a transfer started elsewhere shows
// its progress bar and blocks it the same way.
class frmProgramManager : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("程式管理");
    static inline const QString kReadCaption =
        QStringLiteral("读取：从设备读取指定模式的所有数据  ");
    static inline const QString kWriteCaption =
        QStringLiteral("写入：将当前数据保存为设备的指定模式");
    static constexpr int kDeviceRows = SlotAssignments::kRows;

    frmProgramManager(ConsoleObjects &objects, QWidget *parent);
    ~frmProgramManager() override;

    // The opening steps: names read while online, Combo1 on CurrentMode,
    // headers, file list, SlotFiles emptied, device rows, ProgramManagerOpen.
    void Open();

    // Command handlers, by control.
    void Command1_Click();  // 读取
    void Command2_Click();  // 写入
    void Command3_Click();  // 保存文件
    void Command8_Click();  // 批量上传到设备中
    void Command9_Click();  // >>
    void Command10_Click(); // <<
    void Command11_Click(); // 全选 (files)
    void Command12_Click(); // 全否 (files)
    void Command13_Click(); // 删除
    void Command14_Click(); // 上移
    void Command15_Click(); // 下移
    void Command16_Click(); // 移除
    void Command17_Click(); // 清空
    void Command18_Click(); // 全选 (devices)
    void Command19_Click(); // 全否 (devices)
    void Command20_Click(); // 打开文件
    void Command21_Click(); // 整机备份
    void Command22_Click(); // 整机恢复

    QComboBox *Combo1() const { return combo1_; }
    QLineEdit *Text1() const { return text1_; }
    QListWidget *List1() const { return list1_; }
    QListWidget *List2() const { return list2_; }
    QListWidget *List3() const { return list3_; }
    QListWidget *List4() const { return list4_; }
    C_ProgressBar *ProgressBar() const { return progress_; }
    // The note under the file list: more files than the list shows, or a
    // folder that cannot be read.
    QLabel *FilesNote() const { return filesNote_; }
    RightsPanel *Rights() const { return rights_; }
    QPushButton *Button(int number) const;
    bool Busy() const { return busy_; }
    // Closed and about to be deleted.
    bool Closed() const { return closed_; }

    // Which device rows are selected, and selecting them.
    SlotAssignments::RowSet SelectedRows() const;
    void SelectRows(const SlotAssignments::RowSet &rows);
    QList<int> SelectedFiles() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildLayout();
    QPushButton *MakeButton(int number, const QString &caption,
                            void (frmProgramManager::*handler)());
    void ShowDeviceRows();
    void ShowDeviceRow(int row);
    void ShowFiles();
    void ShowChosenName();
    void ShowProgress(bool visible);
    // Runs a command with the window's input held off; a second command
    // while one runs (from inside its waits) is ignored.
    void Run(const std::function<void()> &command);
    // A backup or restore: the bar shown throughout, counting its steps.
    void RunWholeSpeaker(const std::function<void()> &command);

    ConsoleObjects &objects_;
    ProgramManagerState &state_;
    std::unique_ptr<ProgramManagerCommands> commands_;
    std::unique_ptr<ModeFileCommands> files_;
    std::unique_ptr<SpeakerBackupCommands> backups_;
    InputBlocker blocker_;
    bool busy_ = false;
    bool transferBlocked_ = false;
    bool wholeSpeaker_ = false; // a backup or restore keeps the bar shown
    bool closed_ = false;

    QComboBox *combo1_ = nullptr;
    QLineEdit *text1_ = nullptr;
    QListWidget *list1_ = nullptr;
    QListWidget *list2_ = nullptr;
    QListWidget *list3_ = nullptr;
    QListWidget *list4_ = nullptr;
    QLabel *filesNote_ = nullptr;
    C_ProgressBar *progress_ = nullptr;
    // The rights and password panel, shared with the rights window.
    RightsPanel *rights_ = nullptr;
    QList<QPushButton *> buttons_;
};
