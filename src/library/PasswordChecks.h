#pragma once

#include "link/Command.h"

#include <QString>
#include <QStringView>

// The form checks of the speaker's two passwords, without widgets: what the
// rights panel and the administrator confirmation test before a Password
// exchange, with the messages they show and the box that gets the focus.
// The console never judges a password itself; the speaker does.
//
// A password is typed as decimal digits: the key-lock password has 4, the
// administrator password 6.

enum class PasswordKind { KeyLock, Admin };

// The box a failed check puts the focus into: the verification box
// (Entry), or the old, new or confirmation box of a change. None: no box.
enum class PasswordBox { None, Entry, Old, New, Confirm };

// Outcome of a check. message is empty when the check passed, and also when
// it failed without a message (an empty verification box only gets the
// focus).
struct PasswordCheck {
    bool passed = true;
    QString message;
    PasswordBox focus = PasswordBox::None;
};

namespace PasswordChecks {

inline const QString kOfflineText = QStringLiteral("未联机时，不可执行此操作！");
inline const QString kNotDigitsText = QStringLiteral("密码只能输入数字0~9");
inline const QString kWrongPasswordText = QStringLiteral("密码错误！");
inline const QString kChangedText = QStringLiteral("密码修改成功！");
inline const QString kChangeFailedText = QStringLiteral("密码修改失败！");
inline const QString kMismatchText = QStringLiteral("新密码和确认密码不一致！");

constexpr int DigitCount(PasswordKind kind) {
    return kind == PasswordKind::KeyLock ? 4 : 6;
}

constexpr PasswordType TypeOf(PasswordKind kind) {
    return kind == PasswordKind::KeyLock ? PasswordType::KeyLock : PasswordType::Admin;
}

// The digit test: not empty, and every character one of 0 ... 9 (a sign, a
// decimal point, a blank or a full-width digit is not).
enum class DigitTest { Empty, NotDigits, Digits };
DigitTest Test(QStringView text);

// "密码请输入4位!" or "密码请输入6位!".
QString WrongLengthText(PasswordKind kind);

// The verification checks after the link check: an empty box only gets the
// focus; then the digit test and the length.
PasswordCheck CheckVerify(QStringView text, PasswordKind kind);

// The change checks after the link check, in their order: the old
// password (empty, digits, length), the new one, the confirmation, then
// whether new and confirmation agree (focus on the new password).
PasswordCheck CheckChange(QStringView old, QStringView fresh, QStringView confirm,
                          PasswordKind kind);

} // namespace PasswordChecks
