/*
 * Tests the WIFI address dialog frmIPSet against a scratch settings file, a recording message
 * service and a ConnectionManager on a ManualClock. Each test opens the dialog, types into its
 * address and port boxes with real key events and presses OK. It then checks the recorded
 * warnings, the dialog's visibility and result, the saved settings and whether the link is still
 * online. Identify first brings the link online, so a test can tell whether saving dropped it. The
 * WIFI subclass adds a loopback QTcpServer and a connected TCPFrm client, which it passes to the
 * dialog in place of nullptr.
 */
#include "console/frmIPSet.h"
#include "clock/ManualClock.h"
#include "clock/QtClock.h"
#include "link/ConnectionManager.h"
#include "link/ConnectionSettings.h"
#include "link/IpSetCheck.h"
#include "link/wifi/TCPFrm.h"
#include "model/ParamModel.h"
#include "model/RecordingMessageService.h"

#include "EventWait.h"
#include "LayoutCheck.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kSpeakerHost = QStringLiteral("127.0.0.2");

class frmIPSetTest : public ::testing::Test {
protected:
    frmIPSetTest() { model.BuildDefaults(); }

    // Builds the dialog over the fixture's settings, messages and link; a nullptr wifi client
    // stands for the USB transport. Showing it is needed for the focus and visibility checks.
    // Assigning the result to an existing pointer destroys the previous dialog first.
    std::unique_ptr<frmIPSet> Open(TCPFrm *wifi) {
        auto dlg = std::make_unique<frmIPSet>(settings, messages, wifi, &link);
        dlg->show();
        return dlg;
    }

    // Clearing first makes the text replace what the box held; keyClicks sends one key event per
    // character, so the box's character filtering applies as it would to a user, unlike setText.
    static void Type(QLineEdit *box, const QString &text) {
        box->clear();
        QTest::keyClicks(box, text);
    }

    // The speaker's identification as it arrives, which brings the link online.
    void Identify() {
        // The explicit length keeps every byte of the literal in the frame.
        QByteArray f = QByteArray("\xFE\x0B_TVR-07X", 10);
        unsigned sum = 0;
        for (char c : f) sum += uint8_t(c);
        // Appends the checksum byte: the low eight bits of the byte sum, sent as zero whenever
        // that value is 0xFD or higher.
        f.append(char((sum & 0xFF) >= 0xFD ? 0 : sum & 0xFF));
        // Feeds the frame to the link as if it came from the transport; the assertion stops the
        // test if the link did not go online.
        link.ReceiveBytes(std::span(reinterpret_cast<const uint8_t *>(f.constData()), f.size()));
        ASSERT_TRUE(link.Online());
    }

    // Members are built in declaration order, so dir exists before settings takes a path inside
    // it, and clock, messages and model exist before link is built from them.
    QTemporaryDir dir;
    ConnectionSettings settings{dir.filePath("settings.ini")};
    RecordingMessageService messages;
    ManualClock clock;
    ParamModel model;
    ConnectionManager link{clock, messages, model};
};

TEST_F(frmIPSetTest, ShowsTheSavedAddressAndPort) {
    auto dlg = Open(nullptr);
    EXPECT_EQ(dlg->windowTitle(), "WIFI IP 设置");
    EXPECT_EQ(dlg->txtIP()->text(), "192.168.4.1");
    EXPECT_EQ(dlg->txtPort()->text(), "333");
    // Only direct children of the dialog are gathered for the layout check.
    QList<const QWidget *> parts;
    for (const QWidget *w : dlg->findChildren<QWidget *>())
        if (w->parentWidget() == dlg.get()) parts << w;
    EXPECT_GE(ExpectWholeAndApart(dlg.get(), parts), 4);
    RenderTo(dlg.get(), QStringLiteral("frmIPSet"));
    // Changing the saved values and opening again shows that the boxes are filled from the
    // settings each time a dialog is built.
    settings.SetAddress("10.1.2.3");
    settings.SetPort(4000);
    dlg = Open(nullptr);
    EXPECT_EQ(dlg->txtIP()->text(), "10.1.2.3");
    EXPECT_EQ(dlg->txtPort()->text(), "4000");
}

TEST_F(frmIPSetTest, BoxesTakeOnlyTheirCharacters) {
    auto dlg = Open(nullptr);
    // Letters, spaces, commas, dashes and plus signs are dropped while digits and dots stay, so
    // this input ends up as 192.168.0.1.
    Type(dlg->txtIP(), "1a9 2.16,8-.0.+1");
    EXPECT_EQ(dlg->txtIP()->text(), "192.168.0.1");
    QTest::keyClick(dlg->txtIP(), Qt::Key_Backspace);
    EXPECT_EQ(dlg->txtIP()->text(), "192.168.0.");
    // The port box keeps digits only: 3.3x3 becomes 333.
    Type(dlg->txtPort(), "3.3x3");
    EXPECT_EQ(dlg->txtPort()->text(), "333");
    QTest::keyClick(dlg->txtPort(), Qt::Key_Backspace);
    EXPECT_EQ(dlg->txtPort()->text(), "33");
}

TEST_F(frmIPSetTest, RefusalsKeepTheDialogOpenWithTheOffendingBoxSelected) {
    struct Case {
        const char *address;
        const char *port;
        bool addressFails;
    };
    // Three parts, an empty part, a part over 255; then port 0, a port over 65535 and an empty
    // port. The last case has both boxes bad and expects the address warning, so the address is
    // checked first.
    const Case cases[] = {
        {"192.168.4", "333", true},
        {"192..4.1", "333", true},
        {"192.168.4.256", "333", true},
        {"192.168.4.1", "0", false},
        {"192.168.4.1", "70000", false},
        {"192.168.4.1", "", false},
        {"1.2.3", "0", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.address) + " : " + c.port);
        auto dlg = Open(nullptr);
        // Cleared after Open, so only the messages from this click are counted.
        messages.Clear();
        Type(dlg->txtIP(), c.address);
        Type(dlg->txtPort(), c.port);
        QTest::mouseClick(dlg->cmdOK(), Qt::LeftButton);
        const QString expected =
            c.addressFails ? IpSetCheck::kAddressMessage : IpSetCheck::kPortMessage;
        ASSERT_EQ(messages.Texts(), QStringList{expected});
        EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(dlg->isVisible());
        QLineEdit *offending = c.addressFails ? dlg->txtIP() : dlg->txtPort();
        EXPECT_EQ(dlg->focusWidget(), offending);
        // The whole text of the refused box is selected, ready to be typed over.
        EXPECT_EQ(offending->selectedText(), offending->text());
        // No refused case may save anything, so the settings keep the values the first test
        // expects as defaults.
        EXPECT_EQ(settings.Address(), "192.168.4.1");
        EXPECT_EQ(settings.Port(), 333);
    }
}

TEST_F(frmIPSetTest, SavesWithoutTouchingTheLinkWhileUsbIsTheTransport) {
    // The link goes online first, so the final check shows that saving with no WIFI client left it
    // alone.
    Identify();
    auto dlg = Open(nullptr);
    Type(dlg->txtIP(), "10.0.00.7");
    Type(dlg->txtPort(), "08080");
    QTest::mouseClick(dlg->cmdOK(), Qt::LeftButton);
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(settings.Address(), "10.0.0.7");
    EXPECT_EQ(settings.Port(), 8080);
    EXPECT_TRUE(link.Online());
}

// A settings file that cannot be written: the user is told, the dialog stays
// open and the link is left alone.
TEST_F(frmIPSetTest, UnwritableSettingsAreReportedAndNotApplied) {
    // A plain file where the settings folder should be makes the settings path impossible to
    // write.
    QFile blocker(dir.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ConnectionSettings unwritable(dir.filePath("not-a-folder/settings.ini"));
    Identify();
    // Built directly rather than through Open, because Open always uses the fixture's writable
    // settings.
    frmIPSet dlg(unwritable, messages, nullptr, &link);
    dlg.show();
    Type(dlg.txtIP(), "10.0.0.7");
    QTest::mouseClick(dlg.cmdOK(), Qt::LeftButton);
    EXPECT_EQ(messages.Texts(), QStringList{ConnectionSettings::kSaveFailedText});
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(link.Online());
}

// With WIFI active: a changed address drops the link and redirects the client;
// confirming the same address and port keeps the connection.
class frmIPSetWifiTest : public frmIPSetTest {
protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port; the settings are then pointed at that port so
        // the client connects to this server.
        ASSERT_TRUE(speaker.listen(QHostAddress(kSpeakerHost), 0));
        settings.SetAddress(kSpeakerHost);
        settings.SetPort(speaker.serverPort());
        // Should the client ever be sent to discovery, probes stay on loopback.
        settings.SetBroadcastAddress(kSpeakerHost);
        wifi = std::make_unique<TCPFrm>(settings, clock);
        // Starts the connection, which then completes on real time, as the comment below notes.
        wifi->ConnectTick();
        // The socket connects in real time; the link's timers stay on virtual time.
        ASSERT_TRUE(QtClock().RunUntil([&] { return wifi->IsConnected(); }, kEventWaitMs));
        Identify();
    }

    QTcpServer speaker;
    // Created in SetUp, after the settings point at the listening server.
    std::unique_ptr<TCPFrm> wifi;
};

TEST_F(frmIPSetWifiTest, UnchangedAddressKeepsTheLink) {
    auto dlg = Open(wifi.get());
    // Matches kSpeakerHost once the leading zeros are dropped, so the dialog must compare
    // normalised addresses rather than the raw text.
    Type(dlg->txtIP(), "127.0.0.002"); // the same address, written otherwise
    QTest::mouseClick(dlg->cmdOK(), Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(wifi->IsConnected());
    EXPECT_TRUE(link.Online());
    EXPECT_EQ(link.ConnectStatus(), ConnectionManager::kStatusOnline);
}

TEST_F(frmIPSetWifiTest, ChangedPortDropsTheLinkAndRedirectsTheClient) {
    auto dlg = Open(wifi.get());
    // A port one away from the listening one, stepping down at 65535 to stay in range; for
    // example, 50000 gives 50001.
    const quint16 newPort = speaker.serverPort() == 65535 ? 65534 : speaker.serverPort() + 1;
    Type(dlg->txtPort(), QString::number(newPort));
    QTest::mouseClick(dlg->cmdOK(), Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_FALSE(wifi->IsConnected());
    // The client is disconnected and retargeted to the new port on the same host, while the link
    // goes offline without a message.
    EXPECT_EQ(wifi->RemoteHost(), kSpeakerHost);
    EXPECT_EQ(wifi->RemotePort(), newPort);
    EXPECT_FALSE(link.Online());
    EXPECT_EQ(link.ConnectStatus(), ConnectionManager::kStatusOffline);
    EXPECT_TRUE(messages.Texts().isEmpty()) << "dropped without a message";
    EXPECT_EQ(settings.Port(), newPort);
}

// A speaker found by broadcast: the saved address is 127.0.0.1 while the
// client talks to the address the speaker answered from.
TEST_F(frmIPSetWifiTest, DiscoveredSpeakerKeepsItsLinkWhenItsAddressIsTyped) {
    // Makes the saved address differ from the host the client reached, as happens after discovery.
    settings.SetAddress(QStringLiteral("127.0.0.1"));
    // Both the saved address and the address the client is connected to count as unchanged. Each
    // is saved exactly as typed, and the link stays up.
    for (const QString &typed : {QStringLiteral("127.0.0.1"), kSpeakerHost}) {
        SCOPED_TRACE(typed.toStdString());
        auto dlg = Open(wifi.get());
        Type(dlg->txtIP(), typed);
        QTest::mouseClick(dlg->cmdOK(), Qt::LeftButton);
        EXPECT_EQ(dlg->result(), QDialog::Accepted);
        EXPECT_EQ(settings.Address(), typed);
        EXPECT_TRUE(wifi->IsConnected());
        EXPECT_TRUE(link.Online());
        EXPECT_EQ(wifi->RemoteHost(), kSpeakerHost);
    }
}

} // namespace
