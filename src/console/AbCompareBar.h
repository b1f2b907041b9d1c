#pragma once

#include "model/ParamItem.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class AbCompare;
class MBtnFlag;
class QAction;
class QMenu;
struct ConsoleServices;
struct PageDifferences;
class UndoRedo;
class frmDiff;
class frmEQ;

// The console window's A/B comparison and differences view, in the bottom
// bar right of "专业设置":
//
//   "存为B"  (cmdStoreB)  the current settings become B, A stays live
//                          (edit/AbCompare.h: AbCompare::StoreB)
//   "A/B"    (cmdAB)      switches the live side, also Space while the plot
//                          has the focus; the button is its own indicator:
//                          A or B lit, "A/B" on a disabled face while no
//                          comparison runs. Only the differing addresses are
//                          written and sent (the undo write-back, window
//                          disabled meanwhile); the undo history stays.
//   "差异"   (cmdDiff)    the differences menu (also a submenu "参数差异"
//                          of the plot's context menu):
//        "A 与 B 的差异"         A against B (only while a comparison runs)
//        "与配置文件比较..."     the console's settings against a mode file
//        "比较两个配置文件..."   one mode file against another
//      each opening the differences view (frmDiff).
//
// A bass-mode switch, a read from the speaker or an opened file ends the
// comparison with AbCompare's one-line notice; the indicator follows.
// Files are chosen through the dialog service; a file that cannot be read
// is a warning through the message service and shows nothing.
//
// Created by the window after its edit handlers; the window, the services
// and the undo history outlive it.
class AbCompareBar : public QObject {
    Q_OBJECT
public:
    static inline const QString kMenuCaption = QStringLiteral("参数差异");
    static inline const QString kAbCaption = QStringLiteral("A 与 B 的差异");
    static inline const QString kFileCaption = QStringLiteral("与配置文件比较...");
    static inline const QString kFilesCaption = QStringLiteral("比较两个配置文件...");
    // The console's side when compared with a file.
    static inline const QString kConsoleName = QStringLiteral("调音台");
    // Places in the bottom bar (Picture4).
    static constexpr int kStoreBX = 482, kAbX = 536, kDiffX = 596;

    AbCompareBar(frmEQ &window, ConsoleServices &services, UndoRedo &undo);
    ~AbCompareBar() override;

    AbCompare &Compare() { return *ab_; }
    MBtnFlag *cmdStoreB() const { return storeB_; }
    MBtnFlag *cmdAB() const { return switch_; }
    MBtnFlag *cmdDiff() const { return diff_; }
    QMenu *DiffMenu() const { return menu_; }
    QAction *AbDiffAction() const { return abAction_; }
    // The differences view while it is open, else null.
    frmDiff *DiffWindow() const;

    // The commands, also reachable without the buttons.
    void StoreB();
    void Switch();
    void ShowAbDifferences();
    void CompareWithFile();
    void CompareFiles();

private:
    MBtnFlag *Button(const QString &images, int action, const QString &name,
                     const QString &accessible, const QString &tip, int x);
    // The switch's image and state, and the menu entry, from the comparison.
    void ShowState();
    void OpenView(const std::vector<PageDifferences> &pages, const QString &nameA,
                  const QString &nameB);
    // A mode file chosen through the dialog service and read, its file name
    // in name; null when cancelled or unreadable (with a warning).
    std::unique_ptr<ParamTable> ReadChosenFile(const QString &title, QString &name);

    frmEQ &w_;
    ConsoleServices &s_;
    std::unique_ptr<AbCompare> ab_;
    MBtnFlag *storeB_ = nullptr;
    MBtnFlag *switch_ = nullptr;
    MBtnFlag *diff_ = nullptr;
    QMenu *menu_ = nullptr;
    QAction *abAction_ = nullptr;
    QPointer<frmDiff> view_;
    QString lastFolder_;
};
