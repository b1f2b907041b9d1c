/*
 * Simulates the speaker behind the link. Answer checks an incoming frame, logs it in requests_ and
 * dispatches on its command byte to handlers for parameter blocks, single parameters, mode names,
 * passwords and identification. Each handler returns a reply frame built by Reply, or an empty
 * array, which means no answer at all. current_ holds the settings playing now and stored_ holds
 * one saved copy per mode; SelectMode and SaveToMode copy between the two. Options inject faults:
 * shifted checksums, junk block acknowledgements, an extra block byte and refused passwords.
 */
#include "SpeakerDevice.h"

#include "link/Command.h"
#include "link/FrameCodec.h"
#include "link/WireFormat.h"
#include "model/Conversions.h"
#include "model/ParamModel.h"

#include <QStringEncoder>
#include <algorithm>

namespace {

// The console's default layout and values.
std::unique_ptr<ParamModel> Defaults() {
    auto model = std::make_unique<ParamModel>();
    model->BuildDefaults();
    return model;
}

// The wire form of one kind of the defaults, as WriteStoredBlock carries it.
std::vector<uint8_t> DefaultBlock(FrameCodec &codec, int slot, int kind) {
    // Builds a complete WriteStoredBlock frame and keeps only the payload, dropping the header and
    // the trailing checksum byte. kind*256 places the kind in the address's high byte, the byte
    // Answer passes on as the kind.
    const FrameBuild f =
        codec.Build(Command::WriteStoredBlock, slot == 0 ? 0 : kDancingModeOffset, kind * 256);
    return {f.bytes.begin() + kFrameHeaderLength, f.bytes.end() - 1};
}

// True only for exactly count characters, each an ASCII digit.
bool IsDigits(const QString &text, int count) {
    if (text.size() != count) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Compares raw digit values, not characters. For example, bytes {1,2,3,4} match "1234", but ASCII
// "1234" does not.
bool DigitsMatch(std::span<const uint8_t> digits, const QString &password) {
    if (digits.size() != size_t(password.size())) return false;
    for (size_t i = 0; i < digits.size(); ++i)
        if (digits[i] != password[qsizetype(i)].unicode() - u'0') return false;
    return true;
}

} // namespace

SpeakerDevice::SpeakerDevice(SpeakerOptions options)
    : SpeakerDevice(std::move(options), *Defaults()) {}

SpeakerDevice::SpeakerDevice(SpeakerOptions options, const ParamModel &defaults)
    : options_(std::move(options)), layout_(defaults) {
    FrameCodec codec(defaults);
    for (int kind = 0; kind < SpeakerLayout::kKinds; ++kind) {
        current_.singing[kind] = DefaultBlock(codec, 0, kind);
        // Only kinds that have a dancing copy get one.
        if (kind < int(current_.dancing.size()))
            current_.dancing[kind] = DefaultBlock(codec, 1, kind);
    }
    // Every stored mode starts as an identical copy of the defaults.
    stored_.fill(current_);
    // An out-of-range initial mode is clamped. For example, -1 becomes 0.
    currentMode_ = std::clamp(options_.initialMode, 0, kModeCount - 1);
    for (int m = 0; m < kModeCount; ++m) SetName(m, QStringLiteral("模式%1").arg(m + 1));
    // A configured password is used only if it has exactly the right number of digits (4 and 6);
    // otherwise the fixed default is used.
    passwords_ = {
        IsDigits(options_.keyLockPassword, 4) ? options_.keyLockPassword : QStringLiteral("1234"),
        IsDigits(options_.adminPassword, 6) ? options_.adminPassword : QStringLiteral("123456")};
    rightsMode_ = options_.rightsMode != 0;
    autoKeyLock_ = options_.autoKeyLock != 0;
}

QByteArray SpeakerDevice::Reply(QByteArray payload) const {
    QByteArray f;
    f.append(char(kFrameStart));
    // The length byte counts the start, length and checksum bytes plus the payload. A two-byte
    // acknowledgement therefore gives a length byte of 5 and a five-byte frame.
    f.append(char(payload.size() + 3));
    f.append(payload);
    // The checksum covers everything before it: start, length and payload.
    uint8_t checksum = FrameChecksum(
        std::span(reinterpret_cast<const uint8_t *>(f.constData()), size_t(f.size())));
    // Still below FD, so that the wrong checksum is not read as a signal.
    if (options_.corruptChecksums) checksum = (checksum + 1) % kDeviceSignal;
    f.append(char(checksum));
    return f;
}

QByteArray SpeakerDevice::Ack(uint8_t command, uint8_t result) const {
    return Reply(QByteArray{} + char(command) + char(result));
}

QByteArray SpeakerDevice::Answer(std::span<const uint8_t> frame) {
    // Frames shorter than 9 bytes, or whose byte 5 disagrees with the actual size, are dropped
    // without being logged. The payload is bytes 6 up to, but not including, the last byte, so a
    // 9-byte frame has a 2-byte payload.
    if (frame.size() < 9 || frame.size() != frame[5]) return {};
    requests_.append(QByteArray(reinterpret_cast<const char *>(frame.data()), frame.size()));
    const std::span<const uint8_t> payload = frame.subspan(6, frame.size() - 7);
    // The address is big-endian in bytes 3 and 4. Block commands read byte 3 alone as the kind.
    const int addr = frame[3] * 256 + frame[4];
    switch (Command(frame[1])) {
    case Command::WriteParam:
        return WriteParam(frame[2], addr, payload);
    case Command::ReadStoredBlock:
        return ReadBlock(frame[2], frame[3], false);
    case Command::ReadCurrentBlock:
        return ReadBlock(frame[2], frame[3], true);
    case Command::WriteStoredBlock:
        return WriteBlock(frame[2], frame[3], payload);
    case Command::SaveToMode:
        return SaveToMode(frame[2]);
    case Command::ReadModeNames:
        return ModeNames();
    case Command::Password:
        return Password(frame[3], frame[4], payload);
    case Command::ReadCurrentMode:
        return Ack(frame[1], uint8_t(currentMode_));
    case Command::SearchFrame:
        return Identification(payload);
    }
    // An unknown command gets no answer, but it has already been logged in requests_.
    return {};
}

// For example, the byte kDancingModeOffset + 2 splits into mode 2 and slot 1.
bool SpeakerDevice::SplitModeByte(uint8_t byte, int kind, int &mode, int &slot) {
    mode = byte % kDancingModeOffset;
    slot = byte / kDancingModeOffset;
    // Global kinds have no dancing copy.
    return slot == 0 || (slot == 1 && kind < 8);
}

// Copies the requested block. Kind 10 gets the device-wide flags written in as value pairs,
// value/250 then value%250, so a set flag becomes bytes {0,1}.
QByteArray SpeakerDevice::BlockReply(const SpeakerMode &mode, int slot, int kind) const {
    QByteArray payload(reinterpret_cast<const char *>(mode.Block(slot, kind).data()),
                       qsizetype(mode.Block(slot, kind).size()));
    if (kind == 10) {
        // Rights and key lock belong to the device, not to a mode.
        auto put = [&](int addr, int value) {
            const auto place = layout_.PlaceOf(addr);
            if (!place) return;
            payload[place->offset] = char(value / 250);
            payload[place->offset + 1] = char(value % 250);
        };
        put(kRightsModeAddr, rightsMode_);
        put(kAutoKeyLockAddr, autoKeyLock_);
    }
    // The longBlocks fault makes the block one byte longer than the layout says.
    if (options_.longBlocks) payload.append(char(0));
    return Reply(payload);
}

// Switching modes replaces current_ with the stored copy, so unsaved edits are lost. Selecting the
// mode already playing keeps them.
void SpeakerDevice::SelectMode(int mode) {
    if (mode == currentMode_) return;
    current_ = stored_[mode];
    currentMode_ = mode;
}

QByteArray SpeakerDevice::ReadBlock(uint8_t modeByte, uint8_t kindByte, bool current) {
    int mode = 0, slot = 0;
    if (kindByte >= SpeakerLayout::kKinds || !SplitModeByte(modeByte, kindByte, mode, slot))
        return {};
    // Reading stored settings never changes the playing mode.
    if (!current) return BlockReply(stored_[mode], slot, kindByte);
    // Reading the current settings of another mode switches the speaker to it.
    SelectMode(mode);
    return BlockReply(current_, slot, kindByte);
}

QByteArray SpeakerDevice::WriteBlock(uint8_t modeByte, uint8_t kindByte,
                                     std::span<const uint8_t> payload) {
    int mode = 0, slot = 0;
    if (kindByte >= SpeakerLayout::kKinds || !SplitModeByte(modeByte, kindByte, mode, slot) ||
        payload.size() != size_t(layout_.BlockBytes(kindByte)))
        return {};
    // With junkBlockAcks on, the block is neither stored nor applied.
    if (options_.junkBlockAcks) return Reply(QByteArray("\x17\x2A\x00\x63", 4));
    stored_[mode].Block(slot, kindByte).assign(payload.begin(), payload.end());
    // The mode that is playing plays what was written into it.
    if (mode == currentMode_) current_.Block(slot, kindByte).assign(payload.begin(), payload.end());
    return Ack(uint8_t(Command::WriteStoredBlock), kAccepted);
}

QByteArray SpeakerDevice::WriteParam(uint8_t slot, int addr, std::span<const uint8_t> payload) {
    const auto place = layout_.PlaceOf(addr);
    // The payload must have the parameter's exact width, and the slot must be 0 or 1.
    if (!place || payload.size() != size_t(place->width) || slot > 1) return {};
    const uint8_t command = uint8_t(Command::WriteParam);
    if (addr == kRightsModeAddr || addr == kAutoKeyLockAddr) {
        // Only while the guarding password is open; acknowledged either way,
        // as the protocol has no refusal for a parameter.
        const bool rights = addr == kRightsModeAddr;
        // A refusal writes nothing, neither the flag nor the block bytes.
        if (!open_[rights ? 1 : 0]) return Ack(command, kRefused);
        (rights ? rightsMode_ : autoKeyLock_) = DecodeValuePair(payload[0], payload[1]) != 0;
    }
    // Writes go only to current_. The stored copy changes only through SaveToMode or WriteBlock.
    auto write = [&](int s) {
        std::vector<uint8_t> &block = current_.Block(s, place->kind);
        std::copy(payload.begin(), payload.end(), block.begin() + place->offset);
    };
    // Kinds 8 and up have only slot 0. Shared parameters are written to both slots, and all others
    // go to the slot that was asked for.
    if (place->kind >= 8) {
        write(0);
    } else if (place->shared) {
        write(0);
        write(1);
    } else {
        write(slot);
    }
    return Ack(command, kAccepted);
}

QByteArray SpeakerDevice::SaveToMode(uint8_t modeByte) {
    if (modeByte >= kModeCount) return {};
    // current_ is kept as it is and the mode simply takes its contents, so no reload follows.
    stored_[modeByte] = current_;
    currentMode_ = modeByte;
    return Ack(uint8_t(Command::SaveToMode), kAccepted);
}

QByteArray SpeakerDevice::ModeNames() const {
    QByteArray payload;
    for (const QByteArray &name : names_)
        payload.append(name.leftJustified(Conversions::kModeNameBytes, '\0', true));
    return Reply(payload);
}

// Rejects a bad mode, a name GBK cannot encode, one that is too long, and any byte that is zero or
// at least kDeviceSignal. On rejection the old name stays.
bool SpeakerDevice::SetName(int mode, const QString &name) {
    if (mode < 0 || mode >= kModeCount) return false;
    QStringEncoder gbk("GBK");
    const QByteArray bytes = gbk.encode(name);
    if (gbk.hasError() || bytes.size() > Conversions::kModeNameBytes) return false;
    for (char c : bytes)
        if (uint8_t(c) >= kDeviceSignal || c == '\0') return false;
    names_[mode] = bytes;
    return true;
}

QString SpeakerDevice::Name(int mode) const {
    return Conversions::NameFromBytes(
        std::span(reinterpret_cast<const uint8_t *>(names_.at(mode).constData()),
                  size_t(names_.at(mode).size())),
        0);
}

QByteArray SpeakerDevice::Password(uint8_t type, uint8_t op, std::span<const uint8_t> digits) {
    const uint8_t command = uint8_t(Command::Password);
    int which = 0;
    if (type == uint8_t(PasswordType::KeyLock))
        which = 0;
    else if (type == uint8_t(PasswordType::Admin))
        which = 1;
    else
        return {};
    // Key-lock passwords have 4 digits and admin passwords have 6.
    const size_t n = which == 0 ? 4 : 6;
    switch (PasswordOp(op)) {
    case PasswordOp::Verify: {
        // A wrong digit count gets no answer at all, not a refusal.
        if (digits.size() != n) return {};
        const bool ok = !options_.refusePasswords && DigitsMatch(digits, passwords_[which]);
        if (ok) open_[which] = true;
        return Ack(command, ok ? kAccepted : kRefused);
    }
    case PasswordOp::Change: {
        // The payload is the old digits followed by the new ones. A new digit above 9 drops the
        // request even if the old digits matched.
        if (digits.size() != 2 * n) return {};
        const bool ok =
            !options_.refusePasswords && DigitsMatch(digits.first(n), passwords_[which]);
        for (uint8_t d : digits.subspan(n))
            if (d > 9) return {};
        // A successful change does not open the password; only Verify does.
        if (ok) {
            QString fresh;
            for (uint8_t d : digits.subspan(n)) fresh.append(QChar(u'0' + d));
            passwords_[which] = fresh;
        }
        return Ack(command, ok ? kAccepted : kRefused);
    }
    case PasswordOp::Close:
        // Closing is accepted whether or not the password was open.
        open_[which] = false;
        return Ack(command, kAccepted);
    }
    return {};
}

QByteArray SpeakerDevice::Identification(std::span<const uint8_t> payload) const {
    // The payload must equal kSearchToken exactly, length included.
    if (!std::equal(payload.begin(), payload.end(), kSearchToken.begin(), kSearchToken.end()))
        return {};
    return Reply(QByteArray("_TVR-07") + options_.variant);
}

// Writes bytes 0 and 5 into the key-shift pair of the singing block. It returns a bare
// kDeviceSignal byte rather than a Reply frame.
QByteArray SpeakerDevice::ResetKeyShift() {
    const auto place = layout_.PlaceOf(kKeyShiftAddr);
    if (place) {
        current_.singing[place->kind][place->offset] = 0;
        current_.singing[place->kind][place->offset + 1] = 5;
    }
    return QByteArray(1, char(kDeviceSignal));
}

// Returns -1 for an unknown address. Kinds 8 and up are read from slot 0 whatever slot is asked
// for.
int32_t SpeakerDevice::CurrentValue(int slot, int addr) const {
    const auto place = layout_.PlaceOf(addr);
    if (!place) return -1;
    const std::vector<uint8_t> &block = current_.Block(place->kind >= 8 ? 0 : slot, place->kind);
    return DecodeValuePair(block[place->offset], block[place->offset + 1]);
}
