/*
 * Reads and writes the connection settings as strings in an INI store, each getter checking the
 * stored text and falling back to a default. Text is the one read path and Store the one write
 * path, which syncs at once and reports the store's status.
 */
#include "link/ConnectionSettings.h"

#include "link/IpSetCheck.h"
#include "link/usb/UsbIds.h"

#include <QSettings>

namespace {

constexpr const char *kType = "Comm Set/Type";
constexpr const char *kAddr = "IP Set/Addr";
constexpr const char *kPort = "IP Set/Port";
constexpr const char *kBroadcast = "IP Set/Broadcast";
constexpr const char *kDiscoveryPort = "IP Set/DiscoveryPort";
constexpr const char *kVendorID = "USB Set/VendorID";
constexpr const char *kProductID = "USB Set/ProductID";

std::unique_ptr<QSettings> OpenStore(const QString &fileName) {
    QString file = fileName;
    // An empty argument falls to the environment variable; when that is empty too, the per-user
    // file under the organization and application names is used.
    if (file.isEmpty()) file = qEnvironmentVariable("TAVIMORA_SETTINGS");
    if (!file.isEmpty()) return std::make_unique<QSettings>(file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Tavimora"), QStringLiteral("TVR-07"));
}

} // namespace

ConnectionSettings::ConnectionSettings(const QString &fileName) : settings_(OpenStore(fileName)) {}

ConnectionSettings::~ConnectionSettings() = default;

QString ConnectionSettings::FileName() const {
    return settings_->fileName();
}

QString ConnectionSettings::Text(const char *key, const QString &fallback) const {
    const QVariant v = settings_->value(QLatin1String(key));
    // Only a key never written gives the fallback; a stored empty string comes back empty.
    return v.isValid() ? v.toString() : fallback;
}

bool ConnectionSettings::Store(const char *key, const QString &value) {
    settings_->setValue(QLatin1String(key), value);
    // Syncing now makes a write failure visible in status() here instead of at destruction.
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

ConnectionSettings::TransportType ConnectionSettings::Transport() const {
    // Only "1" after trimming selects WIFI; "0", empty or any other text reads as USB.
    return Text(kType, QStringLiteral("0")).trimmed() == QLatin1String("1") ? TransportType::Wifi
                                                                            : TransportType::Usb;
}

bool ConnectionSettings::SetTransport(TransportType type) {
    return Store(kType, QString::number(int(type)));
}

QString ConnectionSettings::AddressAt(const char *key, const QString &fallback) const {
    return IpSetCheck::ParseAddress(Text(key, fallback).trimmed()).value_or(fallback);
}

uint16_t ConnectionSettings::PortAt(const char *key, uint16_t fallback) const {
    // A missing key reaches ParsePort as an empty string; any failed parse gives the fallback.
    return IpSetCheck::ParsePort(Text(key, QString()).trimmed()).value_or(fallback);
}

QString ConnectionSettings::Address() const {
    return AddressAt(kAddr, kDefaultAddress);
}

bool ConnectionSettings::SetAddress(const QString &address) {
    return Store(kAddr, address);
}

uint16_t ConnectionSettings::Port() const {
    return PortAt(kPort, kDefaultPort);
}

bool ConnectionSettings::SetPort(uint16_t port) {
    return Store(kPort, QString::number(port));
}

QString ConnectionSettings::BroadcastAddress() const {
    return AddressAt(kBroadcast, kDefaultBroadcast);
}

bool ConnectionSettings::SetBroadcastAddress(const QString &address) {
    return Store(kBroadcast, address);
}

uint16_t ConnectionSettings::DiscoveryPort() const {
    return PortAt(kDiscoveryPort, kDefaultDiscoveryPort);
}

bool ConnectionSettings::SetDiscoveryPort(uint16_t port) {
    return Store(kDiscoveryPort, QString::number(port));
}

QString ConnectionSettings::UsbVendorID() const {
    const QString v = Text(kVendorID, UsbIds::kSpeakerVendorID);
    // Returns the trimmed stored text, not the parsed number, once UsbIds::Parse accepts it.
    return UsbIds::Parse(v) ? v.trimmed() : UsbIds::kSpeakerVendorID;
}

QString ConnectionSettings::UsbProductID() const {
    const QString v = Text(kProductID, UsbIds::kSpeakerProductID);
    // A blank product id is passed on as empty before parsing, unlike the vendor id.
    if (v.trimmed().isEmpty()) return QString();
    return UsbIds::Parse(v) ? v.trimmed() : UsbIds::kSpeakerProductID;
}

bool ConnectionSettings::SetUsbIds(const QString &vendorID, const QString &productID) {
    // The vendor id is only set here; Store's sync writes both keys, and its result covers both.
    settings_->setValue(QLatin1String(kVendorID), vendorID);
    return Store(kProductID, productID);
}
