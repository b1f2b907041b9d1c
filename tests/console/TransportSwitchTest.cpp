/*
 * Tests the frame's choice between USB and WIFI transports, read from the "Comm Set/Type" INI key,
 * where "1" means WIFI and the other tried values mean USB. Each test writes the saved type,
 * starts the frame through FrameFixture, triggers the Cmd_USB or Cmd_WIFI menu item, and checks
 * the saved key, the link, the menu ticks and the messages shown. ExpectTransport groups the
 * checks that must agree for whichever transport is active.
 */
#include "FrameFixture.h"

#include "console/MainMenus.h"
#include "link/usb/USB_Comm.h"
#include "link/wifi/NetworkCheck.h"
#include "link/wifi/TCPFrm.h"

#include <QAction>
#include <QFile>
#include <QSettings>

namespace {

using Type = ConnectionSettings::TransportType;

class TransportSwitchTest : public FrameFixture {
protected:
    void SaveType(const char *type) {
        QSettings(SettingsFile(), QSettings::IniFormat).setValue("Comm Set/Type", type);
        // The settings object is rebuilt from the file so the frame started next reads the new
        // type.
        settings = std::make_unique<ConnectionSettings>(SettingsFile());
    }
    QString SavedType() const {
        return QSettings(SettingsFile(), QSettings::IniFormat).value("Comm Set/Type").toString();
    }
    void ExpectTransport(Type type) {
        EXPECT_EQ(Transports().Active(), type);
        EXPECT_EQ(frame->Menus().Cmd_WIFI()->isChecked(), type == Type::Wifi);
        EXPECT_EQ(frame->Menus().Cmd_USB()->isChecked(), type == Type::Usb);
        // A WIFI component exists only while WIFI is active, and the link's active transport is
        // either that component or the USB one.
        EXPECT_EQ(Transports().Wifi() != nullptr, type == Type::Wifi);
        EXPECT_EQ(Link().ActiveTransport(), type == Type::Wifi
                                                ? static_cast<Transport *>(Transports().Wifi())
                                                : static_cast<Transport *>(Transports().Usb()));
        // The USB component polls whatever the transport.
        ASSERT_NE(Transports().Usb(), nullptr);
        EXPECT_TRUE(Transports().Usb()->Polling());
    }
};

TEST_F(TransportSwitchTest, StartsWithTheSavedType) {
    // "7" is no known type and starts USB, like "0".
    for (const char *saved : {"0", "1", "7"}) {
        SCOPED_TRACE(saved);
        SaveType(saved);
        Start();
        ExpectTransport(QString(saved) == "1" ? Type::Wifi : Type::Usb);
        EXPECT_TRUE(frame->MainReady());
        EXPECT_EQ(window->connectStatus, ConnectionManager::kStatusOffline);
        // The frame is reset before the objects, and both are reset before the next saved type is
        // tried.
        frame.reset();
        objects.reset();
    }
}

// Choosing the active transport writes nothing and keeps the link; the
// speaker is online over USB while WIFI only exists to be chosen again.
TEST_F(TransportSwitchTest, ChoosingTheActiveTransportChangesNothing) {
    struct Case {
        const char *saved;
        QAction *(MainMenus::*item)() const;
    };
    // Each case pairs a saved type with the menu item for that same type, called through a member
    // pointer.
    for (const Case &c : {Case{"0", &MainMenus::Cmd_USB}, Case{"1", &MainMenus::Cmd_WIFI}}) {
        SCOPED_TRACE(c.saved);
        SaveType(c.saved);
        Start();
        if (QString(c.saved) == "0") GoOnline();
        const bool online = Link().Online();
        TCPFrm *wifi = Transports().Wifi();
        // The settings file is deleted so that any write by the menu item would recreate it and
        // fail the check below.
        ASSERT_TRUE(QFile::remove(SettingsFile()));
        window->calls.clear();
        (frame->Menus().*c.item)()->trigger();
        EXPECT_FALSE(QFile::exists(SettingsFile())) << "a setting was written";
        EXPECT_EQ(Link().Online(), online);
        EXPECT_EQ(Transports().Wifi(), wifi);
        EXPECT_FALSE(window->calls.contains("status 0"));
        ExpectTransport(QString(c.saved) == "1" ? Type::Wifi : Type::Usb);
        EXPECT_TRUE(messages.Texts().isEmpty());
        frame.reset();
        objects.reset();
        SaveType("0");
    }
}

TEST_F(TransportSwitchTest, SwitchingSavesDropsTheLinkAndSwapsTcpFrm) {
    SaveType("0");
    Start();
    GoOnline();
    // Switching to WIFI saves "1", drops the online USB link and shows offline; the new WIFI
    // component aims at kDeafSpeaker.
    frame->Menus().Cmd_WIFI()->trigger();
    EXPECT_EQ(SavedType(), "1");
    ExpectTransport(Type::Wifi);
    EXPECT_FALSE(Link().Online());
    EXPECT_EQ(window->connectStatus, ConnectionManager::kStatusOffline);
    EXPECT_EQ(Transports().Wifi()->RemoteHost(), kDeafSpeaker);

    frame->Menus().Cmd_USB()->trigger();
    EXPECT_EQ(SavedType(), "0");
    ExpectTransport(Type::Usb);
    // The search finds the speaker over USB again.
    GoOnline();
    // Nothing is reported across the whole round trip.
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(TransportSwitchTest, WifiRefusedWhenTheNetworkCannotBeUsed) {
    SaveType("0");
    Start();
    GoOnline();
    // With sockets failing, the WIFI choice is refused with the missing-network text, nothing is
    // saved and the USB link stays online.
    socketsWork = false;
    frame->Menus().Cmd_WIFI()->trigger();
    EXPECT_EQ(messages.Texts(), QStringList{NetworkCheck::kMissingText});
    EXPECT_EQ(SavedType(), "0");
    ExpectTransport(Type::Usb);
    EXPECT_TRUE(Link().Online());
}

TEST_F(TransportSwitchTest, UnsavableChoiceIsReportedAndNotApplied) {
    SaveType("0");
    QFile blocker(dir.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The settings path lies under a plain file, so saving the choice fails; the frame then
    // reports kSaveFailedText and stays on USB.
    settings = std::make_unique<ConnectionSettings>(dir.filePath("not-a-folder/settings.ini"));
    settings->SetAddress(kDeafSpeaker); // in memory only: never the default address
    Start();
    frame->Menus().Cmd_WIFI()->trigger();
    EXPECT_EQ(messages.Texts(), QStringList{ConnectionSettings::kSaveFailedText});
    ExpectTransport(Type::Usb);
}

} // namespace
