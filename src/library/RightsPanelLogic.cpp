/*
 * Drives the rights panel. Verify and Change first check the typed texts with PasswordChecks, then
 * run a PasswordExchange and turn its reply into enable flags, a message and a box to focus. A
 * BusyScope sets busy_ for each exchange, so Blocked refuses any command that arrives during it or
 * during a running transfer. OptionClicked stores an option in slot 0 and sends it while online.
 * WindowOpened and WindowClosing both reset the enable flags.
 */
#include "library/RightsPanelLogic.h"

#include "link/DeviceLink.h"
#include "model/MessageService.h"
#include "model/ParamModel.h"

namespace {

// Marks the panel busy for the length of an exchange.
class BusyScope {
public:
    // The constructor sets the flag and the destructor clears it on every return path. Copying is
    // deleted so that no second object can clear the flag early.
    explicit BusyScope(bool &busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    bool &busy_;
};

} // namespace

RightsPanelLogic::RightsPanelLogic(ParamModel &model, DeviceLink &device, MessageService &messages)
    : model_(model), device_(device), messages_(messages), exchange_(device) {}

void RightsPanelLogic::WindowOpened() {
    keyLockOptions_ = rightsOptions_ = changeGroup_ = false;
    opened_ = true;
}

void RightsPanelLogic::WindowClosing() {
    opened_ = false;
    keyLockOptions_ = rightsOptions_ = changeGroup_ = false;
    if (!Online()) return;
    // The administrator lock only follows an answered key-lock lock: without
    // an answer the link is already gone.
    if (exchange_.Close(PasswordKind::KeyLock)) exchange_.Close(PasswordKind::Admin);
}

int RightsPanelLogic::OptionIndex(Option option) const {
    const int addr = option == Option::KeyLock ? kAutoKeyLockAddr : kRightsModeAddr;
    // Any nonzero stored value maps to index 1, so a stored 2 shows the same button as a stored 1.
    return model_.Item(0, addr).Value != 0 ? 1 : 0;
}

bool RightsPanelLogic::TransferRunning() const {
    return device_.Transfer().Busy();
}

bool RightsPanelLogic::Online() const {
    return device_.Link().Online();
}

// True means the command stops. A failed check with an empty message warns nothing but still stops
// the command.
bool RightsPanelLogic::Refuse(const PasswordCheck &check) {
    if (check.passed) return false;
    if (!check.message.isEmpty()) messages_.Warning(check.message);
    return true;
}

PasswordBox RightsPanelLogic::Verify(PasswordKind kind, QStringView password) {
    if (Blocked()) return PasswordBox::None;
    // busy_ stays set through the exchange's waits until this returns, so clicks handled during
    // those waits are turned away by Blocked.
    BusyScope busy(busy_);
    if (!Online()) {
        messages_.Warning(PasswordChecks::kOfflineText);
        return PasswordBox::None;
    }
    const PasswordCheck check = PasswordChecks::CheckVerify(password, kind);
    if (Refuse(check)) return check.focus;
    switch (exchange_.Verify(kind, password)) {
    case PasswordReply::NoReply:
        return PasswordBox::None;
    case PasswordReply::Accepted:
        if (kind == PasswordKind::KeyLock) {
            keyLockOptions_ = true;
        } else {
            rightsOptions_ = true;
            changeGroup_ = true;
        }
        return PasswordBox::None;
    // A refusal falls through to the wrong-password warning and sends the focus back to the Entry
    // box.
    case PasswordReply::Refused:
        break;
    }
    messages_.Warning(PasswordChecks::kWrongPasswordText);
    return PasswordBox::Entry;
}

PasswordBox RightsPanelLogic::Change(PasswordKind kind, QStringView old, QStringView fresh,
                                     QStringView confirm) {
    if (Blocked()) return PasswordBox::None;
    BusyScope busy(busy_);
    if (!Online()) {
        messages_.Warning(PasswordChecks::kOfflineText);
        return PasswordBox::None;
    }
    const PasswordCheck check = PasswordChecks::CheckChange(old, fresh, confirm, kind);
    if (Refuse(check)) return check.focus;
    switch (exchange_.Change(kind, old, fresh)) {
    // Every reply ends with PasswordBox::None, so no box takes the focus after a change has been
    // sent.
    case PasswordReply::NoReply:
        break;
    case PasswordReply::Accepted:
        messages_.Information(PasswordChecks::kChangedText);
        break;
    case PasswordReply::Refused:
        messages_.Warning(PasswordChecks::kChangeFailedText);
        break;
    }
    return PasswordBox::None;
}

bool RightsPanelLogic::OptionClicked(Option option, int index) {
    // An index other than 0 or 1 is refused like a blocked click, and the caller shows the store
    // again.
    if (!opened_ || Blocked() || (index != 0 && index != 1)) return false;
    BusyScope busy(busy_);
    const int addr = option == Option::KeyLock ? kAutoKeyLockAddr : kRightsModeAddr;
    // Slot 0 is written before anything is sent, so the store holds the choice even when the panel
    // is offline.
    model_.StoreWrite(addr, ParamField::Value, index);
    if (Online()) device_.SendCommand(Command::WriteParam, 0, addr);
    return true;
}
