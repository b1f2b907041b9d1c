/*
 * Turns the model's message requests into modal QMessageBoxes, or hands them to the stderr service
 * while unattended. Show maps the MessageIcon to a box icon and the buttons to OK or Yes/No.
 * Choose adds one accept-role button per caption, plus a hidden Cancel that catches Escape and the
 * close button. It returns the index of the clicked caption.
 */
#include "console/QtMessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// MessageIcon::None falls out of the switch to NoIcon, as does any value the cases do not list.
QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Over whatever the user is looking at: a dialog when one is open, else the
// console.
QWidget *BoxOwner() {
    QWidget *owner = QApplication::activeModalWidget();
    return owner ? owner : QApplication::activeWindow();
}

} // namespace

MessageAnswer QtMessageService::Show(const QString &text, MessageIcon icon,
                                     MessageButtons buttons) {
    if (unattended_) return stderr_.Show(text, icon, buttons);
    QWidget *owner = BoxOwner();
    // Any buttons value other than YesNo shows a single OK button.
    const bool question = buttons == MessageButtons::YesNo;
    QMessageBox box(BoxIcon(icon), kCaption, text,
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
    box.setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
    // With No as the escape button, exec returns No on Escape or close, and the comparison below
    // turns that into MessageAnswer::No.
    if (question) box.setEscapeButton(QMessageBox::No);
    const int chosen = box.exec();
    // An OK box's exec result is not read: the answer is Ok however the box was closed.
    if (!question) return MessageAnswer::Ok;
    return chosen == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

int QtMessageService::Choose(const QString &text, MessageIcon icon, const QStringList &buttons) {
    if (unattended_) return stderr_.Choose(text, icon, buttons);
    QMessageBox box(BoxIcon(icon), kCaption, text, QMessageBox::NoButton, BoxOwner());
    QList<QAbstractButton *> added;
    for (const QString &caption : buttons) added << box.addButton(caption, QMessageBox::AcceptRole);
    // With an empty captions list no default is set, and only Escape or the close button can end
    // the box, giving kClosed.
    if (!added.isEmpty()) box.setDefaultButton(qobject_cast<QPushButton *>(added.first()));
    // Without an escape button a message box ignores Escape and its close
    // button; a hidden one lets both close it without a choice.
    QAbstractButton *closed = box.addButton(QMessageBox::Cancel);
    closed->hide();
    box.setEscapeButton(closed);
    box.exec();
    // The hidden Cancel is not in added, so closing gives -1 and kClosed. For example, captions
    // {"A", "B"} with a click on B give 1.
    const qsizetype chosen = added.indexOf(box.clickedButton());
    return chosen < 0 ? kClosed : int(chosen);
}
