/*
 * Shows a modal password dialog fixed to the administrator kind. Confirm runs the local format
 * checks of PasswordChecks, then asks the speaker through PasswordExchange and waits there. OK is
 * reset on each show and is the outcome that Ask returns. busy_ keeps Confirm from nesting while
 * events run during that wait.
 */
#include "console/CmdPassword.h"

#include "console/PasswordLineEdit.h"
#include "library/PasswordExchange.h"
#include "model/MessageService.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr PasswordKind kKind = PasswordKind::Admin;
} // namespace

CmdPassword::CmdPassword(PasswordExchange &exchange, MessageService &messages, QWidget *parent)
    : QDialog(parent), exchange_(exchange), messages_(messages),
      text1_(new PasswordLineEdit(PasswordChecks::DigitCount(kKind), this)),
      ok_(new QPushButton(QStringLiteral("确定"), this)) {
    setObjectName(QStringLiteral("CmdPassword"));
    setModal(true);
    text1_->setObjectName(QStringLiteral("Text1"));
    ok_->setObjectName(QStringLiteral("Command1"));
    ok_->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请输入管理密码："), this));
    layout->addWidget(text1_);
    layout->addWidget(ok_, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Leaves room for about 24 average characters.
    text1_->setMinimumWidth(text1_->fontMetrics().averageCharWidth() * 24);
    connect(ok_, &QPushButton::clicked, this, &CmdPassword::Confirm);
}

bool CmdPassword::Ask() {
    // exec's result is ignored: OK alone tells whether the password was accepted, since only an
    // accepted reply sets it.
    exec();
    return OK;
}

void CmdPassword::showEvent(QShowEvent *event) {
    OK = false;
    // Any other InputType leaves the caption as it is.
    if (InputType == 1) setWindowTitle(kAdminCaption);
    text1_->setFocus();
    QDialog::showEvent(event);
}

void CmdPassword::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Handled here rather than by QDialog, which would press the default button; Return and
        // keypad Enter both confirm.
        event->accept();
        Confirm();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CmdPassword::Confirm() {
    // Events run while the speaker is asked: a second press must not start
    // a second exchange inside the first.
    if (busy_) return;
    const QString text = text1_->text();
    const PasswordCheck check = PasswordChecks::CheckVerify(text, kKind);
    if (!check.passed) {
        // A failed check without a message, as for the empty box, only moves the focus.
        if (!check.message.isEmpty()) messages_.Warning(check.message);
        text1_->setFocus();
        return;
    }
    busy_ = true;
    const PasswordReply reply = exchange_.Verify(kKind, text);
    busy_ = false;
    switch (reply) {
    case PasswordReply::NoReply:
        return;
    case PasswordReply::Accepted:
        OK = true;
        accept();
        return;
    case PasswordReply::Refused:
        break;
    }
    // Reached only after a refusal.
    messages_.Warning(PasswordChecks::kWrongPasswordText);
    text1_->setFocus();
}
