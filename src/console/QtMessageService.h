#pragma once

#include "model/MessageService.h"
#include "model/StderrMessageService.h"

// The console's message service: a modal QMessageBox over the active window,
// captioned with the program's name, with the icon the message asks for
// (information, warning, critical, question) and the buttons OK or Yes/No.
// A question closed without an answer (Escape, the close button) is No.
// Choose shows the captioned buttons in their order, the first the default;
// Escape and the close button close it without a choice (kClosed).
//
// Unattended (a scripted run that quits on its own, such as --quit-after),
// nobody could answer a box: messages then go to stderr, questions get No and
// Choose gets kClosed.
class QtMessageService : public MessageService {
public:
    static inline const QString kCaption = QStringLiteral("Tavimora");

    MessageAnswer Show(const QString &text, MessageIcon icon, MessageButtons buttons) override;
    int Choose(const QString &text, MessageIcon icon, const QStringList &buttons) override;

    void SetUnattended(bool unattended) { unattended_ = unattended; }
    bool Unattended() const { return unattended_; }

private:
    bool unattended_ = false;
    StderrMessageService stderr_;
};
