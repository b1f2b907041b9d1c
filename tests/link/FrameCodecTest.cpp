/*
 * Tests for FrameCodec, which turns a command, a mode and an address into the byte frame sent to
 * the speaker, taking values from a ParamModel. Build returns a FrameBuild holding either the
 * bytes or a refusal, plus the offending address for value errors. The fixture plants records in
 * the model's Store and Buffer tables; the tests check exact frames, which slot is read while
 * BassMode is 1, and the one-shot ModeOverride. They also check the rule that no raw byte may be
 * 0xFD, 0xFE or 0xFF, and the refusals for bad arguments, values, lengths and inconsistent model
 * state.
 */
#include "link/FrameCodec.h"
#include "HexBytes.h"
#include "ModelSetup.h"
#include "model/Conversions.h"
#include "model/ParamModel.h"

#include <gtest/gtest.h>

namespace {

// The codec is built on the fixture's model, so changes made to the model before a Build show up
// in that frame.
class FrameCodecTest : public ::testing::Test {
protected:
    ParamModel model;
    FrameCodec codec{model};

    // Build helper for cases that must succeed. A refusal fails the test, and its code is printed.
    std::vector<uint8_t> Frame(Command c, int mode, int addr) {
        FrameBuild b = codec.Build(c, mode, addr);
        EXPECT_TRUE(b.ok()) << "refusal " << static_cast<int>(b.refusal);
        return b.bytes;
    }

    // Build helper for cases that must be refused. A refused build also has to carry no bytes.
    FrameRefusal Refusal(Command c, int mode, int addr) {
        FrameBuild b = codec.Build(c, mode, addr);
        EXPECT_TRUE(b.bytes.empty());
        return b.refusal;
    }

    static constexpr ParamTableId kStore = ParamTableId::Store;
    static constexpr ParamTableId kBuffer = ParamTableId::Buffer;

    // Records laid down whole, past the edit rule.
    void Plain(ParamTableId t, int slot, int addr, int32_t value) {
        // Copies the existing record, so only the value and the in-use flag change and every other
        // field keeps what the model held.
        ParamItem i = model.Table(t)[slot][addr];
        i.Value = value;
        i.InUse = -1;
        model.ReplaceItems(t, slot, addr, {&i, 1});
    }

    // Marks the record as a band (ItemKind 1) with all its EQ fields. The off flag is stored as -1
    // and on as 0, the same convention InUse uses.
    void Band(ParamTableId t, int slot, int addr, uint8_t qType, int32_t sq, int32_t freq, bool off,
              int32_t gain, int32_t q) {
        ParamItem i = model.Table(t)[slot][addr];
        i.ItemKind = 1;
        i.QType = qType;
        i.SQ = sq;
        i.Freq = freq;
        i.EQdisabled = off ? -1 : 0;
        i.Gain = gain;
        i.Q = q;
        i.InUse = -1;
        model.ReplaceItems(t, slot, addr, {&i, 1});
    }

    // Kind 1 shortened to four addresses: plain, band, unused, plain; the
    // dancing slot differs in every value and does not mark the band itself.
    void SmallKindOne() {
        // Kind 1 now covers addresses 256 to 259. Address 258 is never written, so it keeps
        // whatever the model holds.
        model.SetMenuRange(1, 256, 259);
        Plain(kBuffer, 0, 256, 74);
        Band(kBuffer, 0, 257, 1, 10, 205, false, 250, 16);
        Plain(kBuffer, 0, 259, 500);
        Plain(kBuffer, 1, 256, 80);
        Band(kBuffer, 1, 257, 0, 10, 30, true, 300, 16);
        model_setup::PokeBuffer(model, 1, 257, ParamField::ItemKind, 0);
        Plain(kBuffer, 1, 259, 1);
    }
};

// Slot 0 of address 3 is an all-zero band and slot 1 a different one. The second WriteParam case
// sets BassMode to 1, so its frame has to carry slot 1's values.
TEST_F(FrameCodecTest, WorkedExamples) {
    Plain(kStore, 0, 0x0105, 300);
    Band(kStore, 0, 0x0003, 0, 0, 0, false, 0, 0);
    Band(kStore, 1, 0x0003, 0, 5, 120, true, 270, 40);

    struct Case {
        Command command;
        int mode, addr, bassMode;
        const char *frame;
    };
    const Case cases[] = {
        {Command::WriteParam, 0, 0x0105, 0, "FE 00 00 01 05 09 01 32 40"},
        {Command::WriteParam, 0, 0x0003, 1, "FE 00 01 00 03 0F 00 05 78 78 01 14 00 28 43"},
        {Command::SaveToMode, 2, 0, 0, "FE 03 02 00 00 09 23 23 52"},
        {Command::ReadModeNames, 0, 0, 0, "FE 04 23 23 23 09 23 23 BA"},
        {Command::ReadCurrentMode, 0, 0, 0, "FE 09 23 23 23 09 23 23 BF"},
        {Command::ReadStoredBlock, 3, 256, 0, "FE 01 03 01 00 09 23 23 52"},
        {Command::ReadCurrentBlock, 14, 256, 0, "FE 0B 0E 01 00 09 23 23 67"},
        {Command::SearchFrame, 5, 7, 0, "FE FA 23 23 23 0F 41 47 4E 5F 44 45 59 41 C8"},
    };
    for (const Case &c : cases) {
        // BassMode is set per case, so each frame depends only on its own row.
        model.SetBassMode(static_cast<uint8_t>(c.bassMode));
        EXPECT_EQ(Frame(c.command, c.mode, c.addr), HexBytes(c.frame)) << c.frame;
    }
}

// Address 2590 is global. With BassMode 1 the slot byte stays 0, and the value comes from slot 0,
// not from slot 1's 0.
TEST_F(FrameCodecTest, GlobalWriteParamUsesSlotZeroWhileDancing) {
    Plain(kStore, 0, 2590, 1);
    Plain(kStore, 1, 2590, 0);
    model.SetBassMode(1);
    const auto f = Frame(Command::WriteParam, 1, 2590);
    EXPECT_EQ(f[2], 0);
    // 2590 is 10 * 256 + 30, so the address goes out high byte first, in bytes 3 and 4.
    EXPECT_EQ(f[3], 10);
    EXPECT_EQ(f[4], 30);
    EXPECT_EQ(f[7], 1); // Value 1 from slot 0
}

// Whether a frame is the 15-byte band form or the 9-byte plain form depends only on slot 0's
// ItemKind. The field values still come from the dancing slot.
TEST_F(FrameCodecTest, BandFormIsDecidedBySlotZero) {
    Band(kStore, 0, 10, 0, 10, 100, false, 250, 16);
    Band(kStore, 1, 10, 2, 10, 100, false, 260, 16);
    model_setup::PokeStore(model, 1, 10, ParamField::ItemKind,
                           0); // the dancing copy's own kind is not consulted
    model.SetBassMode(1);
    EXPECT_EQ(Frame(Command::WriteParam, 0, 10).size(), 15u);
    EXPECT_EQ(Frame(Command::WriteParam, 0, 10)[6], 2); // QType of slot 1

    // Here it is the other way round: slot 0 is not a band, so the plain form is used even though
    // slot 1 says it is.
    model_setup::PokeStore(model, 0, 20, ParamField::ItemKind, 0);
    model_setup::PokeStore(model, 1, 20, ParamField::ItemKind,
                           1); // not a band as far as slot 0 is concerned
    EXPECT_EQ(Frame(Command::WriteParam, 0, 20).size(), 9u);
}

TEST_F(FrameCodecTest, ChecksumInReservedRangeBecomesZero) {
    // Header FE 00 00 01 05 09 sums to 13 (mod 256); the pair adds v for v < 250.
    struct Case {
        int32_t value;
        uint8_t checksum;
    };
    // With the header summing to 13, 239 gives 252 (0xFC), while 240, 241 and 242 would give 253,
    // 254 and 255 and are sent as zero. At 243 the sum wraps to 256, which is zero anyway.
    const Case cases[] = {{239, 0xFC}, {240, 0x00}, {241, 0x00}, {242, 0x00}, {243, 0x00}};
    for (const Case &c : cases) {
        Plain(kStore, 0, 0x0105, c.value);
        EXPECT_EQ(Frame(Command::WriteParam, 0, 0x0105).back(), c.checksum) << c.value;
    }
}

TEST_F(FrameCodecTest, GlobalAddressesForceModeZero) {
    // Addresses 2048 and 2560 are global, so the mode byte is 0 whatever mode was asked. Address
    // 1792 keeps its mode 3.
    EXPECT_EQ(Frame(Command::ReadStoredBlock, 3, 2048)[2], 0);
    EXPECT_EQ(Frame(Command::ReadCurrentBlock, 14, 2560)[2], 0);
    EXPECT_EQ(Frame(Command::ReadStoredBlock, 3, 1792)[2], 3);
}

TEST_F(FrameCodecTest, ModeOverrideReplacesModeOnceAndOnlyForModeCommands) {
    // Commands with no mode put the filler byte in byte 2 and Password puts 0. None of these
    // touches the override, as the check after them shows.
    codec.ModeOverride = 4;
    EXPECT_EQ(Frame(Command::ReadModeNames, 0, 0)[2], kFiller);
    EXPECT_EQ(Frame(Command::ReadCurrentMode, 0, 0)[2], kFiller);
    EXPECT_EQ(Frame(Command::Password, 2, 2)[2], 0);
    EXPECT_EQ(Frame(Command::SearchFrame, 0, 0)[2], kFiller);
    EXPECT_EQ(codec.ModeOverride, 4);

    // A block read takes the override once and clears it, so the next read uses its own mode
    // again.
    EXPECT_EQ(Frame(Command::ReadStoredBlock, 0, 2048)[2], 4);
    EXPECT_EQ(codec.ModeOverride, 0);
    EXPECT_EQ(Frame(Command::ReadStoredBlock, 0, 2048)[2], 0);

    for (Command c : {Command::ReadCurrentBlock, Command::SaveToMode, Command::WriteParam}) {
        codec.ModeOverride = 7;
        const auto f = Frame(c, 1, 2304);
        // WriteParam clears the override but keeps its slot byte, which is 0 at the default
        // BassMode. The other two commands put the override in the frame.
        EXPECT_EQ(f[2], c == Command::WriteParam ? 0 : 7);
        EXPECT_EQ(codec.ModeOverride, 0);
    }
}

TEST_F(FrameCodecTest, WriteParamConsumesOverrideButKeepsSlotByte) {
    model.SetBassMode(1);
    codec.ModeOverride = 9;
    const auto f = Frame(Command::WriteParam, 0, 0x0105);
    // Byte 2 is the slot chosen by BassMode 1, not the pending override 9.
    EXPECT_EQ(f[2], 1);
    EXPECT_EQ(codec.ModeOverride, 0);
}

// The override is cleared even when the build is refused, so a failed write cannot leave it aimed
// at a later request.
TEST_F(FrameCodecTest, RefusedFrameStillConsumesOverride) {
    codec.ModeOverride = 5;
    // 62500 is the smallest plain value that is refused, as UnrepresentableFramesAreRefused shows.
    Plain(kStore, 0, 2600, 62500);
    EXPECT_EQ(Refusal(Command::WriteParam, 0, 2600), FrameRefusal::ValueOutOfRange);
    EXPECT_EQ(codec.ModeOverride, 0);
    // The next block request is not redirected to the stale mode.
    EXPECT_EQ(Frame(Command::ReadStoredBlock, 2, 256)[2], 2);
}

TEST_F(FrameCodecTest, WriteStoredBlockSendsEveryAddressOfTheKind) {
    // A block frame holds every address of the kind, unused ones included, in address order, with
    // band records in their longer form.
    SmallKindOne();
    EXPECT_EQ(Frame(Command::WriteStoredBlock, 3, 256),
              HexBytes("FE 02 03 01 00 15 00 4A 01 0A 00 CD 01 00 00 10 00 00 02 00 4E"));
    // Mode 3 + 11 is the dancing slot of mode 3: values from slot 1, forms from slot 0.
    EXPECT_EQ(Frame(Command::WriteStoredBlock, 14, 256),
              HexBytes("FE 02 0E 01 00 15 00 50 00 0A 78 1E 01 32 00 10 00 00 00 01 58"));
}

TEST_F(FrameCodecTest, WriteStoredBlockOfGlobalKindUsesOverrideAndSlotZero) {
    // Kind 10 holds the two global addresses 2560 and 2561. For a global block the mode byte is
    // the override, 14, and the values are slot 0's.
    model.SetMenuRange(10, 2560, 2561);
    Plain(kBuffer, 0, 2560, 20);
    Plain(kBuffer, 0, 2561, 23);
    Plain(kBuffer, 1, 2560, 99);
    codec.ModeOverride = 14;
    const auto f = Frame(Command::WriteStoredBlock, 14, 2560);
    // The frame is 6 header bytes, 2 bytes for each of the two items and a checksum byte. Slot 1's
    // 99 never appears.
    EXPECT_EQ(f.size(), 11u);
    EXPECT_EQ(f[2], 14);
    EXPECT_EQ(f[6], 0);
    EXPECT_EQ(f[7], 20);
    EXPECT_EQ(f[9], 23);
}

TEST_F(FrameCodecTest, PasswordFrames) {
    // Digits 1 to 6 fill the first six places. The next six are then set to 9 down to 4, so the
    // two halves differ.
    for (int i = 0; i < kPasswordDigitCount; ++i)
        codec.PasswordDigits[i] = static_cast<uint8_t>((i + 1) % 10);
    codec.PasswordDigits[6] = 9;
    codec.PasswordDigits[7] = 8;
    codec.PasswordDigits[8] = 7;
    codec.PasswordDigits[9] = 6;
    codec.PasswordDigits[10] = 5;
    codec.PasswordDigits[11] = 4;

    EXPECT_EQ(Frame(Command::Password, 0, 0), HexBytes("FE 08 00 00 00 0B 01 02 03 04 1B"));
    EXPECT_EQ(Frame(Command::Password, 2, 1),
              HexBytes("FE 08 00 02 01 13 01 02 03 04 05 06 09 08 07 06 05 04 58"));
    EXPECT_EQ(Frame(Command::Password, 2, 2), HexBytes("FE 08 00 02 02 09 23 23 59"));

    struct Case {
        int type, op;
        std::size_t length;
    };
    // For every type and operation, byte 5 holds the total frame length, and bytes 3 and 4 hold
    // the type and operation. The close operation (2) is 9 bytes for both types.
    for (const Case &c : {Case{0, 0, 11}, Case{2, 0, 13}, Case{0, 1, 15}, Case{2, 1, 19},
                          Case{0, 2, 9}, Case{2, 2, 9}}) {
        const auto f = Frame(Command::Password, c.type, c.op);
        EXPECT_EQ(f.size(), c.length);
        EXPECT_EQ(f[5], c.length);
        EXPECT_EQ(f[3], c.type);
        EXPECT_EQ(f[4], c.op);
    }
}

// The password dialogs fill the codec's digits from typed text.
TEST_F(FrameCodecTest, PasswordChangeFromTypedDigits) {
    // DigitsToBuffer writes six digits starting at the given index: the current password at 0 and
    // the new one at 6.
    ASSERT_TRUE(Conversions::DigitsToBuffer(u"123456", 0, codec.PasswordDigits));
    ASSERT_TRUE(Conversions::DigitsToBuffer(u"654321", 6, codec.PasswordDigits));
    EXPECT_EQ(Frame(Command::Password, static_cast<int>(PasswordType::Admin),
                    static_cast<int>(PasswordOp::Change)),
              HexBytes("FE 08 00 02 01 13 01 02 03 04 05 06 06 05 04 03 02 01 46"));
}

TEST_F(FrameCodecTest, UnrepresentableFramesAreRefused) {
    // 62499 is the largest plain value accepted; 62500 and -1 are refused.
    Plain(kStore, 0, 1, 62499);
    Plain(kStore, 0, 2, 62500);
    Plain(kStore, 0, 3, -1);
    // A frequency of 362 is the last one the codec accepts here, and 363 is refused. The other
    // bands are refused for an SQ of 256 or -1 and a Q of 62500.
    Band(kStore, 0, 4, 0, 10, 362, true, 250, 16); // the last table entry, switched off
    Band(kStore, 0, 5, 0, 10, 363, true, 250, 16); // beyond the table
    Band(kStore, 0, 6, 0, 256, 100, false, 250, 16);
    Band(kStore, 0, 7, 0, 10, 100, false, 250, 62500);
    Band(kStore, 0, 8, 0, -1, 100, false, 250, 16);

    EXPECT_EQ(Frame(Command::WriteParam, 0, 1).size(), 9u);
    EXPECT_EQ(Frame(Command::WriteParam, 0, 4).size(), 15u);
    for (int addr : {2, 3, 5, 6, 7, 8}) {
        // A value refusal names the address of the record that caused it and carries no bytes.
        const FrameBuild b = codec.Build(Command::WriteParam, 0, addr);
        EXPECT_EQ(b.refusal, FrameRefusal::ValueOutOfRange) << addr;
        EXPECT_EQ(b.offendingAddr, addr);
        EXPECT_TRUE(b.bytes.empty());
    }
}

TEST_F(FrameCodecTest, BlockWithOneBadItemIsRefusedNamingIt) {
    SmallKindOne();
    // Address 258 is unused, but because every address is sent, its out-of-range value still
    // refuses the whole block and is the one named.
    model_setup::PokeBuffer(model, 0, 258, ParamField::Value, 70000); // unused addresses travel too
    const FrameBuild b = codec.Build(Command::WriteStoredBlock, 3, 256);
    EXPECT_EQ(b.refusal, FrameRefusal::ValueOutOfRange);
    EXPECT_EQ(b.offendingAddr, 258);
}

TEST_F(FrameCodecTest, DefaultLayoutBlocksFitOneFrame) {
    // With the default layout, every kind's block fits in one frame. Modes 0, 10 and 21 give the
    // same length for a kind, and byte 5 repeats that length.
    model.BuildDefaults();
    const std::size_t lengths[kMenuKinds] = {145, 143, 139, 187, 117, 93, 93, 89, 25, 25, 89};
    for (int kind = 0; kind < kMenuKinds; ++kind) {
        for (int mode : {0, 10, 21}) {
            const auto f = Frame(Command::WriteStoredBlock, mode, model.MenuStart[kind]);
            EXPECT_EQ(f.size(), lengths[kind]) << kind;
            EXPECT_EQ(f[5], lengths[kind]);
        }
    }
}

TEST_F(FrameCodecTest, OversizedBlockIsRefused) {
    // 122 plain items: 6 + 244 + checksum = 251 bytes. One more would give a
    // length byte of 253, a signal byte.
    model.SetMenuRange(0, 0, 121);
    EXPECT_EQ(Frame(Command::WriteStoredBlock, 0, 0).size(), 251u);
    // Keeping the start and moving the end to 122 adds one item, which gives 253 bytes and is
    // refused. A range reaching 2999 is refused for the same reason.
    model.SetMenuRange(0, model.MenuStart[0], 122);
    EXPECT_EQ(Refusal(Command::WriteStoredBlock, 0, 0), FrameRefusal::FrameTooLong);
    model.SetMenuRange(0, model.MenuStart[0], 2999);
    EXPECT_EQ(Refusal(Command::WriteStoredBlock, 0, 0), FrameRefusal::FrameTooLong);
}

// No raw byte field may carry 0xFD, 0xFE or 0xFF: the speaker would take it
// for a signal, a frame start or the sync word and lose the frame.
TEST_F(FrameCodecTest, EveryRawByteFieldRefusesTheReservedBytes) {
    struct BandCase {
        uint8_t qType;
        int32_t sq;
    };
    for (const BandCase c : {BandCase{0, 253}, BandCase{0, 254}, BandCase{0, 255},
                             BandCase{253, 10}, BandCase{254, 10}, BandCase{255, 10}}) {
        // The bad band is planted in both tables, so both commands meet it, whichever table each
        // reads.
        Band(kStore, 0, 1, c.qType, c.sq, 205, false, 250, 16);
        Band(kBuffer, 0, 1, c.qType, c.sq, 205, false, 250, 16);
        // Kind 0 is cut down to addresses 0 to 2, so the block holds the bad band at address 1.
        model.SetMenuRange(0, 0, 2);
        for (Command command : {Command::WriteParam, Command::WriteStoredBlock}) {
            const FrameBuild b = codec.Build(command, 0, command == Command::WriteParam ? 1 : 0);
            EXPECT_EQ(b.refusal, FrameRefusal::ValueOutOfRange)
                << int(c.qType) << " " << c.sq << " " << int(command);
            EXPECT_EQ(b.offendingAddr, 1);
            EXPECT_TRUE(b.bytes.empty());
        }
    }

    // 511 is 1 * 256 + 255, so its low byte is 0xFF. Header bytes from the address, the mode or
    // the override are all checked.
    Plain(kStore, 0, 253, 1); // an address whose low byte is a signal
    Plain(kStore, 0, 511, 1);
    struct HeaderCase {
        Command command;
        int mode, addr, modeOverride;
    };
    const HeaderCase headers[] = {
        {Command::WriteParam, 0, 253, 0},         {Command::WriteParam, 0, 511, 0},
        {Command::ReadStoredBlock, 253, 0, 0},    {Command::ReadCurrentBlock, 254, 256, 0},
        {Command::SaveToMode, 255, 0, 0},         {Command::ReadCurrentBlock, 0, 2048, 254},
        {Command::ReadStoredBlock, 0, 2304, 253}, {Command::SaveToMode, 0, 0, 255},
    };
    for (const HeaderCase &c : headers) {
        codec.ModeOverride = c.modeOverride;
        EXPECT_EQ(Refusal(c.command, c.mode, c.addr), FrameRefusal::ReservedByte)
            << int(c.command) << " " << c.mode << " " << c.addr << " " << c.modeOverride;
        // A header refusal clears the override as well.
        EXPECT_EQ(codec.ModeOverride, 0);
    }
    EXPECT_EQ(Frame(Command::SaveToMode, 252, 0)[2], 252); // the largest raw byte that may go

    for (uint8_t digit : {uint8_t(0xFD), uint8_t(0xFE), uint8_t(0xFF)}) {
        // The digits are reset before each case, so only the digit placed at index 1 can cause the
        // refusal.
        codec.PasswordDigits = {};
        codec.PasswordDigits[1] = digit;
        EXPECT_EQ(Refusal(Command::Password, 2, 0), FrameRefusal::PasswordDigitInvalid);
    }
}

TEST_F(FrameCodecTest, InvalidArgumentsAreRefused) {
    struct Case {
        Command command;
        int mode, addr;
        FrameRefusal refusal;
    };
    // Addresses from 3000 up and below 0 are out of range, as are modes of 256 and -1. Address
    // 2816 is not the start of any kind's menu range, password type 1 and operation 3 are unknown,
    // and command 5 is not a command.
    const Case cases[] = {
        {Command::WriteParam, 0, 3000, FrameRefusal::AddrOutOfRange},
        {Command::WriteParam, 0, -1, FrameRefusal::AddrOutOfRange},
        {Command::ReadStoredBlock, 0, 3000, FrameRefusal::AddrOutOfRange},
        {Command::ReadStoredBlock, 256, 0, FrameRefusal::ModeOutOfRange},
        {Command::SaveToMode, -1, 0, FrameRefusal::ModeOutOfRange},
        {Command::WriteStoredBlock, 0, 2816, FrameRefusal::MenuRangeInvalid},
        {Command::Password, 1, 0, FrameRefusal::PasswordTypeUnknown},
        {Command::Password, 0, 3, FrameRefusal::PasswordOpUnknown},
        {static_cast<Command>(5), 0, 0, FrameRefusal::UnknownCommand},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Refusal(c.command, c.mode, c.addr), c.refusal)
            << static_cast<int>(c.command) << " " << c.mode << " " << c.addr;
}

TEST_F(FrameCodecTest, InconsistentStateIsRefused) {
    // BassMode 2 names a slot that does not exist, so a per-mode address is refused. Global
    // address 2560 is not affected.
    model.SetBassMode(2);
    EXPECT_EQ(Refusal(Command::WriteParam, 0, 5), FrameRefusal::SlotOutOfRange);
    EXPECT_EQ(Frame(Command::WriteParam, 0, 2560)[2], 0); // globals do not use BassMode

    // A menu range that ends before it starts refuses that kind's block.
    model.SetMenuRange(2, 540, 530);
    EXPECT_EQ(Refusal(Command::WriteStoredBlock, 0, 512), FrameRefusal::MenuRangeInvalid);

    // A digit of 10 is not a single digit, so open is refused. Close still builds, because it
    // sends no digits.
    codec.PasswordDigits[3] = 10;
    EXPECT_EQ(Refusal(Command::Password, 0, 0), FrameRefusal::PasswordDigitInvalid);
    EXPECT_EQ(Frame(Command::Password, 0, 2).size(), 9u); // close sends no digits
}

} // namespace
