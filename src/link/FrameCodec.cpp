#include "link/FrameCodec.h"

#include "model/ParamModel.h"
#include "model/RecordRules.h"

#include <algorithm>

namespace {

FrameBuild Refuse(FrameRefusal why, int addr = -1) {
    FrameBuild b;
    b.refusal = why;
    b.offendingAddr = addr;
    return b;
}

bool AddrInStore(int addr) {
    return addr >= 0 && addr < kAddrCount;
}

// Every item that passes the record rules has a wire form without a
// reserved byte: value pairs stay below 250 in both bytes, QType and SQ are
// sent raw.
static_assert(RecordRules::kMaxValue == kMaxPairValue);
static_assert(RecordRules::kMaxFreqIndex + kDisabledFreqOffset <= kMaxPairValue);
static_assert(RecordRules::kMaxBandGain <= kMaxPairValue && RecordRules::kMinBandGain >= 0);
static_assert(!IsReservedByte(RecordRules::kMaxQType) && !IsReservedByte(RecordRules::kMaxQIndex));

bool FitsByte(int64_t v) {
    return v >= 0 && v <= 255;
}

uint8_t HighByte(int addr) {
    return static_cast<uint8_t>(addr / 256);
}
uint8_t LowByte(int addr) {
    return static_cast<uint8_t>(addr % 256);
}

// Appends one item in its wire form: the 8-byte band form or the Value pair.
// False when the item breaks the record rules; nothing is appended then.
bool AppendItem(std::vector<uint8_t> &out, const ParamItem &item, bool band) {
    if (RecordRules::ValueFault(item, band)) return false;
    if (!band) {
        AppendValuePair(out, item.Value);
        return true;
    }
    const int64_t freq = BandFreqOnWire(item);
    out.push_back(item.QType);
    out.push_back(static_cast<uint8_t>(item.SQ));
    AppendValuePair(out, static_cast<int32_t>(freq));
    AppendValuePair(out, item.Gain);
    AppendValuePair(out, item.Q);
    return true;
}

void AppendFiller(std::vector<uint8_t> &frame) {
    frame.push_back(kFiller);
    frame.push_back(kFiller);
}

// Sets the length byte and appends the checksum. The last guard against a
// signal byte: nothing behind the frame start may be 0xFD ... 0xFF (the
// checksum avoids them by itself).
FrameBuild Finish(std::vector<uint8_t> frame) {
    const std::size_t length = frame.size() + 1;
    if (length > kMaxFrameLength) return Refuse(FrameRefusal::FrameTooLong);
    frame[5] = static_cast<uint8_t>(length);
    if (std::any_of(frame.begin() + 1, frame.end(), IsReservedByte))
        return Refuse(FrameRefusal::ReservedByte);
    frame.push_back(FrameChecksum(frame));
    FrameBuild b;
    b.bytes = std::move(frame);
    return b;
}

bool UsesModeByte(Command c) {
    switch (c) {
    case Command::WriteParam:
    case Command::ReadStoredBlock:
    case Command::WriteStoredBlock:
    case Command::SaveToMode:
    case Command::ReadCurrentBlock:
        return true;
    default:
        return false;
    }
}

} // namespace

FrameBuild FrameCodec::Build(Command command, int mode, int addr) {
    if (command == Command::SearchFrame) {
        const auto search = SearchFrameBytes();
        FrameBuild b;
        b.bytes.assign(search.begin(), search.end());
        return b;
    }

    // Global parameters live in slot 0 and are always addressed as mode 0.
    if (addr >= kGlobalAddr) mode = 0;

    std::vector<uint8_t> frame{
        kFrameStart, static_cast<uint8_t>(command), kFiller, kFiller, kFiller, 0};
    frame.reserve(kMaxFrameLength + 1);

    if (UsesModeByte(command)) {
        const int modeByte = ModeOverride != 0 ? ModeOverride : mode;
        ModeOverride = 0;
        if (!AddrInStore(addr)) return Refuse(FrameRefusal::AddrOutOfRange, addr);
        // WriteParam replaces byte 2 by its slot byte, so its mode is irrelevant.
        if (command != Command::WriteParam && !FitsByte(modeByte))
            return Refuse(FrameRefusal::ModeOutOfRange);
        if (command != Command::WriteParam && IsReservedByte(modeByte))
            return Refuse(FrameRefusal::ReservedByte);
        if (IsReservedByte(LowByte(addr))) return Refuse(FrameRefusal::ReservedByte, addr);
        frame[2] = static_cast<uint8_t>(modeByte);
        frame[3] = HighByte(addr);
        frame[4] = LowByte(addr);
    }

    switch (command) {
    case Command::WriteParam:
        return BuildWriteParam(std::move(frame), addr);
    case Command::WriteStoredBlock:
        return BuildWriteStoredBlock(std::move(frame), mode, addr);
    case Command::Password:
        return BuildPassword(std::move(frame), mode, addr);
    case Command::ReadStoredBlock:
    case Command::SaveToMode:
    case Command::ReadModeNames:
    case Command::ReadCurrentMode:
    case Command::ReadCurrentBlock:
        AppendFiller(frame);
        return Finish(std::move(frame));
    default:
        return Refuse(FrameRefusal::UnknownCommand);
    }
}

FrameBuild FrameCodec::BuildWriteParam(std::vector<uint8_t> frame, int addr) const {
    const int slot = model_.EditSlot(addr);
    if (slot < 0 || slot > 1) return Refuse(FrameRefusal::SlotOutOfRange, addr);
    frame[2] = static_cast<uint8_t>(slot);
    const ParamTable &store = model_.ParamStore();
    // The layout (band or plain) is decided by slot 0; the values come from the edit slot.
    const bool band = store[0][addr].ItemKind == 1;
    if (!AppendItem(frame, store[slot][addr], band))
        return Refuse(FrameRefusal::ValueOutOfRange, addr);
    return Finish(std::move(frame));
}

FrameBuild FrameCodec::BuildWriteStoredBlock(std::vector<uint8_t> frame, int mode, int addr) const {
    const int kind = addr / 256;
    if (kind >= kMenuKinds) return Refuse(FrameRefusal::MenuRangeInvalid, addr);
    const int first = model_.MenuStart[kind];
    const int last = model_.MenuEnd[kind];
    if (!AddrInStore(first) || !AddrInStore(last) || last < first)
        return Refuse(FrameRefusal::MenuRangeInvalid, addr);

    const int slot = (addr < kGlobalAddr && mode >= kDancingModeOffset) ? 1 : 0;
    const ParamTable &buffer = model_.ModeBuffer();
    for (int a = first; a <= last; ++a) {
        if (!AppendItem(frame, buffer[slot][a], buffer[0][a].ItemKind == 1))
            return Refuse(FrameRefusal::ValueOutOfRange, a);
        if (frame.size() >= kMaxFrameLength) return Refuse(FrameRefusal::FrameTooLong);
    }
    return Finish(std::move(frame));
}

FrameBuild FrameCodec::BuildPassword(std::vector<uint8_t> frame, int type, int op) const {
    int digits = 0;
    if (type == static_cast<int>(PasswordType::KeyLock))
        digits = 4;
    else if (type == static_cast<int>(PasswordType::Admin))
        digits = 6;
    else
        return Refuse(FrameRefusal::PasswordTypeUnknown);

    if (op == static_cast<int>(PasswordOp::Change))
        digits *= 2;
    else if (op == static_cast<int>(PasswordOp::Close))
        digits = 0;
    else if (op != static_cast<int>(PasswordOp::Verify))
        return Refuse(FrameRefusal::PasswordOpUnknown);

    frame[2] = 0;
    frame[3] = static_cast<uint8_t>(type);
    frame[4] = static_cast<uint8_t>(op);
    if (digits == 0) {
        AppendFiller(frame);
        return Finish(std::move(frame));
    }
    for (int i = 0; i < digits; ++i) {
        // A digit byte is not escaped on the wire; anything above 9 could be
        // read as a frame start or signal by the speaker.
        if (PasswordDigits[i] > 9) return Refuse(FrameRefusal::PasswordDigitInvalid);
        frame.push_back(PasswordDigits[i]);
    }
    return Finish(std::move(frame));
}
