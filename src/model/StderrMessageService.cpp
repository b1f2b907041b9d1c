/*
 * Prints each message as one labelled block on a text stream and answers questions without asking
 * anyone. Show writes the block and counts warnings and critical messages. Choose reuses Show for
 * the text, then lists the captions it cannot offer.
 */
#include "model/StderrMessageService.h"

#include <cstdio>

namespace {

// Each icon gets a fixed label. The empty text after the switch is reached only for a value
// outside the enumeration.
QString Prefix(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QStringLiteral("信息");
    case MessageIcon::Warning:
        return QStringLiteral("警告");
    case MessageIcon::Critical:
        return QStringLiteral("错误");
    case MessageIcon::Question:
        return QStringLiteral("询问");
    case MessageIcon::None:
        return QStringLiteral("提示");
    }
    return {};
}

} // namespace

// stderr_ is declared before out_, so it is built first and out_ can bind to it.
StderrMessageService::StderrMessageService(MessageAnswer questionDefault)
    : stderr_(stderr), out_(stderr_), questionDefault_(questionDefault) {}

// out_ writes to the caller's stream, which must outlive the service.
StderrMessageService::StderrMessageService(QTextStream &out, MessageAnswer questionDefault)
    : out_(out), questionDefault_(questionDefault) {}

MessageAnswer StderrMessageService::Show(const QString &text, MessageIcon icon,
                                         MessageButtons buttons) {
    // The count uses the icon as given, so a warning counts once whether or not it is shown as an
    // error.
    if (icon == MessageIcon::Warning || icon == MessageIcon::Critical) ++problems_;
    // Continuation lines are indented under the first.
    QString body = text;
    body.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    const MessageIcon shown =
        warningsAsErrors_ && icon == MessageIcon::Warning ? MessageIcon::Critical : icon;
    out_ << Prefix(shown) << ": " << body << '\n';
    if (buttons == MessageButtons::YesNo)
        out_ << (questionDefault_ == MessageAnswer::Yes ? QStringLiteral("(是)")
                                                        : QStringLiteral("(否)"))
             << '\n';
    out_.flush();
    // Any button set other than Ok, YesNo included, returns the fixed default answer.
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : questionDefault_;
}

int StderrMessageService::Choose(const QString &text, MessageIcon icon,
                                 const QStringList &buttons) {
    Show(text, icon, MessageButtons::Ok);
    out_ << "(" << buttons.join(QStringLiteral(" / ")) << QStringLiteral(": 未选择)") << '\n';
    out_.flush();
    return kClosed;
}
