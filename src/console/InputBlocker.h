#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;

// Keeps user input away from windows without greying them, as a disabled
// form does during a transfer: mouse presses, wheel, keys and context menus
// aimed at a blocked window (or anything inside it) are dropped, paint and
// timers go on. Widgets named in the exceptions stay usable (the exit button,
// so that the program can always be left). Installed on the application only
// while something is blocked.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QStringList exceptions, QObject *parent = nullptr);
    ~InputBlocker() override;

    void SetBlocked(QWidget *root, bool blocked);
    bool IsBlocked(const QWidget *root) const;

protected:
    bool eventFilter(QObject *target, QEvent *event) override;

private:
    bool Excepted(const QWidget *widget, const QWidget *root) const;
    void Update();

    QStringList exceptions_;
    QList<QPointer<QWidget>> blocked_;
    bool installed_ = false;
};
