/*
 * Builds the A/B part of the console's bottom bar: three buttons on the window's Picture4, a Space
 * shortcut on the plot, and the differences menu. It owns an AbCompare and mirrors its state
 * through the StateChanged callback into the switch's face and the A/B menu entry. The file
 * commands read mode files chosen through the dialog service into ParamTables, compare them with
 * ParamDiff::Between, and show the result in one reused frmDiff view. lastFolder_ carries the last
 * chosen folder from one file dialog to the next.
 */
#include "console/AbCompareBar.h"

#include "console/ConsoleServices.h"
#include "console/MainMenus.h"
#include "console/frmDiff.h"
#include "console/frmEQ.h"
#include "controls/MBtnFlag.h"
#include "controls/SkinIds.h"
#include "edit/AbCompare.h"
#include "library/ModeFile.h"
#include "library/ModeFileNames.h"
#include "model/DialogService.h"
#include "model/MessageService.h"
#include "model/ParamDiff.h"
#include "model/ParamModel.h"
#include "plot/CurvePlot.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>

AbCompareBar::AbCompareBar(frmEQ &window, ConsoleServices &services, UndoRedo &undo)
    : QObject(&window), w_(window), s_(services),
      ab_(std::make_unique<AbCompare>(services.model, undo, services.messages)),
      lastFolder_(services.libraryFolder) {
    using skin::AbIdle, skin::DiffUp, skin::StoreBUp;
    // Joins image indices into the comma list that SetPNGIndexStr takes: ids 7 and 8 give "7,8".
    const auto ids = [](std::initializer_list<int> list) {
        QStringList parts;
        for (int id : list) parts << QString::number(id);
        return parts.join(QLatin1Char(','));
    };
    storeB_ = Button(ids({StoreBUp, StoreBUp + 1}), MBtnFlag::Push, QStringLiteral("cmdStoreB"),
                     QStringLiteral("存为B"),
                     QStringLiteral("把当前参数存为 B，开始 A/B 比较（A 生效）"), kStoreBX);
    // The switch has three images, matching the values 0, 1 and 2 that ShowState sets.
    switch_ = Button(ids({AbIdle, AbIdle + 1, AbIdle + 2}), MBtnFlag::ClickOnly,
                     QStringLiteral("cmdAB"), QStringLiteral("A/B"),
                     QStringLiteral("在 A 与 B 之间切换（曲线图有焦点时按空格键）"), kAbX);
    diff_ = Button(ids({DiffUp, DiffUp + 1}), MBtnFlag::Push, QStringLiteral("cmdDiff"),
                   QStringLiteral("差异"), QStringLiteral("显示参数差异"), kDiffX);
    connect(storeB_, &MBtnFlag::Edited, this, &AbCompareBar::StoreB);
    connect(switch_, &MBtnFlag::Edited, this, &AbCompareBar::Switch);
    // Space switches only while the plot has the focus: elsewhere it
    // presses buttons and belongs to the focused control.
    auto *space = new QShortcut(QKeySequence(Qt::Key_Space), w_.Picture1(), nullptr, nullptr,
                                Qt::WidgetShortcut);
    connect(space, &QShortcut::activated, this, &AbCompareBar::Switch);

    // Parented to the window, so Qt deletes the menu with it.
    menu_ = new QMenu(kMenuCaption, &w_);
    menu_->setObjectName(QStringLiteral("mnuDiff"));
    menu_->setStyleSheet(MainMenus::StyleSheet());
    abAction_ = menu_->addAction(kAbCaption, this, &AbCompareBar::ShowAbDifferences);
    abAction_->setObjectName(QStringLiteral("cmdAbDiff"));
    menu_->addAction(kFileCaption, this, &AbCompareBar::CompareWithFile)
        ->setObjectName(QStringLiteral("cmdFileDiff"));
    menu_->addAction(kFilesCaption, this, &AbCompareBar::CompareFiles)
        ->setObjectName(QStringLiteral("cmdFilesDiff"));
    connect(diff_, &MBtnFlag::Edited, this, [this] {
        // Above the button: the bar is the window's bottom edge.
        const QSize size = menu_->sizeHint();
        // Moving the popup's top-left corner up by the menu's height puts the menu's bottom edge
        // at the button's top.
        menu_->popup(diff_->mapToGlobal(QPoint(0, -size.height())));
    });

    // Any change of the comparison, including one ended inside AbCompare, redraws the switch; the
    // direct call that follows sets the first face.
    ab_->StateChanged = [this] { ShowState(); };
    ShowState();
}

AbCompareBar::~AbCompareBar() {
    // ab_ is destroyed after this body, so its callback must no longer reach this object.
    ab_->StateChanged = nullptr;
}

MBtnFlag *AbCompareBar::Button(const QString &images, int action, const QString &name,
                               const QString &accessible, const QString &tip, int x) {
    // Each button is a child of Picture4, which owns it; all of them sit at the same height, y 2,
    // and differ only in x.
    auto *b = new MBtnFlag(s_.skins, w_.Picture4());
    b->SetActionType(action);
    b->SetPNGIndexStr(images);
    b->setObjectName(name);
    b->setAccessibleName(accessible);
    b->setToolTip(tip);
    b->move(x, 2);
    return b;
}

frmDiff *AbCompareBar::DiffWindow() const {
    return view_;
}

void AbCompareBar::ShowState() {
    const bool active = ab_->Active();
    const bool b = ab_->Live() == AbCompare::Side::B;
    // 0 while no comparison runs, 1 with A live, 2 with B live.
    switch_->SetValue(!active ? 0 : b ? 2 : 1);
    switch_->setEnabled(active);
    switch_->setAccessibleDescription(!active ? QStringLiteral("未比较")
                                      : b     ? QStringLiteral("B 生效")
                                              : QStringLiteral("A 生效"));
    abAction_->setEnabled(active);
}

void AbCompareBar::StoreB() {
    ab_->StoreB();
}

void AbCompareBar::Switch() {
    if (!ab_->Active()) return;
    // The write-back disables the window, which takes the focus away; Space
    // on the plot must keep working for the next switch.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    ab_->Switch();
    if (focus && focus->isEnabled() && focus->isVisible()) focus->setFocus(Qt::OtherFocusReason);
}

void AbCompareBar::OpenView(const std::vector<PageDifferences> &pages, const QString &nameA,
                            const QString &nameB) {
    // One view is reused. WA_DeleteOnClose deletes it on close, which nulls the QPointer view_, so
    // the next call builds a new one.
    if (!view_) {
        view_ = new frmDiff(&w_);
        view_->setAttribute(Qt::WA_DeleteOnClose);
    }
    view_->Show(pages, nameA, nameB);
    view_->show();
    view_->raise();
    view_->activateWindow();
}

void AbCompareBar::ShowAbDifferences() {
    if (!ab_->Active()) return;
    OpenView(ab_->Differences(), {}, {});
}

std::unique_ptr<ParamTable> AbCompareBar::ReadChosenFile(const QString &title, QString &name) {
    const QString path = s_.dialogs.OpenFile(title, ModeFileNames::DialogFilter(), lastFolder_);
    if (path.isEmpty()) return nullptr;
    const QFileInfo info(path);
    // The folder is remembered as soon as a file is chosen, even when reading it then fails.
    lastFolder_ = info.absolutePath();
    auto table = std::make_unique<ParamTable>();
    const ModeFileResult r = ReadModeFile(path, *table);
    if (!r.ok()) {
        s_.messages.Warning(r.message);
        return nullptr;
    }
    // name changes only for a file that was read.
    name = info.fileName();
    return table;
}

void AbCompareBar::CompareWithFile() {
    QString name;
    const auto file = ReadChosenFile(QStringLiteral("选择要比较的配置文件"), name);
    if (!file) return;
    // The console's current store is side A and the file is side B.
    OpenView(ParamDiff::Between(s_.model.ParamStore(), *file), kConsoleName, name);
}

void AbCompareBar::CompareFiles() {
    QString nameA, nameB;
    const auto a = ReadChosenFile(QStringLiteral("选择配置文件 A"), nameA);
    if (!a) return;
    // Cancelling or failing on file A ends the command before file B is asked for.
    const auto b = ReadChosenFile(QStringLiteral("选择配置文件 B"), nameB);
    if (!b) return;
    OpenView(ParamDiff::Between(*a, *b), nameA, nameB);
}
