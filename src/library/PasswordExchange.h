#pragma once

#include "library/PasswordChecks.h"

#include <QStringView>

class DeviceLink;

// The speaker's answer to a Password request. NoReply: the exchange got no
// valid reply; the connection manager has reported the time-out and taken
// the link offline, so the caller does nothing further.
enum class PasswordReply { NoReply, Accepted, Refused };

// The Password requests: verify, change, lock again. The digits travel in
// the codec's PasswordDigits (one digit value per byte, the password at
// offset 0, a new password directly behind the old one), which is cleared
// after every request, answered or not, so that no password stays in
// memory. A reply is an acceptance when payload byte 1 is 'S'.
//
// Texts must already have passed PasswordChecks (n decimal digits);
// otherwise nothing is sent and the result is NoReply. The link must
// outlive this object.
class PasswordExchange {
public:
    static constexpr uint8_t kAccepted = 'S';

    explicit PasswordExchange(DeviceLink &device) : device_(device) {}

    PasswordReply Verify(PasswordKind kind, QStringView password);
    PasswordReply Change(PasswordKind kind, QStringView old, QStringView fresh);
    // Locks the password again; true when the speaker answered.
    bool Close(PasswordKind kind);

private:
    PasswordReply Send(PasswordKind kind, PasswordOp op);

    DeviceLink &device_;
};
