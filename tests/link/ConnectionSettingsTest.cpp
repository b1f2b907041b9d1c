/*
 * Tests for ConnectionSettings, which keeps the console's transport, IP, discovery and USB
 * settings in an INI file. Each test builds the object on a file in a fresh temporary directory,
 * writes through setters or plants raw keys, and reads back through a new instance. Raw keys show
 * the on-disk layout: sections such as "Comm Set", "IP Set" and "USB Set", with every value stored
 * as a string. The tests also cover what happens with stored values that are missing, unusable or
 * unwritable, and with the TAVIMORA_SETTINGS environment variable.
 */
#include "link/ConnectionSettings.h"
#include "link/usb/UsbIds.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Type = ConnectionSettings::TransportType;

// The fixture gives each test its own temporary directory, so no test sees a file left behind by
// another.
class ConnectionSettingsTest : public ::testing::Test {
protected:
    QString File() const { return dir.filePath("settings.ini"); }
    // Writes one key straight through QSettings in INI format, bypassing ConnectionSettings and
    // its checks, so tests can plant values that its setters might never produce.
    void Raw(const QString &key, const QString &value) {
        QSettings raw(File(), QSettings::IniFormat);
        raw.setValue(key, value);
    }
    QTemporaryDir dir;
};

TEST_F(ConnectionSettingsTest, DefaultsWhenNothingIsStored) {
    ConnectionSettings s(File());
    EXPECT_EQ(s.Transport(), Type::Usb);
    EXPECT_EQ(s.Address(), "192.168.4.1");
    EXPECT_EQ(s.Port(), 333);
    EXPECT_EQ(s.BroadcastAddress(), "255.255.255.255");
    EXPECT_EQ(s.DiscoveryPort(), 35501);
    EXPECT_EQ(s.UsbVendorID(), UsbIds::kSpeakerVendorID);
    EXPECT_EQ(s.UsbProductID(), UsbIds::kSpeakerProductID);
}

TEST_F(ConnectionSettingsTest, ValuesSurviveAsStringsInTheirSections) {
    {
        // The inner scope destroys this instance before the file is opened raw, so everything it
        // set has reached the file.
        ConnectionSettings s(File());
        s.SetTransport(Type::Wifi);
        s.SetAddress("10.0.0.7");
        s.SetPort(4001);
        s.SetBroadcastAddress("127.0.0.9");
        s.SetDiscoveryPort(40000);
        s.SetUsbIds("&H1234", "&HABCD");
    }
    QSettings raw(File(), QSettings::IniFormat);
    // The transport is stored as its number in text: Wifi becomes "1", not a name.
    EXPECT_EQ(raw.value("Comm Set/Type").toString(), "1");
    EXPECT_EQ(raw.value("IP Set/Addr").toString(), "10.0.0.7");
    EXPECT_EQ(raw.value("IP Set/Port").toString(), "4001");

    // A fresh instance has to get the values back from the file alone.
    ConnectionSettings s(File());
    EXPECT_EQ(s.Transport(), Type::Wifi);
    EXPECT_EQ(s.Address(), "10.0.0.7");
    EXPECT_EQ(s.Port(), 4001);
    EXPECT_EQ(s.BroadcastAddress(), "127.0.0.9");
    EXPECT_EQ(s.DiscoveryPort(), 40000);
    EXPECT_EQ(s.UsbVendorID(), "&H1234");
    EXPECT_EQ(s.UsbProductID(), "&HABCD");
}

// Every case plants exactly one bad key and then checks every getter. A bad value must fall back
// to its own default and must leave every other setting at its default too.
TEST_F(ConnectionSettingsTest, UnusableStoredValuesReadAsDefaults) {
    struct Case {
        const char *key;
        const char *value;
    };
    const Case cases[] = {
        {"Comm Set/Type", "2"},        {"Comm Set/Type", "WIFI"},
        {"IP Set/Addr", "speaker"},    {"IP Set/Addr", "1.2.3"},
        {"IP Set/Addr", "1.2.3.300"},  {"IP Set/Port", "abc"},
        {"IP Set/Port", "0"},          {"IP Set/Port", "99999"},
        {"IP Set/Broadcast", "all"},   {"IP Set/DiscoveryPort", "-5"},
        {"USB Set/VendorID", "&HXYZ"}, {"USB Set/ProductID", "&H123456"},
    };
    for (const Case &c : cases) {
        // Removing the file before each case keeps one case's bad key from carrying over into the
        // next.
        QFile::remove(File());
        Raw(c.key, c.value);
        ConnectionSettings s(File());
        EXPECT_EQ(s.Transport(), Type::Usb) << c.key << "=" << c.value;
        EXPECT_EQ(s.Address(), "192.168.4.1") << c.key << "=" << c.value;
        EXPECT_EQ(s.Port(), 333) << c.key << "=" << c.value;
        EXPECT_EQ(s.BroadcastAddress(), "255.255.255.255") << c.key << "=" << c.value;
        EXPECT_EQ(s.DiscoveryPort(), 35501) << c.key << "=" << c.value;
        EXPECT_EQ(s.UsbVendorID(), UsbIds::kSpeakerVendorID) << c.key << "=" << c.value;
        EXPECT_EQ(s.UsbProductID(), UsbIds::kSpeakerProductID) << c.key << "=" << c.value;
    }
}

// A setter returns whether the value reached the file, not merely whether it was accepted.
TEST_F(ConnectionSettingsTest, SettersReportWhetherTheFileWasWritten) {
    EXPECT_TRUE(ConnectionSettings(File()).SetPort(4001));
    // A plain file is created where the settings directory would have to be, so the path below can
    // never be written.
    QFile blocker(dir.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ConnectionSettings unwritable(dir.filePath("not-a-folder/settings.ini"));
    EXPECT_FALSE(unwritable.SetAddress("10.0.0.7"));
    EXPECT_FALSE(unwritable.SetTransport(Type::Wifi));
}

TEST_F(ConnectionSettingsTest, StoredAddressWithLeadingZerosIsReadCanonically) {
    // The stored text is parsed as an address and written back out, so "004" becomes "4" and "010"
    // becomes "10".
    Raw("IP Set/Addr", "192.168.004.010");
    EXPECT_EQ(ConnectionSettings(File()).Address(), "192.168.4.10");
}

TEST_F(ConnectionSettingsTest, EmptyProductIdIsPassedOnForTheComponentDefaults) {
    // Unlike an unusable ID, an empty one is not replaced by the built-in default. It is handed on
    // empty.
    Raw("USB Set/ProductID", "");
    EXPECT_TRUE(ConnectionSettings(File()).UsbProductID().isEmpty());
}

TEST_F(ConnectionSettingsTest, EnvironmentRedirectsTheFileUnlessOneIsGiven) {
    // The variable is saved first so it can be restored after the test; qgetenv returns a null
    // array when it is unset.
    const QByteArray saved = qgetenv("TAVIMORA_SETTINGS");
    qputenv("TAVIMORA_SETTINGS", File().toUtf8());
    {
        // With no file given, the instance takes its path from the environment variable.
        ConnectionSettings fromEnv;
        EXPECT_EQ(fromEnv.FileName(), File());
        fromEnv.SetPort(1234);
    }
    const QString other = dir.filePath("other.ini");
    // An explicit path wins over the variable. The other file has no stored port, so it reads the
    // default 333, while the redirected file keeps the 1234 written above.
    EXPECT_EQ(ConnectionSettings(other).FileName(), other);
    EXPECT_EQ(ConnectionSettings(other).Port(), 333);
    EXPECT_EQ(ConnectionSettings(File()).Port(), 1234);
    // Unset again rather than set empty, should it have been unset.
    if (saved.isNull())
        qunsetenv("TAVIMORA_SETTINGS");
    else
        qputenv("TAVIMORA_SETTINGS", saved);
}

} // namespace
