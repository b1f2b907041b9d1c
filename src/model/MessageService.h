#pragma once

#include <QString>
#include <QStringList>

// The icon a message carries; it also tells the kind of message. Warning is
// the exclamation icon. None: a plain box (confirmations that carry no icon).
enum class MessageIcon { Information, Warning, Critical, Question, None };

// The buttons a message offers. Choices: buttons with captions of their own
// (MessageService::Choose).
enum class MessageButtons { Ok, YesNo, Choices };

// What the user chose. Ok for a message with only the OK button; No when a
// Yes/No question was dismissed without an answer.
enum class MessageAnswer { Ok, Yes, No };

// Every message the program shows to the user goes through one instance of
// this interface: the console shows message boxes, the command-line tool
// writes to stderr, tests record what was shown and answer from a script.
class MessageService {
public:
    virtual ~MessageService() = default;

    // Shows one message and returns when the user has answered it.
    virtual MessageAnswer Show(const QString &text, MessageIcon icon, MessageButtons buttons) = 0;

    // A question answered with one of the buttons, captioned and ordered as
    // given. Returns the index of the chosen button, or kClosed when the box
    // was closed without a choice (Escape, the window's close button, nobody
    // there to answer); callers treat kClosed as their safe answer.
    static constexpr int kClosed = -1;
    virtual int Choose(const QString &text, MessageIcon icon, const QStringList &buttons) = 0;

    void Information(const QString &text) {
        Show(text, MessageIcon::Information, MessageButtons::Ok);
    }
    void Warning(const QString &text) { Show(text, MessageIcon::Warning, MessageButtons::Ok); }
    void Critical(const QString &text) { Show(text, MessageIcon::Critical, MessageButtons::Ok); }
    // A Yes/No question; true only for Yes.
    bool Ask(const QString &text, MessageIcon icon = MessageIcon::Question) {
        return Show(text, icon, MessageButtons::YesNo) == MessageAnswer::Yes;
    }
};
