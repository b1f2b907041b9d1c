/*
 * Builds the rights and password panel and forwards its clicks to RightsPanelLogic, which holds
 * the rules. The constructor lays out the two verify groups and the change group. It stores every
 * password box, button and radio button in arrays indexed by their control numbers. Each handler
 * reads its boxes and calls the logic, then redraws through ShowState and moves the focus the
 * logic names. ShowOptions copies the logic's option indexes onto the radio buttons and ShowState
 * copies its enabled flags. Both run at construction and again when the holding window opens;
 * ShowState also runs on closing.
 */
#include "console/RightsPanel.h"

#include "console/ConsoleServices.h"
#include "console/PasswordLineEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The box lengths come from PasswordChecks, so each box accepts exactly as many digits as the
// checks expect.
constexpr int kKeyLockDigits = PasswordChecks::DigitCount(PasswordKind::KeyLock);
constexpr int kAdminDigits = PasswordChecks::DigitCount(PasswordKind::Admin);

// The boxes of a change column: old, new, confirmation.
struct ChangeBoxes {
    // command is the slot in command_ of the column's "修改" button.
    int old, fresh, confirm, command;
};
// The admin column uses Text2 ... Text4 and Command6, and the key lock column uses Text5 ... Text7
// and Command7. These numbers index text_ and command_ throughout the file.
constexpr ChangeBoxes kAdminChange{2, 3, 4, 6};
constexpr ChangeBoxes kKeyLockChange{5, 6, 7, 7};

// Any kind other than Admin gets the key lock column.
constexpr const ChangeBoxes &ChangeOf(PasswordKind kind) {
    return kind == PasswordKind::Admin ? kAdminChange : kKeyLockChange;
}

} // namespace

RightsPanel::RightsPanel(ConsoleServices &services, QWidget *parent)
    : QWidget(parent), logic_(services.model, services.device, services.messages) {
    setObjectName(QStringLiteral("RightsPanel"));
    auto *top = new QHBoxLayout;
    // The key lock group gets Text8, Command4 and Option1, and the admin group below gets Text9,
    // Command5 and Option2.
    top->addWidget(BuildVerifyGroup(QStringLiteral("自动键盘锁："), kKeyLockDigits, 8, 4,
                                    QStringLiteral("Option1"), option1_,
                                    {QStringLiteral("禁用"), QStringLiteral("启用")}));
    top->addWidget(BuildVerifyGroup(QStringLiteral("权限管理："), kAdminDigits, 9, 5,
                                    QStringLiteral("Option2"), option2_,
                                    {QStringLiteral("来宾"), QStringLiteral("管理员")}));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(BuildChangeGroup());

    // The connections come after both builders have run, so command_[4] ... command_[7] are all
    // set by now.
    connect(command_[4], &QPushButton::clicked, this, [this] { Verify(PasswordKind::KeyLock); });
    connect(command_[5], &QPushButton::clicked, this, [this] { Verify(PasswordKind::Admin); });
    connect(command_[6], &QPushButton::clicked, this, [this] { Change(PasswordKind::Admin); });
    connect(command_[7], &QPushButton::clicked, this, [this] { Change(PasswordKind::KeyLock); });
    // clicked, not toggled: only the user's clicks count, never the window
    // setting its buttons.
    for (int i = 0; i < 2; ++i) {
        connect(option1_[i], &QRadioButton::clicked, this,
                [this, i] { OptionClicked(RightsPanelLogic::Option::KeyLock, i); });
        connect(option2_[i], &QRadioButton::clicked, this,
                [this, i] { OptionClicked(RightsPanelLogic::Option::Rights, i); });
    }
    ShowOptions();
    ShowState();
}

QWidget *RightsPanel::BuildVerifyGroup(const QString &caption, int digits, int text, int command,
                                       const QString &optionName,
                                       std::array<QRadioButton *, 2> &options,
                                       const std::array<QString, 2> &optionTexts) {
    auto *group = new QGroupBox(caption, this);
    auto *grid = new QGridLayout(group);
    auto *box = new PasswordLineEdit(digits, group);
    box->setObjectName(QStringLiteral("Text%1").arg(text));
    text_[text] = box;
    auto *button = new QPushButton(QStringLiteral("确认"), group);
    button->setObjectName(QStringLiteral("Command%1").arg(command));
    // With autoDefault off, the button does not become a dialog's default when it gets focus, so
    // Enter in a password box does not press it.
    button->setAutoDefault(false);
    command_[command] = button;
    grid->addWidget(new QLabel(QStringLiteral("密码："), group), 0, 0);
    grid->addWidget(box, 0, 1);
    grid->addWidget(button, 0, 2);
    // Index 1 is created and laid out first, so "启用"/"管理员" stands left of "禁用"/"来宾". The object
    // names keep the index, such as "Option1_1".
    for (int index : {1, 0}) {
        options[index] = new QRadioButton(optionTexts[index], group);
        options[index]->setObjectName(QStringLiteral("%1_%2").arg(optionName).arg(index));
    }
    auto *row = new QHBoxLayout;
    row->addWidget(options[1]);
    row->addWidget(options[0]);
    row->addStretch();
    grid->addLayout(row, 1, 1, 1, 2);
    return group;
}

QWidget *RightsPanel::BuildChangeGroup() {
    auto *group = new QGroupBox(QStringLiteral("密码修改："), this);
    auto *columns = new QHBoxLayout(group);
    const QString labels[] = {QStringLiteral("旧密码："), QStringLiteral("新密码："),
                              QStringLiteral("确认密码：")};
    // The admin column comes first, so it sits left of the key lock column.
    for (PasswordKind kind : {PasswordKind::Admin, PasswordKind::KeyLock}) {
        const ChangeBoxes &c = ChangeOf(kind);
        auto *grid = new QGridLayout;
        grid->addWidget(new QLabel(kind == PasswordKind::Admin ? QStringLiteral("权限管理：")
                                                               : QStringLiteral("自动键盘锁："),
                                   group),
                        0, 0, 1, 2);
        // Rows 1 ... 3 take old, new and confirmation under the caption in row 0, and the button
        // goes in row 4.
        const int boxes[] = {c.old, c.fresh, c.confirm};
        for (int row = 0; row < 3; ++row) {
            auto *box = new PasswordLineEdit(PasswordChecks::DigitCount(kind), group);
            box->setObjectName(QStringLiteral("Text%1").arg(boxes[row]));
            text_[boxes[row]] = box;
            grid->addWidget(new QLabel(labels[row], group), row + 1, 0);
            grid->addWidget(box, row + 1, 1);
        }
        auto *button = new QPushButton(QStringLiteral("修改"), group);
        button->setObjectName(QStringLiteral("Command%1").arg(c.command));
        button->setAutoDefault(false);
        command_[c.command] = button;
        grid->addWidget(button, 4, 1, Qt::AlignRight);
        columns->addLayout(grid);
    }
    return group;
}

QLineEdit *RightsPanel::Text(int n) const {
    // text_ slots 0 and 1, like command_ slots 0 ... 3, are never filled, and the range check
    // keeps those nulls from callers.
    return n >= 2 && n <= 9 ? text_[n] : nullptr;
}

QPushButton *RightsPanel::Command(int n) const {
    return n >= 4 && n <= 7 ? command_[n] : nullptr;
}

QRadioButton *RightsPanel::Option1(int index) const {
    return index == 0 || index == 1 ? option1_[index] : nullptr;
}

QRadioButton *RightsPanel::Option2(int index) const {
    return index == 0 || index == 1 ? option2_[index] : nullptr;
}

// The options are set from the logic before it opens. setChecked does not emit clicked, so this
// never reaches OptionClicked. ShowState then reflects whatever the logic's WindowOpened changed.
void RightsPanel::WindowOpened() {
    ShowOptions();
    logic_.WindowOpened();
    ShowState();
}

void RightsPanel::WindowClosing() {
    logic_.WindowClosing();
    // A window that is only hidden must not keep what was typed.
    for (int n = 2; n <= 9; ++n) text_[n]->clear();
    ShowState();
}

void RightsPanel::OptionClicked(RightsPanelLogic::Option option, int index) {
    // When the logic refuses the click, ShowOptions puts the radio buttons back on the logic's
    // stored index, undoing the user's choice.
    if (!logic_.OptionClicked(option, index)) ShowOptions();
}

void RightsPanel::ShowOptions() {
    // OptionIndex is used directly as an array index, so it must be 0 or 1.
    option1_[logic_.OptionIndex(RightsPanelLogic::Option::KeyLock)]->setChecked(true);
    option2_[logic_.OptionIndex(RightsPanelLogic::Option::Rights)]->setChecked(true);
}

void RightsPanel::ShowState() {
    for (QRadioButton *b : option1_)
        b->setEnabled(logic_.OptionsEnabled(RightsPanelLogic::Option::KeyLock));
    for (QRadioButton *b : option2_)
        b->setEnabled(logic_.OptionsEnabled(RightsPanelLogic::Option::Rights));
    const bool change = logic_.ChangeEnabled();
    // Only boxes 2 ... 7 and Command6/Command7 follow ChangeEnabled. ShowState never touches the
    // verify boxes 8 and 9 or buttons 4 and 5.
    for (int n = 2; n <= 7; ++n) text_[n]->setEnabled(change);
    command_[6]->setEnabled(change);
    command_[7]->setEnabled(change);
}

void RightsPanel::Verify(PasswordKind kind) {
    // The key lock kind reads Text8, and the admin kind reads Text9.
    QLineEdit *box = text_[kind == PasswordKind::KeyLock ? 8 : 9];
    const PasswordBox focus = logic_.Verify(kind, box->text());
    ShowState();
    Focus(kind, focus);
}

void RightsPanel::Change(PasswordKind kind) {
    const ChangeBoxes &c = ChangeOf(kind);
    const PasswordBox focus =
        logic_.Change(kind, text_[c.old]->text(), text_[c.fresh]->text(), text_[c.confirm]->text());
    ShowState();
    Focus(kind, focus);
}

void RightsPanel::Focus(PasswordKind kind, PasswordBox box) {
    const ChangeBoxes &c = ChangeOf(kind);
    // Entry means the kind's verify box, and Old, New and Confirm mean the kind's change column.
    // For example, Admin with New gives Text3, and KeyLock with Confirm gives Text7.
    int n = 0;
    switch (box) {
    case PasswordBox::None:
        return;
    case PasswordBox::Entry:
        n = kind == PasswordKind::KeyLock ? 8 : 9;
        break;
    case PasswordBox::Old:
        n = c.old;
        break;
    case PasswordBox::New:
        n = c.fresh;
        break;
    case PasswordBox::Confirm:
        n = c.confirm;
        break;
    }
    text_[n]->setFocus();
}
