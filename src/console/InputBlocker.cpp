/*
 * Filters input events application-wide. Mouse, wheel, key, shortcut, context-menu and touch
 * events whose target lies inside a blocked root are dropped, unless the target or a widget
 * between it and the root carries an excepted object name. SetBlocked keeps the root list, and
 * Update installs the filter only while that list is non-empty.
 */
#include "console/InputBlocker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

InputBlocker::InputBlocker(QStringList exceptions, QObject *parent)
    : QObject(parent), exceptions_(std::move(exceptions)) {}

InputBlocker::~InputBlocker() {
    if (installed_ && qApp) qApp->removeEventFilter(this);
}

void InputBlocker::SetBlocked(QWidget *root, bool blocked) {
    if (!root) return;
    // Removing root first keeps each root listed once. Roots already deleted are pruned here as
    // well, since QPointer has cleared them.
    blocked_.removeIf([root](const QPointer<QWidget> &w) { return !w || w == root; });
    if (blocked) blocked_.append(root);
    Update();
}

bool InputBlocker::IsBlocked(const QWidget *root) const {
    for (const QPointer<QWidget> &w : blocked_)
        if (w == root) return true;
    return false;
}

void InputBlocker::Update() {
    const bool want = !blocked_.isEmpty();
    if (want == installed_ || !qApp) return;
    if (want)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    installed_ = want;
}

bool InputBlocker::Excepted(const QWidget *widget, const QWidget *root) const {
    // The walk stops before root itself, so a blocked root's own name never excepts it.
    for (const QWidget *w = widget; w && w != root; w = w->parentWidget())
        if (exceptions_.contains(w->objectName())) return true;
    return false;
}

bool InputBlocker::eventFilter(QObject *target, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        break;
    default:
        return false;
    }
    if (!target->isWidgetType()) return false;
    const auto *widget = static_cast<QWidget *>(target);
    for (const QPointer<QWidget> &root : blocked_) {
        // The first live root that contains the widget decides.
        if (root && (root == widget || root->isAncestorOf(widget))) return !Excepted(widget, root);
    }
    return false;
}
