/*
 * Tests password boxes before any exchange. Test sorts text into empty, non-digit or digits-only,
 * and CheckVerify applies that test and the length to one box. CheckChange runs the same checks on
 * each box with the box's name in front of the message, returns the first failure and finally
 * compares the new password with its confirmation.
 */
#include "library/PasswordChecks.h"

namespace PasswordChecks {

DigitTest Test(QStringView text) {
    if (text.isEmpty()) return DigitTest::Empty;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return DigitTest::NotDigits;
    return DigitTest::Digits;
}

QString WrongLengthText(PasswordKind kind) {
    return QStringLiteral("密码请输入%1位!").arg(DigitCount(kind));
}

PasswordCheck CheckVerify(QStringView text, PasswordKind kind) {
    switch (Test(text)) {
    case DigitTest::Empty:
        // An empty box fails without a message; only the focus moves to it.
        return {false, {}, PasswordBox::Entry};
    case DigitTest::NotDigits:
        return {false, kNotDigitsText, PasswordBox::Entry};
    case DigitTest::Digits:
        break;
    }
    if (text.size() != DigitCount(kind)) return {false, WrongLengthText(kind), PasswordBox::Entry};
    return {};
}

namespace {

// One box of a change: its three checks, each message starting with the
// box's name.
PasswordCheck CheckBox(QStringView text, const QString &name, PasswordBox box, PasswordKind kind) {
    switch (Test(text)) {
    case DigitTest::Empty:
        return {false, name + QStringLiteral("请输入!"), box};
    case DigitTest::NotDigits:
        return {false, name + QStringLiteral("只能输入数字0~9"), box};
    case DigitTest::Digits:
        break;
    }
    if (text.size() != DigitCount(kind))
        return {false, name + QStringLiteral("请输入%1位!").arg(DigitCount(kind)), box};
    return {};
}

} // namespace

PasswordCheck CheckChange(QStringView old, QStringView fresh, QStringView confirm,
                          PasswordKind kind) {
    // All three boxes are checked up front, but the first failure in the order old, new, confirm
    // is returned: "12a4" in the old box gives "原始密码只能输入数字0~9" with the focus on Old.
    for (const PasswordCheck &c :
         {CheckBox(old, QStringLiteral("原始密码"), PasswordBox::Old, kind),
          CheckBox(fresh, QStringLiteral("新密码"), PasswordBox::New, kind),
          CheckBox(confirm, QStringLiteral("确认密码"), PasswordBox::Confirm, kind)})
        if (!c.passed) return c;
    if (fresh != confirm) return {false, kMismatchText, PasswordBox::New};
    return {};
}

} // namespace PasswordChecks
