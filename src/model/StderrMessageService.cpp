#include "model/StderrMessageService.h"

namespace {

const char *Prefix(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return "信息";
    case MessageIcon::Warning:
        return "警告";
    case MessageIcon::Critical:
        return "错误";
    case MessageIcon::Question:
        return "询问";
    }
    return "";
}

} // namespace

MessageAnswer StderrMessageService::Show(const QString &text, MessageIcon icon,
                                         MessageButtons buttons) {
    if (icon == MessageIcon::Warning || icon == MessageIcon::Critical) ++problems_;
    const QByteArray line = text.toUtf8();
    std::fprintf(out_, "%s: %s\n", Prefix(icon), line.constData());
    std::fflush(out_);
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    std::fprintf(out_, "%s\n", questionDefault_ == MessageAnswer::Yes ? "(是)" : "(否)");
    std::fflush(out_);
    return questionDefault_;
}
