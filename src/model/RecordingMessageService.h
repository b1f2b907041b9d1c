#pragma once

#include "model/MessageService.h"

#include <QList>
#include <QQueue>
#include <functional>

// A message service for tests: keeps every message shown and answers Yes/No
// questions from a queue of prepared answers (No once the queue is empty).
class RecordingMessageService : public MessageService {
public:
    struct Message {
        QString text;
        MessageIcon icon;
        MessageButtons buttons;
        MessageAnswer answer;
    };

    MessageAnswer Show(const QString &text, MessageIcon icon, MessageButtons buttons) override;

    // Runs while a message is "on screen", before Show returns: a modal box
    // keeps events running, which tests imitate here.
    void SetWhileShown(std::function<void()> hook) { whileShown_ = std::move(hook); }

    // Queues the answer for the next Yes/No question.
    void QueueAnswer(MessageAnswer answer) { answers_.enqueue(answer); }

    const QList<Message> &Messages() const { return messages_; }
    // The texts only, in the order shown.
    QStringList Texts() const;
    void Clear() { messages_.clear(); }

private:
    QList<Message> messages_;
    QQueue<MessageAnswer> answers_;
    std::function<void()> whileShown_;
};
