#include "FrameFixture.h"

#include "console/CmdPassword.h"
#include "console/MainMenus.h"
#include "console/RightsPanel.h"
#include "console/frmProgram2.h"
#include "library/AdminCheck.h"
#include "link/ModeTransfer.h"
#include "model/ParamModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// The rights window and the administrator check in the frame, against the
// speaker simulator behind the fake USB bus (key-lock password 1234,
// administrator password 123456 unless a test says otherwise).
class RightsWindowTest : public FrameFixture {
protected:
    explicit RightsWindowTest(SpeakerOptions options = {}) : FrameFixture(options) {}

    frmProgram2 *Open() {
        frame->Menus().CmdPrePassManager()->trigger();
        frmProgram2 *w = frame->RightsWindow();
        if (w) {
            QApplication::setActiveWindow(w);
            w->activateWindow();
        }
        return w;
    }
    // Password requests (type, operation) in the order the speaker saw them.
    std::vector<std::pair<int, int>> PasswordRequests() const {
        std::vector<std::pair<int, int>> r;
        for (const QByteArray &f : device.Requests())
            if (uint8_t(f[1]) == uint8_t(Command::Password))
                r.push_back({uint8_t(f[3]), uint8_t(f[4])});
        return r;
    }
    std::vector<int> WriteAddrs() const {
        std::vector<int> r;
        for (const QByteArray &f : device.Requests())
            if (uint8_t(f[1]) == uint8_t(Command::WriteParam))
                r.push_back(uint8_t(f[3]) * 256 + uint8_t(f[4]));
        return r;
    }
    bool DigitsCleared() {
        const auto &d = objects->Device().Codec().PasswordDigits;
        return std::all_of(d.begin(), d.end(), [](uint8_t b) { return b == 0; });
    }
    // Runs act on the confirmation dialog once it is up (it runs modally, so
    // a timer of the dialog's event loop finds it).
    void WhenAsked(std::function<void(CmdPassword &)> act) {
        poll = std::make_unique<QTimer>();
        QObject::connect(poll.get(), &QTimer::timeout, [this, act] {
            auto *dialog = qobject_cast<CmdPassword *>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll->stop();
            ++asked;
            act(*dialog);
            // A test that failed inside must not leave the dialog waiting.
            if (dialog->isVisible()) dialog->reject();
        });
        poll->start(0);
    }
    static void Type(QLineEdit *box, const QString &text) {
        box->clear();
        QTest::keyClicks(box, text);
    }
    static void Render(QWidget *w, const char *name) {
        const QByteArray dir = qgetenv("TAV_RENDER_DIR");
        if (!dir.isEmpty()) w->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
    }

    int asked = 0;
    std::unique_ptr<QTimer> poll;
};

TEST_F(RightsWindowTest, MenuOpensOneModelessWindowLockedAtStart) {
    Start();
    frmProgram2 *w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("权限与密码管理"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    Open();
    EXPECT_EQ(frame->RightsWindow(), w); // the open one again
    RightsPanel &p = w->Panel();
    for (int i : {0, 1}) {
        EXPECT_FALSE(p.Option1(i)->isEnabled());
        EXPECT_FALSE(p.Option2(i)->isEnabled());
    }
    EXPECT_EQ(p.Option1(1)->text(), QStringLiteral("启用"));
    EXPECT_EQ(p.Option2(1)->text(), QStringLiteral("管理员"));
    EXPECT_EQ(p.Option2(0)->text(), QStringLiteral("来宾"));
    for (int n = 2; n <= 7; ++n) EXPECT_FALSE(p.Text(n)->isEnabled()) << n;
    EXPECT_FALSE(p.Command(6)->isEnabled());
    EXPECT_FALSE(p.Command(7)->isEnabled());
    EXPECT_TRUE(p.Text(8)->isEnabled());
    EXPECT_TRUE(p.Command(4)->isEnabled());
    EXPECT_EQ(p.Command(6)->text(), QStringLiteral("修改"));
    // Masked boxes that take digits only, up to their length.
    const int lengths[] = {0, 0, 6, 6, 6, 4, 4, 4, 4, 6};
    for (int n = 2; n <= 9; ++n) {
        EXPECT_EQ(p.Text(n)->echoMode(), QLineEdit::Password) << n;
        EXPECT_EQ(p.Text(n)->maxLength(), lengths[n]) << n;
    }
    Type(p.Text(8), QStringLiteral("1a2.3 -456"));
    EXPECT_EQ(p.Text(8)->text(), QStringLiteral("1234"));
    Type(p.Text(9), QStringLiteral("12345678"));
    EXPECT_EQ(p.Text(9)->text(), QStringLiteral("123456"));
    Render(w, "frmProgram2");
    w->close();
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(RightsWindowTest, OpeningShowsTheStoreAndSendsNothing) {
    Start();
    GoOnline();
    objects->Model().StoreWrite(2592, ParamField::Value, 1);
    objects->Model().StoreWrite(2574, ParamField::Value, 0);
    device.ClearRequests();
    frmProgram2 *w = Open();
    EXPECT_TRUE(w->Panel().Option2(1)->isChecked());
    EXPECT_TRUE(w->Panel().Option1(0)->isChecked());
    EXPECT_TRUE(WriteAddrs().empty());
    EXPECT_TRUE(PasswordRequests().empty());
}

// The panel's commands through its controls: the message, the focus, the
// controls a verification enables and the option buttons' sends.
TEST_F(RightsWindowTest, PanelVerifiesChangesAndSendsOptionClicks) {
    Start();
    GoOnline();
    frmProgram2 *w = Open();
    RightsPanel &p = w->Panel();

    p.Text(8)->setText(QStringLiteral("12a4")); // a paste the validator did not see
    p.Text(9)->setFocus();
    p.Command(4)->click();
    EXPECT_EQ(messages.Texts(), QStringList{"密码只能输入数字0~9"});
    EXPECT_TRUE(p.Text(8)->hasFocus());
    Type(p.Text(8), QStringLiteral("4321"));
    p.Command(4)->click();
    EXPECT_EQ(messages.Texts().last(), QStringLiteral("密码错误！"));
    EXPECT_FALSE(p.Option1(1)->isEnabled());
    EXPECT_EQ(p.Text(8)->text(), QStringLiteral("4321")); // kept as typed
    Type(p.Text(8), QStringLiteral("1234"));
    p.Command(4)->click();
    EXPECT_TRUE(p.Option1(0)->isEnabled());
    EXPECT_TRUE(p.Option1(1)->isEnabled());
    EXPECT_FALSE(p.Command(6)->isEnabled());
    EXPECT_TRUE(DigitsCleared());

    Type(p.Text(9), QStringLiteral("123456"));
    QTest::keyClick(p.Text(9), Qt::Key_Return); // Enter in a panel box confirms nothing
    EXPECT_FALSE(p.Option2(1)->isEnabled());
    p.Command(5)->click();
    EXPECT_TRUE(p.Option2(1)->isEnabled());
    EXPECT_TRUE(p.Text(2)->isEnabled());
    EXPECT_TRUE(p.Command(7)->isEnabled());

    // A change: the failed check's focus, then success.
    messages.Clear();
    Type(p.Text(5), QStringLiteral("1234"));
    Type(p.Text(6), QStringLiteral("5678"));
    Type(p.Text(7), QStringLiteral("5679"));
    p.Command(7)->click();
    EXPECT_EQ(messages.Texts(), QStringList{"新密码和确认密码不一致！"});
    EXPECT_TRUE(p.Text(6)->hasFocus());
    Type(p.Text(7), QStringLiteral("5678"));
    p.Command(7)->click();
    EXPECT_EQ(messages.Texts().last(), QStringLiteral("密码修改成功！"));
    EXPECT_EQ(device.KeyLockPassword(), QStringLiteral("5678"));
    EXPECT_EQ(p.Text(5)->text(), QStringLiteral("1234"));
    EXPECT_TRUE(DigitsCleared());

    device.ClearRequests();
    QTest::mouseClick(p.Option2(1), Qt::LeftButton);
    QTest::mouseClick(p.Option2(0), Qt::LeftButton);
    QTest::mouseClick(p.Option1(1), Qt::LeftButton);
    EXPECT_EQ(WriteAddrs(), (std::vector<int>{2592, 2592, 2574}));
    EXPECT_EQ(objects->Model().ParamStore()[0][2592].Value, 0);
    EXPECT_EQ(objects->Model().ParamStore()[0][2574].Value, 1);
    EXPECT_EQ(device.AutoKeyLock(), 1);
}

TEST_F(RightsWindowTest, ClosingLocksAgainOnlineAndSendsNothingOffline) {
    Start();
    GoOnline();
    Open();
    device.ClearRequests();
    frame->RightsWindow()->close();
    EXPECT_EQ(PasswordRequests(), (std::vector<std::pair<int, int>>{{0, 2}, {2, 2}}));

    Open();
    Link().DropLink();
    device.ClearRequests();
    frame->RightsWindow()->close();
    EXPECT_TRUE(PasswordRequests().empty());
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// During the start sync the window is as good as disabled: no command, no
// close, nothing sent into the transfer.
TEST_F(RightsWindowTest, NothingDuringATransfer) {
    Start();
    while (!Link().Online()) clock.Advance(1);
    frmProgram2 *w = Open();
    RightsPanel &p = w->Panel();
    p.Text(8)->setText(QStringLiteral("1234"));
    bool tried = false;
    auto during = clock.CreateTimer(
        [&] {
            ASSERT_TRUE(objects->Device().Transfer().Busy()) << "the sync should be running";
            tried = true;
            p.Command(4)->click();
            QTest::mouseClick(p.Option1(1), Qt::LeftButton); // disabled anyway
            w->close();
            EXPECT_TRUE(w->isVisible());
        },
        TimerMode::SingleShot);
    during->Start(ModeTransfer::kStartSyncMs + 1);
    clock.Advance(2000);
    ASSERT_TRUE(tried);
    EXPECT_TRUE(PasswordRequests().empty());
    EXPECT_FALSE(p.Option1(1)->isEnabled());
    EXPECT_TRUE(messages.Texts().isEmpty());
    // Afterwards it works again.
    p.Command(4)->click();
    EXPECT_TRUE(p.Option1(1)->isEnabled());
    w->close();
    EXPECT_FALSE(w->isVisible());
}

// The program's end closes the window too: whatever its lock requests meet
// then, no message and no hang.
TEST_F(RightsWindowTest, ExitWithTheWindowOpen) {
    Start();
    GoOnline();
    frmProgram2 *w = Open();
    w->Panel().Text(8)->setText(QStringLiteral("1234"));
    emit window->exitRequested();
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->Panel().Text(8)->text().isEmpty());
    clock.Advance(10000);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(RightsWindowTest, GuestSpeakerNeverAsks) {
    Start();
    GoOnline();
    EXPECT_TRUE(PasswordRequests().empty());
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(unloads, 0);
}

// A speaker in administrator mode whose password is not the candidate.
class AdminSpeakerTest : public RightsWindowTest {
protected:
    AdminSpeakerTest() : RightsWindowTest(Options()) {}
    static SpeakerOptions Options() {
        SpeakerOptions o;
        o.rightsMode = 1;
        return o;
    }
};

TEST_F(AdminSpeakerTest, RefusedCandidateAsksAndTheRightPasswordGoesOn) {
    Start();
    WhenAsked([this](CmdPassword &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("管理员权限确认"));
        EXPECT_EQ(d.Text1()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(d.Text1()->maxLength(), 6);
        Render(&d, "CmdPassword");
        // An empty box only gets the focus; Enter anywhere acts as "确定".
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_TRUE(messages.Texts().isEmpty());
        Type(d.Text1(), QStringLiteral("000000"));
        QTest::keyClick(d.Text1(), Qt::Key_Enter);
        EXPECT_EQ(messages.Texts(), QStringList{"密码错误！"});
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(DigitsCleared());
        Type(d.Text1(), QStringLiteral("123456"));
        QTest::keyClick(d.Text1(), Qt::Key_Return);
        EXPECT_TRUE(d.OK);
        EXPECT_FALSE(d.isVisible());
    });
    GoOnline();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(unloads, 0);
    EXPECT_TRUE(objects->Host().ConsoleEnabled());
    EXPECT_TRUE(window->calls.contains("refresh"));
    // The candidate, the wrong password, the right one.
    EXPECT_EQ(PasswordRequests(), (std::vector<std::pair<int, int>>{{2, 0}, {2, 0}, {2, 0}}));
    EXPECT_TRUE(DigitsCleared());
}

TEST_F(AdminSpeakerTest, CancellingEndsTheProgram) {
    Start();
    WhenAsked([](CmdPassword &d) { d.reject(); });
    GoOnline();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(messages.Texts(), QStringList{AdminCheck::RefusalText()});
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(frame->MainReady());
}

TEST_F(AdminSpeakerTest, FailedExchangeLeavesTheDialogOpen) {
    Start();
    WhenAsked([this](CmdPassword &d) {
        usb.onWrite = nullptr; // the speaker hears nothing from now on
        Type(d.Text1(), QStringLiteral("123456"));
        d.OkButton()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.OK);
        // Only the link's own time-out message.
        EXPECT_EQ(messages.Texts(), QStringList{ConnectionManager::TimeoutText()});
        EXPECT_TRUE(DigitsCleared());
    });
    clock.Advance(2000); // the search and the start sync; the link ends offline
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(unloads, 1); // the dialog was then closed without a password
}

// A speaker in administrator mode whose password is the built-in candidate.
class CandidateSpeakerTest : public RightsWindowTest {
protected:
    CandidateSpeakerTest() : RightsWindowTest(Options()) {}
    static SpeakerOptions Options() {
        SpeakerOptions o;
        o.rightsMode = 1;
        o.adminPassword = AdminCheck::Candidate();
        return o;
    }
};

TEST_F(CandidateSpeakerTest, AcceptedCandidateAsksNobody) {
    Start();
    GoOnline();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(PasswordRequests(), (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(unloads, 0);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

} // namespace
