#pragma once

#include "model/MessageService.h"

#include <QTextStream>

// A message service for command-line tools: every message goes to stderr (or
// the stream given), one line per message line, prefixed with its kind.
// There is nobody to ask, so a Yes/No question gets the fixed default answer
// and a question with captioned buttons is closed unanswered (kClosed).
class StderrMessageService : public MessageService {
public:
    explicit StderrMessageService(MessageAnswer questionDefault = MessageAnswer::No);
    explicit StderrMessageService(QTextStream &out,
                                  MessageAnswer questionDefault = MessageAnswer::No);

    MessageAnswer Show(const QString &text, MessageIcon icon, MessageButtons buttons) override;
    int Choose(const QString &text, MessageIcon icon, const QStringList &buttons) override;

    // Warnings are shown under "警告: "; a tool for which every warning ends
    // the command in failure shows them as errors ("错误: ").
    void ShowWarningsAsErrors(bool on) { warningsAsErrors_ = on; }

    // How many warnings and critical messages have been shown.
    int ProblemCount() const { return problems_; }

private:
    QTextStream stderr_;
    QTextStream &out_;
    MessageAnswer questionDefault_;
    int problems_ = 0;
    bool warningsAsErrors_ = false;
};
