#pragma once

#include "model/MessageService.h"

#include <cstdio>

// A message service for command-line tools: every message goes to stderr
// (UTF-8), one line per message line, prefixed with its kind. There is
// nobody to ask, so a Yes/No question is answered with the fixed default.
class StderrMessageService : public MessageService {
public:
    explicit StderrMessageService(MessageAnswer questionDefault = MessageAnswer::No,
                                  FILE *out = stderr)
        : questionDefault_(questionDefault), out_(out) {}

    MessageAnswer Show(const QString &text, MessageIcon icon, MessageButtons buttons) override;

    // How many warnings and critical messages have been shown.
    int ProblemCount() const { return problems_; }

private:
    MessageAnswer questionDefault_;
    FILE *out_;
    int problems_ = 0;
};
