/*
 * Tests the pure input checks for password entry and change, comparing the passed flag, message
 * and focus box of each PasswordCheck against tables. CheckVerify and CheckChange produce these
 * results. The key-lock kind counts four digits and the administrator kind six. Within one box the
 * checks run as presence, then digits only, then length. CheckChange checks the old, new and
 * confirmation boxes in that order before comparing new with confirmation, so the first failing
 * check alone sets the message.
 */
#include "library/PasswordChecks.h"

#include <gtest/gtest.h>

namespace {

using namespace PasswordChecks;

struct VerifyCase {
    const char16_t *text;
    PasswordKind kind;
    bool passed;
    const char16_t *message; // empty: none
};

TEST(PasswordChecksTest, VerificationChecksInOrder) {
    // An empty entry fails with an empty message, so nothing is shown to the user. Full-width
    // digits, a sign, a point and a space all count as non-digits. The row "12a" shows that the
    // digits check runs before the length check, since it is also too short.
    const VerifyCase cases[] = {
        {u"", PasswordKind::KeyLock, false, u""},
        {u"12a4", PasswordKind::KeyLock, false, u"密码只能输入数字0~9"},
        {u"12.4", PasswordKind::KeyLock, false, u"密码只能输入数字0~9"},
        {u"-123", PasswordKind::KeyLock, false, u"密码只能输入数字0~9"},
        {u"12 4", PasswordKind::KeyLock, false, u"密码只能输入数字0~9"},
        {u"１２３４", PasswordKind::KeyLock, false, u"密码只能输入数字0~9"}, // full-width
        {u"12a", PasswordKind::KeyLock, false, u"密码只能输入数字0~9"},      // digits before length
        {u"123", PasswordKind::KeyLock, false, u"密码请输入4位!"},
        {u"12345", PasswordKind::KeyLock, false, u"密码请输入4位!"},
        {u"1234", PasswordKind::KeyLock, true, u""},
        {u"0000", PasswordKind::KeyLock, true, u""},
        {u"1234", PasswordKind::Admin, false, u"密码请输入6位!"},
        {u"123456", PasswordKind::Admin, true, u""},
    };
    for (const VerifyCase &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const PasswordCheck r = CheckVerify(text, c.kind);
        EXPECT_EQ(r.passed, c.passed) << text.toStdString();
        EXPECT_EQ(r.message, QString::fromUtf16(c.message)) << text.toStdString();
        // Focus is Entry exactly when the check fails and None when it passes, for both kinds.
        EXPECT_EQ(r.focus, c.passed ? PasswordBox::None : PasswordBox::Entry) << text.toStdString();
    }
}

struct ChangeCase {
    const char16_t *old, *fresh, *confirm;
    const char16_t *message; // empty: passed
    PasswordBox focus;
};

// Each row fails exactly one check and passes every check before it, so
// the order is what picks the message.
TEST(PasswordChecksTest, AdministratorChangeChecksInOrder) {
    // The mismatch row focuses New, not Confirm. A confirmation of the wrong length still focuses
    // Confirm, because its own checks come before the comparison.
    const ChangeCase cases[] = {
        {u"", u"", u"", u"原始密码请输入!", PasswordBox::Old},
        {u"12345x", u"", u"", u"原始密码只能输入数字0~9", PasswordBox::Old},
        {u"12345", u"x", u"", u"原始密码请输入6位!", PasswordBox::Old},
        {u"123456", u"", u"", u"新密码请输入!", PasswordBox::New},
        {u"123456", u"65432.", u"", u"新密码只能输入数字0~9", PasswordBox::New},
        {u"123456", u"6543210", u"", u"新密码请输入6位!", PasswordBox::New},
        {u"123456", u"654321", u"", u"确认密码请输入!", PasswordBox::Confirm},
        {u"123456", u"654321", u"+54321", u"确认密码只能输入数字0~9", PasswordBox::Confirm},
        // A confirmation that differs and is too short: its own check first.
        {u"123456", u"654321", u"65432", u"确认密码请输入6位!", PasswordBox::Confirm},
        {u"123456", u"654321", u"654320", u"新密码和确认密码不一致！", PasswordBox::New},
        {u"123456", u"654321", u"654321", u"", PasswordBox::None},
        // Old and new may be the same: the speaker decides.
        {u"123456", u"123456", u"123456", u"", PasswordBox::None},
    };
    for (const ChangeCase &c : cases) {
        const PasswordCheck r = CheckChange(QString::fromUtf16(c.old), QString::fromUtf16(c.fresh),
                                            QString::fromUtf16(c.confirm), PasswordKind::Admin);
        const QString message = QString::fromUtf16(c.message);
        EXPECT_EQ(r.passed, message.isEmpty()) << message.toStdString();
        EXPECT_EQ(r.message, message);
        EXPECT_EQ(r.focus, c.focus) << message.toStdString();
    }
}

// The same order holds with four digits: a six-digit old entry fails its length check, and a
// five-digit confirmation fails on length before any mismatch is tested.
TEST(PasswordChecksTest, KeyLockChangeCountsFourDigits) {
    EXPECT_EQ(CheckChange(u"123456", u"", u"", PasswordKind::KeyLock).message,
              QStringLiteral("原始密码请输入4位!"));
    EXPECT_EQ(CheckChange(u"1234", u"123", u"", PasswordKind::KeyLock).message,
              QStringLiteral("新密码请输入4位!"));
    EXPECT_EQ(CheckChange(u"1234", u"4321", u"43210", PasswordKind::KeyLock).message,
              QStringLiteral("确认密码请输入4位!"));
    EXPECT_TRUE(CheckChange(u"1234", u"4321", u"4321", PasswordKind::KeyLock).passed);
}

} // namespace
