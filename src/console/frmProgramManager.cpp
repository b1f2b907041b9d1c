/*
 * Builds and drives the program manager window. The constructor creates the three command objects
 * over the shared ProgramManagerState and lays out the widgets. Open then reads the mode names
 * (when online), fills the combo, headers, file list and device rows, and registers the progress
 * hook with the host. Each button handler passes the current selection into a command object,
 * usually inside Run, and redraws the lists from the state afterwards. busy_, transferBlocked_ and
 * wholeSpeaker_ together decide whether the InputBlocker holds input off and whether the progress
 * bar shows. closed_ lets a close during a running command put deletion off until Run returns.
 */
#include "console/frmProgramManager.h"

#include "console/ColumnListDelegate.h"
#include "console/ConsoleObjects.h"
#include "console/OfflineWork.h"
#include "console/RightsPanel.h"
#include "controls/C_ProgressBar.h"
#include "controls/WindowIcon.h"
#include "library/ModeFileCommands.h"
#include "library/ModeFileNames.h"
#include "library/ProgramManagerCommands.h"
#include "library/ProgramManagerState.h"
#include "library/ProgramRows.h"
#include "library/SpeakerBackupCommands.h"
#include "link/DeviceLink.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Horizontal padding in pixels, added to each measured column width and used as the minimum width
// of the spacer column in the device group.
constexpr int kCellPad = 14;

// A header list takes no selection, is disabled and unfocusable, and has no vertical scroll bar,
// so it acts as a fixed caption row above its data list. A data list uses MultiSelection, so each
// click toggles one row without clearing the others.
QListWidget *MakeList(QWidget *parent, const char *name, bool header) {
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(header ? QAbstractItemView::NoSelection
                                  : QAbstractItemView::MultiSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    if (header) {
        list->setEnabled(false);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setFocusPolicy(Qt::NoFocus);
    }
    return list;
}

// Rows are given their height, so that a list can be made exactly as high
// as the rows it shows.
int RowHeight(const QListWidget *list) {
    // Font height plus 4 pixels: a 16-pixel font gives 20-pixel rows.
    return list->fontMetrics().height() + 4;
}

int ListHeight(const QListWidget *list, int rows) {
    // Example: 10 rows of 20 pixels inside a 1-pixel frame give 10 * 20 + 2 * 1 = 202 pixels, so
    // no partial row and no empty space shows.
    return rows * RowHeight(list) + 2 * list->frameWidth();
}

void SetRow(QListWidgetItem *item, const QString &text, const QStringList &columns) {
    // The item must already belong to a list, since the height is read from its list widget. A
    // width of 0 leaves the width to the list. The column texts stored under kColumnsRole are what
    // ColumnListDelegate draws at its stops.
    item->setSizeHint(QSize(0, RowHeight(item->listWidget())));
    item->setText(text);
    item->setData(ColumnListDelegate::kColumnsRole, columns);
}

} // namespace

frmProgramManager::frmProgramManager(ConsoleObjects &objects, QWidget *parent)
    : QWidget(parent, Qt::Window), objects_(objects), state_(objects.ProgramManager()),
      blocker_({}) {
    setObjectName(QStringLiteral("frmProgramManager"));
    setWindowTitle(kCaption);
    ConsoleServices &s = objects_.Services();
    commands_ = std::make_unique<ProgramManagerCommands>(state_, s.model, s.device, s.messages,
                                                         s.libraryFolder);
    files_ = std::make_unique<ModeFileCommands>(s.model, s.device, s.messages, s.dialogs,
                                                objects_.Host(), objects_.Environment().programDir);
    backups_ = std::make_unique<SpeakerBackupCommands>(
        state_, s.model, s.device, s.messages, s.dialogs, objects_.Environment().programDir,
        QStringLiteral("tavimora %1").arg(QCoreApplication::applicationVersion()).trimmed());
    // The maximum is set before the value, so the value is not checked against the maximum of an
    // earlier run.
    backups_->SetProgress([this](int done, int total) {
        progress_->SetMaxValue(int16_t(total));
        progress_->SetValue(int16_t(done));
    });
    BuildLayout();
}

// If the window is deleted without passing through closeEvent (for example together with its
// parent), the open flag and the host's progress hook are still cleared, so nothing calls into the
// deleted window.
frmProgramManager::~frmProgramManager() {
    if (!closed_) {
        state_.ProgramManagerOpen = false;
        objects_.Host().programManagerProgress = nullptr;
    }
}

// The object name "Command<n>" is what Button(n) searches for. autoDefault is off so that Enter in
// a field clicks nothing. Every button made here is kept in buttons_.
QPushButton *frmProgramManager::MakeButton(int number, const QString &caption,
                                           void (frmProgramManager::*handler)()) {
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QStringLiteral("Command%1").arg(number));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, handler);
    buttons_ << b;
    return b;
}

// Linear search by object name; returns nullptr for a number that has no button.
QPushButton *frmProgramManager::Button(int number) const {
    const QString name = QStringLiteral("Command%1").arg(number);
    for (QPushButton *b : buttons_)
        if (b->objectName() == name) return b;
    return nullptr;
}

void frmProgramManager::BuildLayout() {
    using W = frmProgramManager;
    // "更新设备模式："
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMaxLength(ProgramRows::kNameBytes);
    // It shows the speaker's name of the chosen mode; nothing renames a mode.
    text1_->setReadOnly(true);
    auto *device = new QGroupBox(QStringLiteral("更新设备模式："), this);
    auto *deviceGrid = new QGridLayout(device);
    deviceGrid->addWidget(new QLabel(QStringLiteral("模式号选择："), device), 0, 0);
    deviceGrid->addWidget(combo1_, 1, 0);
    deviceGrid->addWidget(new QLabel(QStringLiteral("模式名称："), device), 0, 1);
    deviceGrid->addWidget(text1_, 1, 1);
    // Wide enough for six CJK characters plus padding on both sides.
    text1_->setMinimumWidth(
        text1_->fontMetrics().horizontalAdvance(QStringLiteral("模式模式模式")) + kCellPad * 2);
    deviceGrid->addWidget(MakeButton(1, kReadCaption, &W::Command1_Click), 0, 3);
    deviceGrid->addWidget(MakeButton(2, kWriteCaption, &W::Command2_Click), 1, 3);
    // Column 2 is an empty spacer that stretches, pushing the buttons in column 3 to the right
    // edge while staying at least kCellPad wide.
    deviceGrid->setColumnStretch(2, 1);
    deviceGrid->setColumnMinimumWidth(2, kCellPad);

    // "本地电脑："
    auto *local = new QGroupBox(QStringLiteral("本地电脑："), this);
    auto *localBox = new QVBoxLayout(local);
    localBox->addWidget(MakeButton(20, QStringLiteral("打开文件"), &W::Command20_Click));
    localBox->addWidget(MakeButton(3, QStringLiteral("保存文件"), &W::Command3_Click));
    localBox->addWidget(MakeButton(21, QStringLiteral("整机备份"), &W::Command21_Click));
    localBox->addWidget(MakeButton(22, QStringLiteral("整机恢复"), &W::Command22_Click));

    // "批量导入导出："
    list2_ = MakeList(this, "List2", true);
    list1_ = MakeList(this, "List1", false);
    list3_ = MakeList(this, "List3", true);
    list4_ = MakeList(this, "List4", false);
    // Device lists get two column stops (after the number, then after number plus name) and file
    // lists get one. Each header shares its data list's stops, so the captions line up with the
    // columns below.
    const QFontMetrics fm = list1_->fontMetrics();
    const int numberColumn = fm.horizontalAdvance(QStringLiteral("模式 10")) + kCellPad;
    const int nameColumn = fm.horizontalAdvance(QStringLiteral("模式模式模式")) + kCellPad;
    const int fileNumberColumn = fm.horizontalAdvance(QStringLiteral("文件100")) + kCellPad;
    for (QListWidget *l : {list1_, list2_})
        l->setItemDelegate(new ColumnListDelegate({numberColumn, numberColumn + nameColumn}, l));
    for (QListWidget *l : {list3_, list4_})
        l->setItemDelegate(new ColumnListDelegate({fileNumberColumn}, l));
    // Each header list holds a single empty item that Open fills, and is fixed to exactly one row
    // high.
    for (QListWidget *l : {list2_, list3_}) {
        l->addItem(QString());
        l->setFixedHeight(ListHeight(l, 1));
    }
    // list1_ always holds kDeviceRows items. They are created here and only rewritten later, so
    // item(r) stays valid for every row index. Without a scroll bar, its fixed height shows all
    // rows at once.
    for (int r = 0; r < kDeviceRows; ++r) list1_->addItem(QString());
    list1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list1_->setFixedHeight(ListHeight(list1_, kDeviceRows));
    list4_->setFixedHeight(ListHeight(list4_, kDeviceRows));
    list1_->setMinimumWidth(numberColumn + nameColumn +
                            fm.horizontalAdvance(QStringLiteral("模式模式模式")) + kCellPad);
    list4_->setMinimumWidth(fileNumberColumn +
                            fm.horizontalAdvance(QStringLiteral("模式模式模式模式")) + kCellPad);

    // Hidden until ShowFiles has a folder error or a truncation note to show.
    filesNote_ = new QLabel(this);
    filesNote_->setObjectName(QStringLiteral("FilesNote"));
    filesNote_->setWordWrap(true);
    filesNote_->hide();

    auto *batch = new QGroupBox(QStringLiteral("批量导入导出："), this);
    auto *grid = new QGridLayout(batch);
    grid->addWidget(new QLabel(QStringLiteral("ROM预览区："), batch), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("本地电脑中的文件："), batch), 0, 2);
    auto *deviceLists = new QVBoxLayout;
    deviceLists->setSpacing(0);
    deviceLists->addWidget(list2_);
    deviceLists->addWidget(list1_);
    grid->addLayout(deviceLists, 1, 0);
    auto *fileLists = new QVBoxLayout;
    fileLists->setSpacing(0);
    fileLists->addWidget(list3_);
    fileLists->addWidget(list4_);
    grid->addLayout(fileLists, 1, 2);

    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(MakeButton(9, QStringLiteral(">>"), &W::Command9_Click));
    middle->addWidget(MakeButton(10, QStringLiteral("<<"), &W::Command10_Click));
    middle->addStretch();
    grid->addLayout(middle, 1, 1);

    auto *deviceButtons = new QHBoxLayout;
    deviceButtons->addWidget(MakeButton(18, QStringLiteral("全选"), &W::Command18_Click));
    deviceButtons->addWidget(MakeButton(19, QStringLiteral("全否"), &W::Command19_Click));
    deviceButtons->addWidget(MakeButton(14, QStringLiteral("上移"), &W::Command14_Click));
    deviceButtons->addWidget(MakeButton(15, QStringLiteral("下移"), &W::Command15_Click));
    deviceButtons->addWidget(MakeButton(16, QStringLiteral("移除"), &W::Command16_Click));
    deviceButtons->addWidget(MakeButton(17, QStringLiteral("清空"), &W::Command17_Click));
    grid->addLayout(deviceButtons, 2, 0);
    auto *fileButtons = new QHBoxLayout;
    fileButtons->addWidget(MakeButton(11, QStringLiteral("全选"), &W::Command11_Click));
    fileButtons->addWidget(MakeButton(12, QStringLiteral("全否"), &W::Command12_Click));
    fileButtons->addWidget(MakeButton(13, QStringLiteral("删除"), &W::Command13_Click));
    grid->addLayout(fileButtons, 2, 2);
    grid->addWidget(filesNote_, 3, 2);
    grid->addWidget(MakeButton(8, QStringLiteral("批量上传到设备中"), &W::Command8_Click), 3, 0,
                    Qt::AlignLeft);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(2, 2);

    progress_ = new C_ProgressBar(this);
    progress_->setObjectName(QStringLiteral("C_ProgressBar1"));
    QSizePolicy keep = progress_->sizePolicy();
    keep.setRetainSizeWhenHidden(true); // the window keeps its size when it shows
    progress_->setSizePolicy(keep);
    progress_->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(device, 1);
    top->addWidget(local);
    auto *root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(batch);
    rights_ = new RightsPanel(objects_.Services(), this);
    rights_->setObjectName(QStringLiteral("RightsPanel"));
    root->addWidget(rights_);
    root->addWidget(progress_);
    // With SetFixedSize the window takes its layout's size hint and cannot be resized by the user.
    root->setSizeConstraint(QLayout::SetFixedSize);

    // A change of mode updates Text1 at once. Open blocks this signal while filling the combo and
    // calls ShowChosenName itself.
    connect(combo1_, &QComboBox::currentIndexChanged, this, [this] { ShowChosenName(); });
}

// The name read goes through Run so the window's input is held off during it. Capturing by
// reference is fine because Run executes the lambda before returning.
void frmProgramManager::Open() {
    SetWindowIcon(*this, objects_.Services().skins);
    DeviceLink &device = objects_.Device();
    Run([&] {
        // Real names from the start, so that ">>" never saves under empty ones.
        if (device.Link().Online()) commands_->ReadNames();
    });
    // Blocks currentIndexChanged until Open returns, so clear, addItem and setCurrentIndex trigger
    // no partial redraws.
    const QSignalBlocker quiet(combo1_);
    combo1_->clear();
    for (int m = 0; m < kDeviceRows; ++m) combo1_->addItem(ModeFileNames::ModeCaption(m));
    // CurrentMode is clamped to a valid row. With ten rows, a mode of 12 selects the last entry
    // and a negative mode selects the first.
    combo1_->setCurrentIndex(std::clamp(int(device.Transfer().CurrentMode), 0, kDeviceRows - 1));
    ShowChosenName();
    SetRow(list2_->item(0), ProgramRows::DeviceHeader(), ProgramRows::DeviceHeaderColumns());
    SetRow(list3_->item(0), ProgramRows::FileHeader(), ProgramRows::FileHeaderColumns());
    commands_->RebuildFileList();
    ShowFiles();
    // Pending file assignments from an earlier opening are dropped before the device rows are
    // drawn.
    state_.SlotFiles.Clear();
    list1_->clearSelection();
    ShowDeviceRows();
    // NoUpdate moves the current row to the top without selecting it.
    list1_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    state_.ProgramManagerOpen = true;
    // Transfers started elsewhere call this hook to show or hide the bar. It is cleared again on
    // close or destruction.
    objects_.Host().programManagerProgress = [this](bool visible) { ShowProgress(visible); };
    // The options show the store; their clicks count from here on.
    rights_->WindowOpened();
}

// DeviceModeNames is indexed without a check, so row must lie in 0 .. kDeviceRows - 1.
void frmProgramManager::ShowDeviceRow(int row) {
    const QString &name = state_.DeviceModeNames[size_t(row)];
    const QString &file = state_.SlotFiles.File(row);
    SetRow(list1_->item(row), ProgramRows::DeviceRow(row, name, file),
           ProgramRows::DeviceColumns(row, name, file));
}

void frmProgramManager::ShowDeviceRows() {
    for (int r = 0; r < kDeviceRows; ++r) ShowDeviceRow(r);
}

// Rebuilding list4_ drops its selection. By default the note is the folder's error text; if the
// listing was cut, it is replaced by the count note, e.g. 250 files in total with 100 listed.
void frmProgramManager::ShowFiles() {
    const LibraryListing &files = state_.LibraryFiles;
    list4_->clear();
    for (qsizetype k = 0; k < files.BaseNames.size(); ++k) {
        auto *item = new QListWidgetItem(list4_);
        SetRow(item, ProgramRows::FileRow(int(k), files.BaseNames[k]),
               ProgramRows::FileColumns(int(k), files.BaseNames[k]));
    }
    if (list4_->count() > 0) list4_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    QString note = files.Error;
    if (files.Truncated())
        note = QStringLiteral("文件夹中共有 %1 个模式文件，这里只列出前 %2 个。")
                   .arg(files.Total)
                   .arg(files.BaseNames.size());
    filesNote_->setText(note);
    filesNote_->setVisible(!note.isEmpty());
}

// currentIndex is -1 for an empty combo, which shows an empty name.
void frmProgramManager::ShowChosenName() {
    const int m = combo1_->currentIndex();
    text1_->setText(m >= 0 ? state_.DeviceModeNames[size_t(m)] : QString());
}

// During a whole-speaker run the bar stays visible even when a single transfer reports false.
// Input stays blocked while either a command runs or a transfer holds it.
void frmProgramManager::ShowProgress(bool visible) {
    progress_->setVisible(visible || wholeSpeaker_);
    transferBlocked_ = visible;
    blocker_.SetBlocked(this, busy_ || transferBlocked_);
}

// One flag per device row, true where the row is selected.
SlotAssignments::RowSet frmProgramManager::SelectedRows() const {
    SlotAssignments::RowSet rows{};
    for (int r = 0; r < kDeviceRows; ++r) rows[size_t(r)] = list1_->item(r)->isSelected();
    return rows;
}

void frmProgramManager::SelectRows(const SlotAssignments::RowSet &rows) {
    for (int r = 0; r < kDeviceRows; ++r) list1_->item(r)->setSelected(rows[size_t(r)]);
}

// Indices are list positions, which match the positions in LibraryFiles.BaseNames because
// ShowFiles adds the rows in that order.
QList<int> frmProgramManager::SelectedFiles() const {
    QList<int> files;
    for (int k = 0; k < list4_->count(); ++k)
        if (list4_->item(k)->isSelected()) files << k;
    return files;
}

// A call made while a command runs (for example from inside its waits) returns without running.
// Afterwards the blocker lifts only if no transfer still holds it.
void frmProgramManager::Run(const std::function<void()> &command) {
    if (busy_) return;
    busy_ = true;
    blocker_.SetBlocked(this, true);
    command();
    busy_ = false;
    blocker_.SetBlocked(this, transferBlocked_);
    // Closed while the command ran (only the shutdown does that).
    if (closed_) deleteLater();
}

// While the program is shutting down (Link().Closing()), the close goes ahead even if a command or
// transfer is running.
void frmProgramManager::closeEvent(QCloseEvent *event) {
    if ((busy_ || transferBlocked_) && !objects_.Device().Link().Closing()) {
        // A command or transfer is inside an exchange, and the lock requests
        // of the close would land in it: the window stays, as a disabled one.
        event->ignore();
        return;
    }
    // Locks the passwords again while online (key lock first).
    if (state_.ProgramManagerOpen) rights_->WindowClosing();
    // Clearing the flags before deletion makes Closed() true, so the frame creates a new window on
    // the next menu choice.
    state_.ProgramManagerOpen = false;
    objects_.Host().programManagerProgress = nullptr;
    closed_ = true;
    event->accept();
    // If a command is still running, Run calls deleteLater once that command returns.
    if (!busy_) deleteLater();
}

// ---- commands ----

void frmProgramManager::Command1_Click() {
    // The combo index goes straight to the command, so -1 is passed on when the combo is empty.
    Run([this] { commands_->ReadChosenMode(combo1_->currentIndex()); });
}

void frmProgramManager::Command2_Click() {
    Run([this] {
        // The bar is shown directly while the write reports busy.
        commands_->WriteChosenMode(combo1_->currentIndex(),
                                   [this](bool busy) { progress_->setVisible(busy); });
    });
}

void frmProgramManager::Command3_Click() {
    // The settings are in a file now: no longer unsaved offline work.
    Run([this] {
        // MarkSaved is called only when SaveFile reports success; a cancelled or failed save
        // leaves the offline changes marked unsaved.
        if (files_->SaveFile()) objects_.Offline().Changes().MarkSaved();
    });
}

// command is captured by reference, which is valid because Run executes it synchronously. At the
// end, the bar's visibility falls back to whether an outside transfer still holds it.
void frmProgramManager::RunWholeSpeaker(const std::function<void()> &command) {
    Run([&] {
        // The first transfer shows the bar; the steps between transfers keep it.
        wholeSpeaker_ = true;
        // Resets the count so a new run does not start from the previous run's value.
        progress_->SetValue(0);
        command();
        wholeSpeaker_ = false;
        progress_->setVisible(transferBlocked_);
    });
}

void frmProgramManager::Command21_Click() {
    RunWholeSpeaker([this] { backups_->Backup(); });
}

void frmProgramManager::Command22_Click() {
    RunWholeSpeaker([this] {
        // The restore works on state_, so the device rows and Text1 are redrawn from it
        // afterwards.
        backups_->Restore();
        ShowDeviceRows();
        ShowChosenName();
    });
}

void frmProgramManager::Command20_Click() {
    Run([this] { files_->OpenFile(); });
}

// When online, every row is selected first by calling Command18_Click directly. On failure the
// rows are redrawn but the selection is kept; on success the selection is cleared.
void frmProgramManager::Command8_Click() {
    Run([this] {
        // Every row takes part, which the selection shows.
        if (objects_.Device().Link().Online()) Command18_Click();
        if (!commands_->UploadBatch()) {
            ShowDeviceRows();
            return;
        }
        list1_->clearSelection();
        ShowDeviceRows();
        ShowChosenName();
    });
}

void frmProgramManager::Command9_Click() {
    Run([this] {
        // The file list is rebuilt only when something was saved, since rebuilding also drops the
        // file selection.
        if (commands_->SaveModesToFiles(SelectedRows())) ShowFiles();
    });
}

void frmProgramManager::Command10_Click() {
    // No device exchange happens here, so Run is not used. AssignFiles returns the rows it
    // changed, and only those rows are redrawn.
    for (int r : state_.SlotFiles.AssignFiles(SelectedFiles(), state_.LibraryFiles.BaseNames,
                                              SelectedRows()))
        ShowDeviceRow(r);
}

void frmProgramManager::Command11_Click() {
    list4_->selectAll();
}

void frmProgramManager::Command12_Click() {
    list4_->clearSelection();
}

void frmProgramManager::Command13_Click() {
    Run([this] {
        // The list is rebuilt only after a successful delete, so a failed delete keeps the
        // selection.
        if (commands_->DeleteFiles(SelectedFiles())) ShowFiles();
    });
}

void frmProgramManager::Command14_Click() {
    // MoveUp returns the moved rows' new positions, or nothing when nothing moved. The selection
    // then follows the moved rows.
    if (const auto moved = state_.SlotFiles.MoveUp(SelectedRows())) {
        ShowDeviceRows();
        SelectRows(*moved);
    }
}

void frmProgramManager::Command15_Click() {
    if (const auto moved = state_.SlotFiles.MoveDown(SelectedRows())) {
        ShowDeviceRows();
        SelectRows(*moved);
    }
}

void frmProgramManager::Command16_Click() {
    // Drops the file assignments of the selected rows; no exchange with the device is made.
    state_.SlotFiles.Remove(SelectedRows());
    ShowDeviceRows();
}

void frmProgramManager::Command17_Click() {
    state_.SlotFiles.Clear();
    ShowDeviceRows();
}

void frmProgramManager::Command18_Click() {
    list1_->selectAll();
}

void frmProgramManager::Command19_Click() {
    list1_->clearSelection();
}
