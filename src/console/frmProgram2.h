#pragma once

#include <QWidget>

struct ConsoleServices;
class RightsPanel;

// The rights window "权限与密码管理" (modeless, opened from the frame's menu
// of that name): the rights and password panel alone. Opening shows the
// speaker's switches from the store; closing locks the passwords again
// while online (RightsPanel). The window deletes itself when closed.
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
    RightsPanel *panel_;
    bool loaded_ = false;
};
