#pragma once

#include <cstdint>
#include <vector>

// Why a request frame was not built. A refused frame is never transmitted.
enum class FrameRefusal : uint8_t {
    None,
    UnknownCommand,      // not one of the request commands
    AddrOutOfRange,      // Addr outside 0 ... 2999
    ModeOutOfRange,      // the mode byte would not fit 0 ... 255
    SlotOutOfRange,      // BassMode is neither 0 nor 1
    MenuRangeInvalid,    // MenuStart/MenuEnd of the kind do not describe a valid range
    ValueOutOfRange,     // an item that breaks the record rules (model/RecordRules.h)
    ReservedByte,        // a raw header byte would be 0xFD, 0xFE or 0xFF
    FrameTooLong,        // more than 252 bytes
    PasswordTypeUnknown, // neither the key-lock (0) nor the administrator (2) password
    PasswordOpUnknown,   // neither verify, change nor close
    PasswordDigitInvalid // a digit byte above 9
};

// The outcome of building one request frame.
struct FrameBuild {
    std::vector<uint8_t> bytes; // the complete frame; empty when refused
    FrameRefusal refusal = FrameRefusal::None;
    int offendingAddr = -1; // ValueOutOfRange: the address whose item could not travel

    bool ok() const { return refusal == FrameRefusal::None; }
};
