#pragma once

#include "link/ConnectionSettings.h"
#include "link/wifi/NetworkCheck.h"

#include <QObject>

#include <functional>
#include <memory>

class ConnectionManager;
class HidBackend;
class Clock;
class MessageService;
class TCPFrm;
class USB_Comm;

// Which transport carries the link, and the rules for changing it.
//
// The USB component is loaded for the whole run and polls whatever the
// transport, so replies that arrive over USB always reach the receive parser.
// The WIFI transport (TCPFrm) exists only while WIFI is chosen. Choosing the
// transport that is already active does nothing: no setting is written and
// the link is not dropped. A real change saves "Type", drops the link (the
// search then finds the speaker over the new transport) and loads or unloads
// TCPFrm. WIFI is chosen only after the network component check; a setting
// that cannot be saved is reported and the transport stays as it was.
class TransportSwitch : public QObject {
    Q_OBJECT
public:
    using Type = ConnectionSettings::TransportType;

    TransportSwitch(ConnectionSettings &settings, ConnectionManager &link, Clock &clock,
                    MessageService &messages, HidBackend &usbBackend,
                    std::function<bool()> canOpenSocket = NetworkCheck::CanOpenSocket,
                    QObject *parent = nullptr);
    ~TransportSwitch() override;

    // Start-up: the saved type becomes the transport; the USB component is
    // loaded, and TCPFrm too when the type is WIFI.
    void Load();
    // Shutdown: TCPFrm unloaded, the USB device closed and its poll stopped.
    void Unload();

    // The menu commands "USB连接" and "WIFI连接"; true when the transport changed.
    bool ChooseUsb();
    bool ChooseWifi();

    Type Active() const { return active_; }
    TCPFrm *Wifi() const { return wifi_.get(); }
    USB_Comm *Usb() const { return usb_.get(); }

signals:
    void ActiveChanged(ConnectionSettings::TransportType type);

private:
    bool Save(Type type);
    void LoadWifi();
    void UnloadWifi();

    ConnectionSettings &settings_;
    ConnectionManager &link_;
    Clock &clock_;
    MessageService &messages_;
    HidBackend &usbBackend_;
    std::function<bool()> canOpenSocket_;
    std::unique_ptr<USB_Comm> usb_;
    std::unique_ptr<TCPFrm> wifi_;
    Type active_ = Type::Usb;
};
