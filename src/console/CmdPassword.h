#pragma once

#include <QDialog>

class MessageService;
class PasswordExchange;
class QLineEdit;
class QPushButton;

// The administrator confirmation "管理员权限确认" (modal): one masked box
// Text1 (6 digits) under "请输入管理密码：" and the button "确定", which the
// Enter key presses from anywhere in the dialog.
//
// "确定" checks the box like the panel's administrator verification (an
// empty box only gets the focus, then "密码只能输入数字0~9" and
// "密码请输入6位!"), without a link check, and asks the speaker: acceptance
// sets OK and closes the dialog; a refusal says "密码错误！" and keeps it
// open; an exchange without a reply keeps it open without a message (the
// connection manager has reported it). Closing it any other way leaves OK
// false.
//
// InputType is set by the caller before the dialog is shown; the console
// always sets 1, the administrator confirmation. exchange and messages must
// outlive the dialog.
class CmdPassword : public QDialog {
    Q_OBJECT
public:
    static inline const QString kAdminCaption = QStringLiteral("管理员权限确认");

    CmdPassword(PasswordExchange &exchange, MessageService &messages, QWidget *parent = nullptr);

    int InputType = 1;
    bool OK = false;

    QLineEdit *Text1() const { return text1_; }
    QPushButton *OkButton() const { return ok_; }

    // Runs the dialog modally (sets OK false and the caption first) and
    // returns OK.
    bool Ask();

    // "确定".
    void Confirm();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    PasswordExchange &exchange_;
    MessageService &messages_;
    QLineEdit *text1_;
    QPushButton *ok_;
    bool busy_ = false; // an exchange is waiting; Enter again does nothing
};
