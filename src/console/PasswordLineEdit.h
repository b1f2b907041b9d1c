#pragma once

#include <QLineEdit>

// A masked password box: shows "*" for each character, accepts only the
// digits 0 ... 9 from the keyboard and from a paste, at most digits of them.
// Text set by the program is not filtered (the checks before an exchange
// still judge it).
class PasswordLineEdit : public QLineEdit {
    Q_OBJECT
public:
    PasswordLineEdit(int digits, QWidget *parent = nullptr);
};
