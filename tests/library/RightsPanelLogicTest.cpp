/*
 * Exercises RightsPanelLogic against an in-process speaker through SpeakerLinkFixture, reading
 * back the requests the speaker received. Verify and Change first refuse when the link is down,
 * then apply the PasswordChecks rules, and only then send a Password request. The returned
 * PasswordBox names where focus should go, or None when the outcome was reported some other way.
 * WindowOpened locks every control; accepted verifications unlock either the key-lock options or
 * the rights options and change button. WindowClosing sends the key-lock close before the
 * administrator close.
 */
#include "library/RightsPanelLogic.h"
#include "SpeakerLinkFixture.h"
#include "link/WireFormat.h"

#include <algorithm>

namespace {

using Option = RightsPanelLogic::Option;

// A Password request as the speaker saw it.
struct PasswordRequest {
    // As the tests below expect, type is 0 for the key lock and 2 for the administrator, and op is
    // 0 to verify, 1 to change and 2 to close.
    int type, op;
    QByteArray digits; // payload, the digits' values
    bool operator==(const PasswordRequest &) const = default;
};

void PrintTo(const PasswordRequest &r, std::ostream *os) {
    *os << "{type " << r.type << ", op " << r.op << ", " << r.digits.toHex(' ').toStdString()
        << "}";
}

// Turns ASCII digits into their values, so "1234" becomes bytes 01 02 03 04, the form the payload
// carries.
QByteArray Digits(const char *text) {
    QByteArray d(text);
    for (char &c : d) c = char(c - '0');
    return d;
}

const QByteArray kCloseFiller("\x23\x23");

// The panel's logic over the console's link and the in-process speaker,
// whose key-lock password is 1234 and administrator password 123456.
class RightsPanelLogicTest : public SpeakerLinkFixture {
protected:
    RightsPanelLogicTest() { GoOnline(); }

    // Picks the Password frames out of everything the speaker received. Byte 1 is the command and
    // bytes 3 and 4 are the type and op. The payload runs from byte 6 up to, but not including,
    // the last byte.
    std::vector<PasswordRequest> PasswordRequests() const {
        std::vector<PasswordRequest> r;
        for (const QByteArray &f : device.Requests())
            if (uint8_t(f[1]) == uint8_t(Command::Password))
                r.push_back({uint8_t(f[3]), uint8_t(f[4]), f.mid(6, f.size() - 7)});
        return r;
    }
    // WriteParam requests: (address, value) with the slot byte.
    struct Write {
        int slot, addr, value;
        bool operator==(const Write &) const = default;
    };
    // Reads byte 2 as the slot, bytes 3 and 4 as a big-endian address, and bytes 6 and 7 as a
    // value in base 250. For example, address 2592 arrives as bytes 10 and 32.
    std::vector<Write> Writes() const {
        std::vector<Write> r;
        for (const QByteArray &f : device.Requests())
            if (uint8_t(f[1]) == uint8_t(Command::WriteParam))
                r.push_back({uint8_t(f[2]), uint8_t(f[3]) * 256 + uint8_t(f[4]),
                             uint8_t(f[6]) * 250 + uint8_t(f[7])});
        return r;
    }
    // Every operation is expected to zero the codec's password digits afterwards, whether it
    // succeeded, was refused or timed out.
    bool DigitsCleared() {
        const auto &d = console.Codec().PasswordDigits;
        return std::all_of(d.begin(), d.end(), [](uint8_t b) { return b == 0; });
    }
    // The speaker stops answering: the next exchange fails and drops the link.
    void Deafen() { device.Options().ignoreFirst = 1000; }

    // Built from the fixture's model, console and messages, which the base class constructs first.
    RightsPanelLogic logic{model, console, messages};
};

TEST_F(RightsPanelLogicTest, OfflineEveryCommandRefusesWithoutSending) {
    link.DropLink();
    device.ClearRequests();
    logic.WindowOpened();
    // Offline, each call returns None rather than Entry, because the offline message is the
    // report; even an empty administrator entry goes unchecked.
    EXPECT_EQ(logic.Verify(PasswordKind::KeyLock, u"1234"), PasswordBox::None);
    EXPECT_EQ(logic.Verify(PasswordKind::Admin, u""), PasswordBox::None); // link check first
    EXPECT_EQ(logic.Change(PasswordKind::Admin, u"", u"", u""), PasswordBox::None);
    // Three calls give three identical offline messages; WindowClosing adds none and sends
    // nothing.
    EXPECT_EQ(messages.Texts(), QStringList(3, QStringLiteral("未联机时，不可执行此操作！")));
    logic.WindowClosing();
    EXPECT_TRUE(PasswordRequests().empty());
    EXPECT_FALSE(logic.OptionsEnabled(Option::KeyLock));
}

TEST_F(RightsPanelLogicTest, FailedChecksSendNothingAndNameTheBox) {
    // An empty entry fails without a message, so these four failures yield only three texts.
    EXPECT_EQ(logic.Verify(PasswordKind::KeyLock, u""), PasswordBox::Entry);
    EXPECT_EQ(logic.Verify(PasswordKind::KeyLock, u"12a4"), PasswordBox::Entry);
    EXPECT_EQ(logic.Verify(PasswordKind::KeyLock, u"123"), PasswordBox::Entry);
    EXPECT_EQ(logic.Change(PasswordKind::KeyLock, u"1234", u"4321", u"4322"), PasswordBox::New);
    EXPECT_EQ(messages.Texts(),
              (QStringList{"密码只能输入数字0~9", "密码请输入4位!", "新密码和确认密码不一致！"}));
    EXPECT_TRUE(PasswordRequests().empty());
}

TEST_F(RightsPanelLogicTest, AcceptedVerificationsEnableTheirControls) {
    logic.WindowOpened();
    EXPECT_EQ(logic.Verify(PasswordKind::KeyLock, u"1234"), PasswordBox::None);
    EXPECT_TRUE(logic.OptionsEnabled(Option::KeyLock));
    EXPECT_FALSE(logic.OptionsEnabled(Option::Rights));
    EXPECT_FALSE(logic.ChangeEnabled());
    EXPECT_TRUE(DigitsCleared());

    EXPECT_EQ(logic.Verify(PasswordKind::Admin, u"123456"), PasswordBox::None);
    EXPECT_TRUE(logic.OptionsEnabled(Option::Rights));
    EXPECT_TRUE(logic.ChangeEnabled());
    EXPECT_TRUE(DigitsCleared());
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(PasswordRequests(),
              (std::vector<PasswordRequest>{{0, 0, Digits("1234")}, {2, 0, Digits("123456")}}));
    EXPECT_TRUE(device.KeyLockOpen());
    EXPECT_TRUE(device.AdminOpen());

    // A later refusal takes nothing back; a new opening locks everything.
    EXPECT_EQ(logic.Verify(PasswordKind::Admin, u"000000"), PasswordBox::Entry);
    EXPECT_TRUE(logic.ChangeEnabled());
    logic.WindowOpened();
    EXPECT_FALSE(logic.OptionsEnabled(Option::KeyLock));
    EXPECT_FALSE(logic.ChangeEnabled());
}

TEST_F(RightsPanelLogicTest, RefusedVerificationSaysWrongPassword) {
    // The logic reports a wrong password itself, with a warning icon, and returns Entry for focus.
    EXPECT_EQ(logic.Verify(PasswordKind::KeyLock, u"4321"), PasswordBox::Entry);
    EXPECT_EQ(messages.Texts(), QStringList{"密码错误！"});
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(logic.OptionsEnabled(Option::KeyLock));
    EXPECT_TRUE(DigitsCleared());
}

TEST_F(RightsPanelLogicTest, VerificationWithoutReplyLeavesTheMessageToTheLink) {
    Deafen();
    // No reply gives None: the link has already shown its time-out message and dropped, so the
    // panel adds nothing and leaves the change button off.
    EXPECT_EQ(logic.Verify(PasswordKind::Admin, u"123456"), PasswordBox::None);
    EXPECT_EQ(messages.Texts(), QStringList{ConnectionManager::TimeoutText()});
    EXPECT_FALSE(link.Online());
    EXPECT_FALSE(logic.ChangeEnabled());
    EXPECT_TRUE(DigitsCleared());
}

TEST_F(RightsPanelLogicTest, ChangeSendsOldThenNewAndReportsTheOutcome) {
    EXPECT_EQ(logic.Change(PasswordKind::Admin, u"123456", u"987650", u"987650"),
              PasswordBox::None);
    EXPECT_EQ(device.AdminPassword(), QStringLiteral("987650"));
    EXPECT_TRUE(DigitsCleared());
    // The old password is no longer right.
    EXPECT_EQ(logic.Change(PasswordKind::Admin, u"123456", u"111111", u"111111"),
              PasswordBox::None);
    EXPECT_EQ(device.AdminPassword(), QStringLiteral("987650"));
    EXPECT_EQ(logic.Change(PasswordKind::KeyLock, u"1234", u"0042", u"0042"), PasswordBox::None);
    EXPECT_EQ(device.KeyLockPassword(), QStringLiteral("0042"));
    EXPECT_EQ(messages.Texts(),
              (QStringList{"密码修改成功！", "密码修改失败！", "密码修改成功！"}));
    EXPECT_EQ(messages.Messages()[1].icon, MessageIcon::Warning);
    // Each change payload is the old digits followed directly by the new ones.
    EXPECT_EQ(PasswordRequests(), (std::vector<PasswordRequest>{{2, 1, Digits("123456987650")},
                                                                {2, 1, Digits("123456111111")},
                                                                {0, 1, Digits("12340042")}}));
    EXPECT_TRUE(DigitsCleared());

    Deafen();
    messages.Clear();
    // An unanswered change shows only the link's time-out message and still clears the digits.
    logic.Change(PasswordKind::KeyLock, u"0042", u"1234", u"1234");
    EXPECT_EQ(messages.Texts(), QStringList{ConnectionManager::TimeoutText()});
    EXPECT_TRUE(DigitsCleared());
}

TEST_F(RightsPanelLogicTest, OptionClicksCountOnlyOnceTheWindowHasOpened) {
    EXPECT_EQ(logic.OptionIndex(Option::Rights), 0);
    // The window setting its buttons while it opens.
    EXPECT_FALSE(logic.OptionClicked(Option::Rights, 1));
    // Before WindowOpened, a click changes neither slot 0, address 2592 of the store, nor the
    // speaker.
    EXPECT_EQ(model.ParamStore()[0][2592].Value, 0);
    EXPECT_TRUE(Writes().empty());

    logic.WindowOpened();
    ASSERT_EQ(logic.Verify(PasswordKind::Admin, u"123456"), PasswordBox::None);
    ASSERT_EQ(logic.Verify(PasswordKind::KeyLock, u"1234"), PasswordBox::None);
    model.SetBassMode(1); // globals travel with slot byte 0 whatever the bass mode
    EXPECT_TRUE(logic.OptionClicked(Option::Rights, 1));
    EXPECT_EQ(model.ParamStore()[0][2592].Value, 1);
    EXPECT_EQ(logic.OptionIndex(Option::Rights), 1);
    EXPECT_EQ(device.RightsMode(), 1);
    EXPECT_TRUE(logic.OptionClicked(Option::Rights, 0));
    EXPECT_TRUE(logic.OptionClicked(Option::KeyLock, 1));
    EXPECT_EQ(device.AutoKeyLock(), 1);
    // Rights goes to address 2592 and the automatic key lock to 2574, both with slot byte 0.
    EXPECT_EQ(Writes(), (std::vector<Write>{{0, 2592, 1}, {0, 2592, 0}, {0, 2574, 1}}));

    // Offline the store still takes the click.
    link.DropLink();
    device.ClearRequests();
    // Offline the click still returns true; nothing is sent and no offline message is shown.
    EXPECT_TRUE(logic.OptionClicked(Option::KeyLock, 0));
    EXPECT_EQ(model.ParamStore()[0][2574].Value, 0);
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(RightsPanelLogicTest, AnyNonZeroSwitchShowsAsOn) {
    model.StoreWrite(2574, ParamField::Value, 7);
    EXPECT_EQ(logic.OptionIndex(Option::KeyLock), 1);
}

TEST_F(RightsPanelLogicTest, ClosingLocksKeyLockFirstThenAdministrator) {
    logic.WindowOpened();
    ASSERT_EQ(logic.Verify(PasswordKind::Admin, u"123456"), PasswordBox::None);
    ASSERT_EQ(logic.Verify(PasswordKind::KeyLock, u"1234"), PasswordBox::None);
    device.ClearRequests();
    // Closing sends op 2 with a two-byte filler payload, key lock first. It also clears Opened, so
    // later clicks are refused.
    logic.WindowClosing();
    EXPECT_EQ(PasswordRequests(),
              (std::vector<PasswordRequest>{{0, 2, kCloseFiller}, {2, 2, kCloseFiller}}));
    EXPECT_FALSE(device.KeyLockOpen());
    EXPECT_FALSE(device.AdminOpen());
    EXPECT_FALSE(logic.Opened());
    EXPECT_FALSE(logic.ChangeEnabled());
    EXPECT_FALSE(logic.OptionClicked(Option::Rights, 1));
}

// What the console transmits, on its way to the speaker.
class TappedTransport : public Transport {
public:
    explicit TappedTransport(Transport &inner) : inner_(inner) {}
    // Records each frame, then forwards it unchanged to the wrapped transport and returns that
    // transport's result.
    bool SendBytes(const QByteArray &bytes) override {
        sent << bytes;
        return inner_.SendBytes(bytes);
    }
    QList<QByteArray> sent;

private:
    Transport &inner_;
};

TEST_F(RightsPanelLogicTest, ClosingStopsWhenTheKeyLockRequestIsNotAnswered) {
    logic.WindowOpened();
    TappedTransport tap(speaker);
    // Transmissions now pass through tap; the speaker itself still receives them until Deafen.
    link.SetActiveTransport(&tap);
    Deafen();
    logic.WindowClosing();
    // Every transmission of the key-lock lock, and nothing after it.
    const QByteArray keyLockClose = QByteArray::fromHex("FE0800000209232357");
    QList<QByteArray> passwords;
    for (const QByteArray &f : tap.sent)
        if (f.size() > 1 && uint8_t(f[1]) == uint8_t(Command::Password)) passwords << f;
    // The key-lock close goes out kMaxTransmissions times and fails. The administrator close is
    // never sent, and only one time-out message appears.
    EXPECT_EQ(passwords, QList<QByteArray>(ConnectionManager::kMaxTransmissions, keyLockClose));
    EXPECT_EQ(messages.Texts(), QStringList{ConnectionManager::TimeoutText()});
    // Puts the speaker back as the active transport before tap, a local, goes out of scope.
    link.SetActiveTransport(&speaker);
}

} // namespace
