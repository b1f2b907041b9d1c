/*
 * Tests the administrator check against an in-process speaker reached over the console's link,
 * with the confirmation dialog replaced by a scripted callback. With rights mode 0 the check
 * passes without any password exchange. Otherwise it first sends the built-in six-digit candidate
 * as an administrator verify frame, and asks for confirmation only when the speaker refuses. A
 * refusal without confirmation shows one warning and calls the close callback once, while a
 * candidate without reply ends with the timeout text. The fixture counts questions and closings,
 * and after each exchange the console's stored password digits must be zero again.
 */
#include "library/AdminCheck.h"
#include "SpeakerLinkFixture.h"
#include "library/PasswordExchange.h"

#include <algorithm>

namespace {

// The administrator check over the console's link and the in-process
// speaker; the confirmation dialog is a scripted answer.
class AdminCheckTest : public SpeakerLinkFixture {
protected:
    explicit AdminCheckTest(SpeakerOptions options = {}) : SpeakerLinkFixture(options) {
        GoOnline();
    }

    // Writes the rights mode into the model's store at the address the check reads; 0 is guest,
    // and any other value, such as 7 below, is administrator mode.
    void SetRights(int mode) {
        model.StoreWrite(AdminCheck::kRightsModeAddr, ParamField::Value, mode);
    }

    // Builds a new exchange and check on each call. The first callback counts the question and
    // returns confirmAnswer; the second counts closings of the program.
    AdminCheckResult Run() {
        PasswordExchange exchange(console);
        AdminCheck check(
            model, exchange, messages,
            [this] {
                ++asked;
                return confirmAnswer;
            },
            [this] { ++closed; });
        return check.Run();
    }
    // Counts the requests the speaker received whose byte 1 is 8; the guest case requires there
    // are none.
    int PasswordFrames() const {
        return int(std::count_if(device.Requests().begin(), device.Requests().end(),
                                 [](const QByteArray &f) { return uint8_t(f[1]) == 8; }));
    }
    // True when every password digit kept by the console's codec is zero, so the candidate was not
    // left behind after the exchange.
    bool DigitsCleared() {
        const auto &d = console.Codec().PasswordDigits;
        return std::all_of(d.begin(), d.end(), [](uint8_t b) { return b == 0; });
    }

    bool confirmAnswer = false;
    int asked = 0;
    int closed = 0;
};

TEST_F(AdminCheckTest, CandidateIsSixDigits) {
    const QString c = AdminCheck::Candidate();
    ASSERT_EQ(c.size(), 6);
    for (QChar ch : c) EXPECT_TRUE(ch.isDigit());
}

TEST_F(AdminCheckTest, GuestNeverAsks) {
    SetRights(0);
    EXPECT_EQ(Run(), AdminCheckResult::Passed);
    EXPECT_EQ(PasswordFrames(), 0);
    EXPECT_EQ(asked, 0);
}

// A speaker whose administrator password is the built-in candidate.
class CandidateSpeakerTest : public AdminCheckTest {
protected:
    CandidateSpeakerTest() : AdminCheckTest(WithCandidate()) {}
    static SpeakerOptions WithCandidate() {
        SpeakerOptions o;
        o.adminPassword = AdminCheck::Candidate();
        return o;
    }
};

TEST_F(CandidateSpeakerTest, AcceptedCandidateAsksNobody) {
    SetRights(1);
    device.ClearRequests();
    EXPECT_EQ(Run(), AdminCheckResult::Passed);
    EXPECT_EQ(asked, 0);
    // Exactly one request, the verify frame: byte 3 holds the role, byte 4 the action, and bytes 6
    // to 11 the digits as values 0 to 9, turned back into text here.
    ASSERT_EQ(device.Requests().size(), 1);
    const QByteArray f = device.Requests()[0];
    EXPECT_EQ(uint8_t(f[3]), 2); // administrator
    EXPECT_EQ(uint8_t(f[4]), 0); // verify
    QString sent;
    for (char d : f.mid(6, 6)) sent.append(QChar(u'0' + d));
    EXPECT_EQ(sent, AdminCheck::Candidate());
    EXPECT_TRUE(DigitsCleared());
}

TEST_F(AdminCheckTest, RefusedCandidateAsksAndAConfirmationPasses) {
    SetRights(7); // any value other than 0 is administrator mode
    confirmAnswer = true;
    EXPECT_EQ(Run(), AdminCheckResult::Passed);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_TRUE(DigitsCleared());
}

TEST_F(AdminCheckTest, NoConfirmationShowsThreeLinesAndClosesTheProgram) {
    SetRights(1);
    EXPECT_EQ(Run(), AdminCheckResult::Refused);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(
        messages.Texts()[0],
        QStringLiteral(
            "管理员密码不正确！\r\n"
            "处于来宾模式时，不需要输入密码。处于管理模式时，必须输入正确密码后才能使用软件。\r\n"
            "如果您想脱机使用本软件，请断开机器的USB线。"));
}

TEST_F(AdminCheckTest, CandidateWithoutReplyEndsQuietly) {
    SetRights(1);
    // The speaker ignores its next 1000 requests, so the verify frame never gets a reply.
    device.Options().ignoreFirst = 1000;
    EXPECT_EQ(Run(), AdminCheckResult::ExchangeFailed);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(messages.Texts(), QStringList{ConnectionManager::TimeoutText()});
    EXPECT_TRUE(DigitsCleared());
}

} // namespace
