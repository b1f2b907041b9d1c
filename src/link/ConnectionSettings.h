#pragma once

#include "link/wifi/DiscoveryProbe.h"

#include <QString>

#include <cstdint>
#include <memory>

class QSettings;

// The saved connection settings, per user, under the application name
// "TVR-07". All values are stored as strings:
//
//   "Comm Set"/"Type"          "0" USB, "1" WIFI                   default "0"
//   "IP Set"/"Addr"            speaker address; "127.0.0.1" means
//                              find the speaker by broadcast       default "192.168.4.1"
//   "IP Set"/"Port"            speaker TCP port                    default "333"
//   "IP Set"/"Broadcast"       where discovery probes go           default "255.255.255.255"
//   "IP Set"/"DiscoveryPort"   UDP port of the discovery probe     default "35501"
//   "USB Set"/"VendorID"       speaker's USB vendor id ("&H" hex)  default UsbIds::kSpeakerVendorID
//   "USB Set"/"ProductID"      speaker's USB product id            default
//   UsbIds::kSpeakerProductID
//
// A stored value that cannot be used reads as its default: a type other than
// "0" or "1", an address that is not four dot-separated numbers 0 ... 255, a
// port outside 1 ... 65535 or not a number, a USB id that is not a 16-bit
// number. The one exception is an empty "ProductID": it is passed on as empty,
// which makes the USB component fall back to its own default ids.
//
// Every setter writes the file at once and returns false when it could not
// be written (the value then only lives until the object goes away).
//
// Which file: the constructor's argument when given, else the file named by
// the environment variable TAVIMORA_SETTINGS, else the per-user INI file
// (~/.config/Tavimora/TVR-07.ini on Linux). Separate files keep tests, the
// demo and several speakers apart.
class ConnectionSettings {
public:
    enum class TransportType { Usb = 0, Wifi = 1 };

    static inline const QString kDefaultAddress = QStringLiteral("192.168.4.1");
    static constexpr uint16_t kDefaultPort = 333;
    static inline const QString kDiscoveryAddress = QStringLiteral("127.0.0.1");
    static inline const QString kDefaultBroadcast = QStringLiteral("255.255.255.255");
    static constexpr uint16_t kDefaultDiscoveryPort = DiscoveryProbe::kDefaultPort;
    // Shown when a setting the user chose could not be written.
    static inline const QString kSaveFailedText = QStringLiteral("无法保存连接设置！");

    explicit ConnectionSettings(const QString &fileName = QString());
    ~ConnectionSettings();
    ConnectionSettings(const ConnectionSettings &) = delete;
    ConnectionSettings &operator=(const ConnectionSettings &) = delete;

    QString FileName() const;

    TransportType Transport() const;
    bool SetTransport(TransportType type);

    QString Address() const;
    bool SetAddress(const QString &address);
    uint16_t Port() const;
    bool SetPort(uint16_t port);

    QString BroadcastAddress() const;
    bool SetBroadcastAddress(const QString &address);
    uint16_t DiscoveryPort() const;
    bool SetDiscoveryPort(uint16_t port);

    QString UsbVendorID() const;
    QString UsbProductID() const;
    bool SetUsbIds(const QString &vendorID, const QString &productID);

private:
    QString Text(const char *key, const QString &fallback) const;
    QString AddressAt(const char *key, const QString &fallback) const;
    uint16_t PortAt(const char *key, uint16_t fallback) const;
    bool Store(const char *key, const QString &value);

    std::unique_ptr<QSettings> settings_;
};
