/*
 * Sends the speaker's password requests. Each public call puts the digits into the codec's
 * PasswordDigits and calls Send, which issues one Password command and reads the acceptance byte.
 * A scoped wiper clears the buffer on every return.
 */
#include "library/PasswordExchange.h"

#include "link/DeviceLink.h"
#include "model/Conversions.h"

namespace {

// Clears the digit buffer when it goes, whatever happened in between.
class DigitsWiper {
public:
    explicit DigitsWiper(FrameCodec &codec) : codec_(codec) {}
    ~DigitsWiper() { codec_.PasswordDigits.fill(0); }
    DigitsWiper(const DigitsWiper &) = delete;
    DigitsWiper &operator=(const DigitsWiper &) = delete;

private:
    FrameCodec &codec_;
};

bool FitsKind(QStringView text, PasswordKind kind) {
    return text.size() == PasswordChecks::DigitCount(kind) &&
           PasswordChecks::Test(text) == PasswordChecks::DigitTest::Digits;
}

} // namespace

PasswordReply PasswordExchange::Verify(PasswordKind kind, QStringView password) {
    FrameCodec &codec = device_.Codec();
    // The wiper is built before validation, so every return clears the buffer, the early NoReply
    // included. It clears only after Send, once the digits have gone out.
    DigitsWiper wipe(codec);
    if (!FitsKind(password, kind) ||
        !Conversions::DigitsToBuffer(password, 0, codec.PasswordDigits))
        return PasswordReply::NoReply;
    return Send(kind, PasswordOp::Verify);
}

PasswordReply PasswordExchange::Change(PasswordKind kind, QStringView old, QStringView fresh) {
    FrameCodec &codec = device_.Codec();
    DigitsWiper wipe(codec);
    const int n = PasswordChecks::DigitCount(kind);
    if (!FitsKind(old, kind) || !FitsKind(fresh, kind) ||
        !Conversions::DigitsToBuffer(old, 0, codec.PasswordDigits) ||
        !Conversions::DigitsToBuffer(fresh, n, codec.PasswordDigits))
        return PasswordReply::NoReply;
    return Send(kind, PasswordOp::Change);
}

bool PasswordExchange::Close(PasswordKind kind) {
    DigitsWiper wipe(device_.Codec());
    // A Refused answer still counts as answered here.
    return Send(kind, PasswordOp::Close) != PasswordReply::NoReply;
}

PasswordReply PasswordExchange::Send(PasswordKind kind, PasswordOp op) {
    if (!device_.SendCommand(Command::Password, int(PasswordChecks::TypeOf(kind)), int(op)))
        return PasswordReply::NoReply;
    const ConnectionManager &link = device_.Link();
    const bool accepted =
        link.Parser().LastPayloadLength() >= 2 && link.ReceiveData()[1] == kAccepted;
    return accepted ? PasswordReply::Accepted : PasswordReply::Refused;
}
