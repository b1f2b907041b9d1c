/*
 * Drives the simulated SpeakerDevice through SpeakerStream with request frames from the real
 * FrameCodec, and reads its answers with the real ReceiveParser. The fixture is the parser's
 * listener: always online and refusing identification, so every good answer frame, the search
 * answer included, counts as a reply. Send builds a request from the ParamModel, SendRaw feeds
 * bytes and reports whether any reply came back, and Reply reads a byte of the last payload.
 * SetValue and Password place values in the model and codec before a request carries them. The
 * tests check answers, device state after writes, mode switches, password rules, names and
 * injected faults.
 */
#include "SpeakerDevice.h"
#include "LinkTestSupport.h"
#include "ModelSetup.h"
#include "SpeakerStream.h"
#include "link/FrameCodec.h"
#include "link/ReceiveParser.h"
#include "link/WireFormat.h"
#include "model/Conversions.h"
#include "model/ParamModel.h"

#include <gtest/gtest.h>

namespace {

// Builds console frames with the real codec and reads the speaker's answers
// with the real parser.
class SpeakerDeviceTest : public ::testing::Test, private ReceiveListener {
protected:
    // The codec builds frames from the model, so the defaults must exist before any request is
    // sent.
    SpeakerDeviceTest() { model.BuildDefaults(); }

    // Sends one request; true when a good reply came back.
    bool Send(Command command, int mode, int addr) {
        const FrameBuild f = codec.Build(command, mode, addr);
        // A frame the codec refused to build would make the test send garbage; this flags it at
        // the source.
        EXPECT_TRUE(f.ok());
        return SendRaw(
            QByteArray(reinterpret_cast<const char *>(f.bytes.data()), qsizetype(f.bytes.size())));
    }
    bool SendRaw(const QByteArray &bytes) {
        // Reset per request so a reply to an earlier request cannot make this one look answered.
        replies = 0;
        // The returned bytes are what the speaker wrote back, so they are handed straight to the
        // parser.
        const QByteArray out = stream.Feed(bytes);
        parser.ReceiveBytes(
            std::span(reinterpret_cast<const uint8_t *>(out.constData()), size_t(out.size())));
        return replies > 0;
    }
    uint8_t Reply(int i) const { return parser.ReceiveData()[i]; }
    bool Password(PasswordType type, PasswordOp op, const QString &digits) {
        for (int i = 0; i < digits.size(); ++i)
            codec.PasswordDigits[i] = uint8_t(digits[i].unicode() - '0');
        // The password type and operation travel in the mode and address arguments of the frame.
        return Send(Command::Password, int(type), int(op));
    }
    void SetValue(int slot, int addr, int value) {
        // Sets the bass mode to the slot the value is poked into;
        // WriteParamFollowsTheSharingOfTheAddress relies on this to reach slot 1.
        model.SetBassMode(uint8_t(slot));
        model_setup::PokeStore(model, slot, addr, ParamField::Value, value);
    }

    ParamModel model;
    FrameCodec codec{model};
    SpeakerDevice device;
    SpeakerStream stream{device};
    // The fixture passes itself as listener, so the overrides below decide how frames are
    // classified.
    ReceiveParser parser{*this};
    int replies = 0;

private:
    bool IsOnline() const override { return true; }
    void SyncEchoReceived() override {}
    void KeyShiftResetReceived() override {}
    void ReplyReceived() override { ++replies; }
    // Refusing identification keeps the search answer "_TVR-07J" as an ordinary reply with its
    // payload in ReceiveData.
    bool AcceptsIdentification() const override { return false; }
    void Identified(uint8_t) override {}
};

TEST_F(SpeakerDeviceTest, AnswersTheSearchWithItsVariant) {
    device.Options().variant = 'J';
    ASSERT_TRUE(Send(Command::SearchFrame, 0, 0));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(parser.ReceiveData().data()), 8),
              "_TVR-07J");
    EXPECT_EQ(parser.LastPayloadLength(), 8);
}

TEST_F(SpeakerDeviceTest, BlocksHaveTheSizeOfTheirKind) {
    for (int kind = 0; kind < kMenuKinds; ++kind) {
        SCOPED_TRACE(kind);
        // Kind k is addressed as k * 256, with mode byte 0.
        ASSERT_TRUE(Send(Command::ReadStoredBlock, 0, kind * 256));
        int bytes = 0;
        for (int a = model.MenuStart[kind]; a <= model.MenuEnd[kind]; ++a)
            bytes += kind < 8 && model.ParamStore()[0][a].ItemKind == 1 ? 8 : 2;
        EXPECT_EQ(parser.LastPayloadLength(), bytes);
    }
    EXPECT_EQ(device.Layout().BlockBytes(3), 180); // 15 bands, 30 plain values
}

TEST_F(SpeakerDeviceTest, ReadingTheCurrentBlockOfAnotherModeSwitchesToIt) {
    SetValue(0, 17, 11); // an edit of the current settings (mode 0)
    ASSERT_TRUE(Send(Command::WriteParam, 0, 17));
    ASSERT_TRUE(Send(Command::ReadCurrentBlock, 0, 0));
    EXPECT_EQ(device.CurrentValue(0, 17), 11);           // same mode: edits kept
    // The mode byte reads a copy of mode 3, and reading the current block of another mode makes it
    // the device's current mode, discarding the edit to address 17.
    ASSERT_TRUE(Send(Command::ReadCurrentBlock, 14, 0)); // dancing copy of mode 3
    EXPECT_EQ(device.CurrentMode(), 3);
    EXPECT_EQ(device.CurrentValue(0, 17), 0); // mode 3 as stored
    ASSERT_TRUE(Send(Command::ReadCurrentMode, 0, 0));
    // Byte 1 of the answer carries the current mode number.
    EXPECT_EQ(Reply(1), 3);
}

TEST_F(SpeakerDeviceTest, SaveToModeStoresTheCurrentSettingsAndMakesTheModeCurrent) {
    SetValue(0, 17, 42);
    ASSERT_TRUE(Send(Command::WriteParam, 0, 17));
    // The mode travels in the mode byte; the current settings, including the 42 just written, are
    // stored into mode 5.
    ASSERT_TRUE(Send(Command::SaveToMode, 5, 0));
    EXPECT_EQ(device.CurrentMode(), 5);
    ASSERT_TRUE(Send(Command::ReadStoredBlock, 5, 0));
    // The block offset of address 17 comes from the device's own layout, and its two bytes decode
    // back to the value.
    const int at = device.Layout().PlaceOf(17)->offset;
    EXPECT_EQ(DecodeValuePair(Reply(at), Reply(at + 1)), 42);
}

TEST_F(SpeakerDeviceTest, WriteParamFollowsTheSharingOfTheAddress) {
    SetValue(1, 1024, 55); // main output, per bass mode
    ASSERT_TRUE(Send(Command::WriteParam, 0, 1024));
    EXPECT_EQ(device.CurrentValue(1, 1024), 55);
    // Slot 0 keeps the default 100 because address 1024 has one value per bass mode.
    EXPECT_EQ(device.CurrentValue(0, 1024), 100);
    SetValue(1, 1028, 66); // main output, shared
    ASSERT_TRUE(Send(Command::WriteParam, 0, 1028));
    EXPECT_EQ(device.CurrentValue(0, 1028), 66);
    // Address 1028 is shared, so a write through slot 1 shows in slot 0 too.
    EXPECT_EQ(device.CurrentValue(1, 1028), 66);
}

TEST_F(SpeakerDeviceTest, WritingTheCurrentModeUpdatesTheCurrentSettings) {
    // PokeBuffer edits the values a stored-block write sends, not the store read by SetValue.
    model_setup::PokeBuffer(model, 0, 17, ParamField::Value, 123);
    ASSERT_TRUE(Send(Command::WriteStoredBlock, 0, 0));
    EXPECT_EQ(device.CurrentValue(0, 17), 123);
    model_setup::PokeBuffer(model, 0, 17, ParamField::Value, 124);
    // Writing mode 2 while mode 0 is current leaves the current settings at 123.
    ASSERT_TRUE(Send(Command::WriteStoredBlock, 2, 0));
    EXPECT_EQ(device.CurrentValue(0, 17), 123);
}

TEST_F(SpeakerDeviceTest, RequestsItCannotCarryOutGetNoReply) {
    EXPECT_FALSE(Send(Command::ReadStoredBlock, 22, 0)); // mode byte beyond 10 + 11
    codec.ModeOverride = 11;                             // globals have no dancing copy
    // Kind 8 is addressed as 8 * 256; with mode 11 forced, this asks for a dancing copy of
    // globals.
    EXPECT_FALSE(Send(Command::ReadStoredBlock, 0, 8 * 256));
    // Mode 11 is not a target SaveToMode accepts, so nothing is answered.
    EXPECT_FALSE(Send(Command::SaveToMode, 11, 0));
    EXPECT_FALSE(
        SendRaw(Bytes({0xFE, 0x05, 0x23, 0x23, 0x23, 0x09, 0x23, 0x23, 0xB9}))); // unknown command
    model_setup::PokeStore(model, 0, 0, ParamField::ItemKind,
                           0); // the console's layout no longer matches
    EXPECT_FALSE(Send(Command::WriteParam, 0, 0));
    // A wrong checksum is ignored.
    EXPECT_FALSE(SendRaw(Bytes({0xFE, 0x09, 0x23, 0x23, 0x23, 0x09, 0x23, 0x23, 0xBE})));
}

TEST_F(SpeakerDeviceTest, PasswordsOpenUntilClosedAndGuardTheRights) {
    // Closed: acknowledged, nothing changes.
    SetValue(0, SpeakerDevice::kRightsModeAddr, 1);
    // A rights write while admin is closed is still answered, but with kRefused in byte 1, and the
    // rights stay 0.
    ASSERT_TRUE(Send(Command::WriteParam, 0, SpeakerDevice::kRightsModeAddr));
    EXPECT_EQ(Reply(1), SpeakerDevice::kRefused);
    EXPECT_EQ(device.RightsMode(), 0);

    // A wrong admin password is refused; "123456" opens admin, shown by 'S' in byte 1.
    ASSERT_TRUE(Password(PasswordType::Admin, PasswordOp::Verify, "000000"));
    EXPECT_EQ(Reply(1), SpeakerDevice::kRefused);
    ASSERT_TRUE(Password(PasswordType::Admin, PasswordOp::Verify, "123456"));
    EXPECT_EQ(Reply(1), 'S');
    ASSERT_TRUE(Send(Command::WriteParam, 0, SpeakerDevice::kRightsModeAddr));
    EXPECT_EQ(device.RightsMode(), 1);
    // Reads of kind 10 report the device's rights, whatever the mode holds.
    ASSERT_TRUE(Send(Command::ReadStoredBlock, 9, 10 * 256));
    const int at = device.Layout().PlaceOf(SpeakerDevice::kRightsModeAddr)->offset;
    EXPECT_EQ(DecodeValuePair(Reply(at), Reply(at + 1)), 1);

    // Close needs no digits; afterwards a rights write of 0 is refused and the rights stay at 1.
    ASSERT_TRUE(Password(PasswordType::Admin, PasswordOp::Close, ""));
    EXPECT_FALSE(device.AdminOpen());
    SetValue(0, SpeakerDevice::kRightsModeAddr, 0);
    ASSERT_TRUE(Send(Command::WriteParam, 0, SpeakerDevice::kRightsModeAddr));
    EXPECT_EQ(device.RightsMode(), 1);
}

TEST_F(SpeakerDeviceTest, PasswordChangeNeedsTheOldOne) {
    // A change carries eight digits: the first four must match the current key-lock password and
    // the last four become the new one. "9999" does not match; "1234" does, so the password
    // becomes "5678".
    ASSERT_TRUE(Password(PasswordType::KeyLock, PasswordOp::Change, "99995678"));
    EXPECT_EQ(Reply(1), SpeakerDevice::kRefused);
    ASSERT_TRUE(Password(PasswordType::KeyLock, PasswordOp::Change, "12345678"));
    EXPECT_EQ(Reply(1), 'S');
    EXPECT_EQ(device.KeyLockPassword(), "5678");
    // refusePasswords makes the device refuse even the correct password.
    device.Options().refusePasswords = true;
    ASSERT_TRUE(Password(PasswordType::KeyLock, PasswordOp::Verify, "5678"));
    EXPECT_EQ(Reply(1), SpeakerDevice::kRefused);
}

TEST_F(SpeakerDeviceTest, ModeNamesAreTwelveGbkBytesEach) {
    ASSERT_TRUE(device.SetName(10, QStringLiteral("卡拉OK")));
    // Eleven names of twelve bytes each give the 132-byte payload, with name i at offset 12 * i.
    ASSERT_TRUE(Send(Command::ReadModeNames, 0, 0));
    EXPECT_EQ(parser.LastPayloadLength(), 132);
    const auto data = std::span(parser.ReceiveData()).first(132);
    EXPECT_EQ(Conversions::NameFromBytes(data, 0), QStringLiteral("模式1"));
    EXPECT_EQ(Conversions::NameFromBytes(data, 12 * 9), QStringLiteral("模式10"));
    EXPECT_EQ(Conversions::NameFromBytes(data, 12 * 10), QStringLiteral("卡拉OK"));
    // Seven characters at two GBK bytes each make 14 bytes, over the 12-byte limit, so the call
    // fails and the name stays as it was.
    EXPECT_FALSE(device.SetName(0, QStringLiteral("一二三四五六七"))); // 14 bytes
    EXPECT_EQ(device.Name(0), QStringLiteral("模式1"));
}

TEST_F(SpeakerDeviceTest, SyncEchoAndFaults) {
    // A lone FF sync word is echoed back as is.
    EXPECT_EQ(stream.Feed(Bytes({0xFF})), Bytes({0xFF}));
    device.Options().echoSync = false;
    EXPECT_TRUE(stream.Feed(Bytes({0xFF})).isEmpty());

    // The first two sends of the request go unanswered and the third is answered. The send after
    // an answer counts as a new request and is ignored again.
    device.Options().ignoreFirst = 2;
    EXPECT_FALSE(Send(Command::ReadCurrentMode, 0, 0));
    EXPECT_FALSE(Send(Command::ReadCurrentMode, 0, 0));
    EXPECT_TRUE(Send(Command::ReadCurrentMode, 0, 0));
    EXPECT_FALSE(Send(Command::ReadCurrentMode, 0, 0)); // a new request
    device.Options().ignoreFirst = 0;

    device.Options().corruptChecksums = true;
    // The answer arrives with a bad checksum, so the parser raises no reply.
    EXPECT_FALSE(Send(Command::ReadCurrentMode, 0, 0));
    device.Options().corruptChecksums = false;

    device.Options().longBlocks = true;
    ASSERT_TRUE(Send(Command::ReadStoredBlock, 0, 0));
    // longBlocks adds one byte beyond the layout's block size.
    EXPECT_EQ(parser.LastPayloadLength(), device.Layout().BlockBytes(0) + 1);
}

TEST_F(SpeakerDeviceTest, FramesMayArriveInPieces) {
    const FrameBuild f = codec.Build(Command::ReadStoredBlock, 0, 3 * 256);
    QByteArray out;
    // Sent one byte at a time, the device must buffer the partial request and answer only once it
    // is whole.
    for (uint8_t b : f.bytes) out += stream.Feed(QByteArray(1, char(b)));
    // The answer is the 180-byte block plus FE, the length byte and the checksum, so 183 bytes.
    EXPECT_EQ(out.size(), device.Layout().BlockBytes(3) + 3);
}

TEST_F(SpeakerDeviceTest, KeyShiftResetSendsFD) {
    // Resetting the key shift sends FD and sets the key shift value to 5.
    EXPECT_EQ(device.ResetKeyShift(), Bytes({0xFD}));
    EXPECT_EQ(device.CurrentValue(0, SpeakerDevice::kKeyShiftAddr), 5);
}

} // namespace
