#pragma once

#include "link/TransferHost.h"

#include <QString>

#include <functional>

class MessageService;
class ParamModel;
class PasswordExchange;

// The administrator check that ends every read of the speaker's mode into
// the live store (ModeTransfer asks for it through TransferHost).
//
// In guest mode (RightsMode, address 2592, slot 0, is 0) it passes at once.
// Otherwise the built-in candidate password is offered to the speaker
// first; only when the speaker refuses it is the user asked (confirm: the
// modal confirmation dialog, true when the speaker accepted the typed
// password). A user who does not confirm gets the three-line message, then
// closeApplication runs (the program ends) and the result is Refused. A
// candidate exchange without a reply gives ExchangeFailed; the connection
// manager has reported it.
class AdminCheck {
public:
    static constexpr int kRightsModeAddr = 2592;

    // The three lines, joined by CR LF.
    static QString RefusalText();

    // The built-in six-digit candidate, assembled digit by digit so that it
    // never stands in the program as one text.
    static QString Candidate();

    AdminCheck(const ParamModel &model, PasswordExchange &exchange, MessageService &messages,
               std::function<bool()> confirm, std::function<void()> closeApplication);

    AdminCheckResult Run();

private:
    const ParamModel &model_;
    PasswordExchange &exchange_;
    MessageService &messages_;
    std::function<bool()> confirm_;
    std::function<void()> closeApplication_;
};
