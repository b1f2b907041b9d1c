#pragma once

#include "link/Command.h"
#include "link/FrameBuild.h"
#include "link/WireFormat.h"

#include <array>
#include <cstdint>

class ParamModel;

// Builds the request frames of every command from the parameter model, the
// one-shot mode override and the password digits.
//
// A frame that the layout cannot carry is refused instead of being sent
// with truncated bytes or a raw signal byte: an item that breaks the record
// rules (model/RecordRules.h), a raw byte (mode, address, length) of 0xFD,
// 0xFE or 0xFF, more than 252 bytes, an address outside the store.
class FrameCodec {
public:
    explicit FrameCodec(const ParamModel &model) : model_(model) {}

    // One-shot mode number for the next frame of WriteParam, ReadStoredBlock,
    // WriteStoredBlock, SaveToMode or ReadCurrentBlock (0 = none). Every build
    // of those commands clears it, also a refused one, so that an override
    // meant for a request that never went out cannot redirect a later one.
    int32_t ModeOverride = 0;

    // One decimal digit (0 ... 9) per byte: the password at offset 0 and, for
    // a change, the new password directly behind the old one.
    std::array<uint8_t, kPasswordDigitCount> PasswordDigits{};

    // Builds the frame of command. For Password the mode argument is the
    // PasswordType and addr the PasswordOp.
    FrameBuild Build(Command command, int mode, int addr);

private:
    FrameBuild BuildWriteParam(std::vector<uint8_t> frame, int addr) const;
    FrameBuild BuildWriteStoredBlock(std::vector<uint8_t> frame, int mode, int addr) const;
    FrameBuild BuildPassword(std::vector<uint8_t> frame, int type, int op) const;

    const ParamModel &model_;
};
