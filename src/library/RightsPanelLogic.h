#pragma once

#include "library/PasswordChecks.h"
#include "library/PasswordExchange.h"

#include <QStringView>

class DeviceLink;
class MessageService;
class ParamModel;

// What the rights and password panel does, without widgets; the panel
// (console/RightsPanel.h) shows this state and hands in the typed texts.
// The same panel sits in the program manager and in the rights window.
//
// Two option groups show the speaker's switches of the store (slot 0):
// AutoKeyLock (2574; Option1: 1 "启用", 0 "禁用") and RightsMode (2592;
// Option2: 1 "管理员", 0 "来宾"); any value other than 0 shows as 1. The
// key-lock options are enabled by an accepted key-lock verification; the
// rights options and the change group by an accepted administrator
// verification. They stay enabled until the window closes.
//
// Commands that arrive while an exchange of the panel waits, or while a
// whole-mode transfer runs (events keep running in their waits, and a reply
// ends every wait), are ignored: a disabled window takes no clicks. Every command needs the link
// and says "未联机时，不可执行此操作！" offline. Failed checks give their message (PasswordChecks)
// and name the box to focus; a lost link is reported by the connection manager only.
//
// Lifecycle: WindowOpened when the window has loaded (the options show the
// store, everything is locked, and from then on option clicks count);
// WindowClosing when it closes (while online: the key-lock password is
// locked again and, only when the speaker answered that, the administrator
// password; nothing is sent offline). The model, link and message service
// must outlive this object.
class RightsPanelLogic {
public:
    static constexpr int kAutoKeyLockAddr = 2574;
    static constexpr int kRightsModeAddr = 2592;

    // The two option groups: Option1 and Option2.
    enum class Option { KeyLock, Rights };

    RightsPanelLogic(ParamModel &model, DeviceLink &device, MessageService &messages);

    void WindowOpened();
    void WindowClosing();
    bool Opened() const { return opened_; }
    // A whole-mode transfer runs; the window should not close now (its lock
    // requests would land inside the transfer).
    bool TransferRunning() const;

    // The option button a group shows: 1 or 0, from the store.
    int OptionIndex(Option option) const;
    bool OptionsEnabled(Option option) const {
        return option == Option::KeyLock ? keyLockOptions_ : rightsOptions_;
    }
    // The six boxes and two buttons of the password-change group.
    bool ChangeEnabled() const { return changeGroup_; }

    // "确认" of a group: the box to put the focus into (None when none).
    PasswordBox Verify(PasswordKind kind, QStringView password);

    // "修改" of a column: the box to put the focus into (None when none).
    // The boxes keep their texts whatever happens.
    PasswordBox Change(PasswordKind kind, QStringView old, QStringView fresh, QStringView confirm);

    // A click on an option button (index 0 or 1). Before WindowOpened it
    // changes nothing (the window setting its buttons); after, the index
    // goes into slot 0 of the parameter and, while online, to the speaker
    // with WriteParam. False when the click was not taken (before
    // WindowOpened, or during an exchange): the panel shows the store again.
    bool OptionClicked(Option option, int index);

private:
    bool Online() const;
    bool Blocked() const { return busy_ || TransferRunning(); }
    bool Refuse(const PasswordCheck &check);

    ParamModel &model_;
    DeviceLink &device_;
    MessageService &messages_;
    PasswordExchange exchange_;
    bool opened_ = false;
    bool keyLockOptions_ = false;
    bool rightsOptions_ = false;
    bool changeGroup_ = false;
    bool busy_ = false;
};
