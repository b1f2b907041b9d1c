#pragma once

#include "model/MessageService.h"

#include <QList>
#include <QQueue>
#include <functional>

// A message service for tests: keeps every message shown and answers Yes/No
// questions from a queue of prepared answers (No once the queue is empty),
// and questions with captioned buttons from a queue of button indices
// (MessageService::kClosed, the box closed, once that queue is empty).
class RecordingMessageService : public MessageService {
public:
    struct Message {
        QString text;
        MessageIcon icon;
        MessageButtons buttons;
        MessageAnswer answer;
        QStringList choices = {}; // Choose: the buttons' captions
        int choice = kClosed;     // Choose: the index answered
    };

    MessageAnswer Show(const QString &text, MessageIcon icon, MessageButtons buttons) override;
    int Choose(const QString &text, MessageIcon icon, const QStringList &buttons) override;

    // Runs while a message is "on screen", before Show returns: a modal box
    // keeps events running, which tests imitate here.
    void SetWhileShown(std::function<void()> hook) { whileShown_ = std::move(hook); }

    // Queues the answer for the next Yes/No question.
    void QueueAnswer(MessageAnswer answer) { answers_.enqueue(answer); }
    // Queues the button index (or kClosed) for the next Choose.
    void QueueChoice(int index) { choices_.enqueue(index); }

    const QList<Message> &Messages() const { return messages_; }
    // The texts only, in the order shown.
    QStringList Texts() const;
    void Clear() { messages_.clear(); }

private:
    QList<Message> messages_;
    QQueue<MessageAnswer> answers_;
    QQueue<int> choices_;
    std::function<void()> whileShown_;
};
