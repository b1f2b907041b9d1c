/*
 * Decides whether a read of the speaker's mode may stand. Guest mode passes without any exchange.
 * Otherwise the built-in candidate is offered through PasswordExchange, and only a refusal leads
 * on to the user's confirmation, the refusal warning and the close callback.
 */
#include "library/AdminCheck.h"

#include "library/PasswordExchange.h"
#include "model/MessageService.h"
#include "model/ParamModel.h"

#include <array>

namespace {

// The one place the candidate is kept.
constexpr std::array<int, 6> kCandidateDigits{2, 7, 0, 5, 1, 8};

} // namespace

QString AdminCheck::RefusalText() {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("管理员密码不正确！") + crlf +
           QStringLiteral(
               "处于来宾模式时，不需要输入密码。处于管理模式时，必须输入正确密码后才能使用软件。") +
           crlf + QStringLiteral("如果您想脱机使用本软件，请断开机器的USB线。");
}

QString AdminCheck::Candidate() {
    QString digits;
    // Each digit is turned into its character by its offset from '0'.
    for (int d : kCandidateDigits) digits.append(QChar(u'0' + d));
    return digits;
}

AdminCheck::AdminCheck(const ParamModel &model, PasswordExchange &exchange,
                       MessageService &messages, std::function<bool()> confirm,
                       std::function<void()> closeApplication)
    : model_(model), exchange_(exchange), messages_(messages), confirm_(std::move(confirm)),
      closeApplication_(std::move(closeApplication)) {}

AdminCheckResult AdminCheck::Run() {
    // Only slot 0 of the rights item is read, and any non-zero value counts as administrator mode.
    if (model_.Item(0, kRightsModeAddr).Value == 0) return AdminCheckResult::Passed;
    switch (exchange_.Verify(PasswordKind::Admin, Candidate())) {
    case PasswordReply::NoReply:
        return AdminCheckResult::ExchangeFailed;
    case PasswordReply::Accepted:
        return AdminCheckResult::Passed;
    case PasswordReply::Refused:
        break;
    }
    // Either callback may be empty. An empty confirm counts as not confirmed, and an empty close
    // skips ending the program; Refused is returned in both cases.
    if (confirm_ && confirm_()) return AdminCheckResult::Passed;
    messages_.Warning(RefusalText());
    if (closeApplication_) closeApplication_();
    return AdminCheckResult::Refused;
}
