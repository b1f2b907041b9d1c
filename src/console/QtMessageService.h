#pragma once

#include "model/MessageService.h"
#include "model/StderrMessageService.h"

// The console's message service: a modal QMessageBox over the active window,
// captioned with the program's name, with the icon the message asks for
// (information, warning, critical, question) and the buttons OK or Yes/No.
// A question closed without an answer (Escape, the close button) is No.
//
// Unattended (a scripted run that quits on its own, such as --quit-after),
// nobody could answer a box: messages then go to stderr and questions get No.
class QtMessageService : public MessageService {
public:
    static inline const QString kCaption = QStringLiteral("Tavimora");

    MessageAnswer Show(const QString &text, MessageIcon icon, MessageButtons buttons) override;

    void SetUnattended(bool unattended) { unattended_ = unattended; }
    bool Unattended() const { return unattended_; }

private:
    bool unattended_ = false;
    StderrMessageService stderr_;
};
