#pragma once

#include "library/RightsPanelLogic.h"

#include <QWidget>

#include <array>

struct ConsoleServices;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The rights and password panel, the same in the program manager and in the
// rights window "权限与密码管理": three groups,
//
//   "自动键盘锁："  Text8 "密码：" (4 digits), Command4 "确认",
//                   Option1 index 1 "启用", index 0 "禁用"
//   "权限管理："    Text9 "密码：" (6 digits), Command5 "确认",
//                   Option2 index 1 "管理员", index 0 "来宾"
//   "密码修改："    left "权限管理：": Text2 "旧密码：", Text3 "新密码：",
//                   Text4 "确认密码：" (6 digits), Command6 "修改";
//                   right "自动键盘锁：": Text5, Text6, Text7 (4 digits),
//                   Command7 "修改"
//
// Password boxes are masked with "*" and take only digits, up to their
// length. What the commands do is RightsPanelLogic's; the panel shows its
// state (enabled options and change group) and moves the focus it names.
//
// The window that holds the panel calls WindowOpened at the end of its load
// (the options show the store; clicks count from then on) and
// WindowClosing when it closes (the passwords are locked again while
// online, and the boxes are emptied). services must outlive the panel.
class RightsPanel : public QWidget {
    Q_OBJECT
public:
    explicit RightsPanel(ConsoleServices &services, QWidget *parent = nullptr);

    void WindowOpened();
    void WindowClosing();

    RightsPanelLogic &Logic() { return logic_; }

    // The controls by their names: Text2 ... Text9, Command4 ... Command7,
    // Option1/Option2 by index (0 or 1); null outside those.
    QLineEdit *Text(int n) const;
    QPushButton *Command(int n) const;
    QRadioButton *Option1(int index) const;
    QRadioButton *Option2(int index) const;

private:
    QWidget *BuildVerifyGroup(const QString &caption, int digits, int text, int command,
                              const QString &optionName, std::array<QRadioButton *, 2> &options,
                              const std::array<QString, 2> &optionTexts);
    QWidget *BuildChangeGroup();
    void Verify(PasswordKind kind);
    void Change(PasswordKind kind);
    void Focus(PasswordKind kind, PasswordBox box);
    void OptionClicked(RightsPanelLogic::Option option, int index);
    void ShowOptions();
    void ShowState();

    RightsPanelLogic logic_;
    std::array<QLineEdit *, 10> text_{};      // Text2 ... Text9 at their numbers
    std::array<QPushButton *, 8> command_{};  // Command4 ... Command7 at their numbers
    std::array<QRadioButton *, 2> option1_{}; // by index: 0 "禁用", 1 "启用"
    std::array<QRadioButton *, 2> option2_{}; // by index: 0 "来宾", 1 "管理员"
};
