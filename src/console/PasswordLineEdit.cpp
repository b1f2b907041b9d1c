#include "console/PasswordLineEdit.h"

#include <QRegularExpressionValidator>

PasswordLineEdit::PasswordLineEdit(int digits, QWidget *parent) : QLineEdit(parent) {
    setEchoMode(QLineEdit::Password);
    // The mask character is the style's unless set: always "*".
    setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    setMaxLength(digits);
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    // No suggestions from an input method; a password box never copies.
    setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
}
