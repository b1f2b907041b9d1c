/*
 * Stands in for message boxes in tests. Show and Choose each record a Message, run the while-shown
 * hook and return the recorded answer. Texts lists the recorded texts.
 */
#include "model/RecordingMessageService.h"

MessageAnswer RecordingMessageService::Show(const QString &text, MessageIcon icon,
                                            MessageButtons buttons) {
    MessageAnswer answer = MessageAnswer::Ok;
    // Only Yes/No questions take a queued answer. Any other button set returns Ok and leaves the
    // queue untouched.
    if (buttons == MessageButtons::YesNo)
        answer = answers_.isEmpty() ? MessageAnswer::No : answers_.dequeue();
    messages_.append({text, icon, buttons, answer});
    // The hook runs after the message is recorded, so Messages() already holds it.
    if (whileShown_) whileShown_();
    return answer;
}

int RecordingMessageService::Choose(const QString &text, MessageIcon icon,
                                    const QStringList &buttons) {
    const int choice = choices_.isEmpty() ? kClosed : choices_.dequeue();
    // A Choose entry records Choices as its buttons and No as a placeholder answer; the real reply
    // is in `choice`.
    messages_.append({text, icon, MessageButtons::Choices, MessageAnswer::No, buttons, choice});
    if (whileShown_) whileShown_();
    return choice;
}

QStringList RecordingMessageService::Texts() const {
    QStringList texts;
    for (const Message &m : messages_) texts.append(m.text);
    return texts;
}
