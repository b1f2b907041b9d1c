#pragma once

#include <QWidget>

struct ConsoleServices;
class ConnectionManager;
class RightsPanel;

// The rights window "权限与密码管理" (modeless, opened from the frame's menu
// of that name): the rights and password panel alone. Opening shows the
// speaker's switches from the store; closing locks the passwords again
// while online (RightsPanel). During a whole-mode transfer it takes no
// commands and does not close, except at the program's end. The window
// deletes itself when closed.
class frmProgram2 : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("权限与密码管理");

    explicit frmProgram2(ConsoleServices &services, QWidget *parent = nullptr);

    RightsPanel &Panel() const { return *panel_; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ConnectionManager &link_;
    RightsPanel *panel_;
    bool loaded_ = false;
};
