/*
 * Owns the USB and WIFI transport objects and keeps ConnectionManager's attached and active
 * transports in step with the saved type. Load creates the USB transport once and activates the
 * saved type; a switch saves first, then updates active_, signals, drops the link and swaps the
 * WIFI transport in or out; Unload detaches both.
 */
#include "console/TransportSwitch.h"

#include "link/ConnectionManager.h"
#include "link/usb/USB_Comm.h"
#include "link/wifi/TCPFrm.h"
#include "model/MessageService.h"

TransportSwitch::TransportSwitch(ConnectionSettings &settings, ConnectionManager &link,
                                 Clock &clock, MessageService &messages, HidBackend &usbBackend,
                                 std::function<bool()> canOpenSocket, QObject *parent)
    : QObject(parent), settings_(settings), link_(link), clock_(clock), messages_(messages),
      usbBackend_(usbBackend), canOpenSocket_(std::move(canOpenSocket)) {}

// Detaches both transports before their unique_ptrs free them.
TransportSwitch::~TransportSwitch() {
    Unload();
}

void TransportSwitch::Load() {
    // Guarded so a repeated Load neither recreates nor re-attaches the USB transport.
    if (!usb_) {
        usb_ = std::make_unique<USB_Comm>(usbBackend_, clock_, messages_);
        usb_->LoadProperties(settings_.UsbVendorID(), settings_.UsbProductID());
        link_.AttachTransport(*usb_);
    }
    active_ = settings_.Transport();
    if (active_ == Type::Wifi)
        LoadWifi();
    else
        link_.SetActiveTransport(usb_.get());
    emit ActiveChanged(active_);
}

void TransportSwitch::Unload() {
    UnloadWifi();
    if (usb_) {
        link_.DetachTransport(*usb_);
        usb_.reset();
    }
}

bool TransportSwitch::ChooseUsb() {
    if (active_ != Type::Wifi) return false;
    if (!Save(Type::Usb)) return false;
    active_ = Type::Usb;
    emit ActiveChanged(active_);
    // The link drops while the WIFI transport is still attached; only then is it unloaded and USB
    // made active.
    link_.DropLink();
    UnloadWifi();
    link_.SetActiveTransport(usb_.get());
    return true;
}

bool TransportSwitch::ChooseWifi() {
    if (active_ == Type::Wifi) return false;
    // The network check runs before anything is saved, so a failed check leaves settings and state
    // untouched.
    if (!NetworkCheck::NetworkComponentCheck(messages_, canOpenSocket_)) return false;
    if (!Save(Type::Wifi)) return false;
    active_ = Type::Wifi;
    emit ActiveChanged(active_);
    link_.DropLink();
    LoadWifi();
    return true;
}

bool TransportSwitch::Save(Type type) {
    if (settings_.SetTransport(type)) return true;
    messages_.Warning(ConnectionSettings::kSaveFailedText);
    return false;
}

void TransportSwitch::LoadWifi() {
    // An existing WIFI transport is kept as it is; it is neither re-attached nor made active
    // again.
    if (wifi_) return;
    wifi_ = std::make_unique<TCPFrm>(settings_, clock_);
    link_.AttachTransport(*wifi_);
    link_.SetActiveTransport(wifi_.get());
}

void TransportSwitch::UnloadWifi() {
    if (!wifi_) return;
    link_.DetachTransport(*wifi_);
    wifi_.reset();
}
