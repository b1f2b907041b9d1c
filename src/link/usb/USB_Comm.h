#pragma once

#include "link/usb/HidBackend.h"
#include "link/usb/HidReportLengths.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <span>

// The USB transport. Finds the speaker by vendor and product id, sends byte
// streams as output reports (report id 1, count byte, data, zeros) and polls
// for input reports (report id 2, count byte, data) every 5 ms, delivering
// their data through DataArrival. Every 101 ticks it re-opens the device, so
// a speaker that was unplugged and plugged in again is found by itself.
class USB_Comm : public QObject {
    Q_OBJECT

public:
    // The component assembles reports in a buffer of this size; devices with
    // longer output reports are refused.
    static constexpr int kMaxOutputReport = 67;
    static constexpr int kPollIntervalMs = 5;
    static constexpr int kReopenTicks = 100; // re-open on the tick after this many
    static constexpr int kReadWaitMs = 1;
    // A device that never stops sending would otherwise hold the tick.
    static constexpr int kMaxReportsPerTick = 256;

    explicit USB_Comm(HidBackend &backend, QObject *parent = nullptr);
    ~USB_Comm() override;

    // The component's properties. An empty product id (or an id that is not a
    // number) makes the component look for its own default pair.
    void LoadProperties(const QString &vendorID, const QString &productID,
                        bool autoReadData = true);
    QString VendorID() const { return vendorID_; }
    QString ProductID() const { return productID_; }
    bool AutoReadData() const { return autoReadData_; }

    // Finds and opens the device. False when none matches or when the device
    // is one this component cannot drive (reported once through
    // DeviceFailure).
    bool Connect();

    // Sends the bytes as output reports. A report that cannot be written gets
    // one reconnect and one more try; after that the rest is dropped and the
    // result is false.
    bool SendData(std::span<const uint8_t> data);
    bool SendData(const QByteArray &data);

    // The Timer1 handler; public so that tests can drive the poll.
    void Tick();

    // Closes the device; the report lengths are kept.
    void Close();

    bool IsOpen() const { return device_ != nullptr; }
    HidReportLengths ReportLengths() const { return lengths_; }
    bool TimerRunning() const { return Timer1.isActive(); }

signals:
    // The data bytes of one input report.
    void DataArrival(const QByteArray &data);
    // The device found cannot be driven ("操作USB设备失败！"); raised once per
    // appearance of such a device.
    void DeviceFailure();

private:
    bool WriteReport(std::span<const uint8_t> data);
    void DrainInput();

    HidBackend &backend_;
    std::unique_ptr<HidDevice> device_;
    HidReportLengths lengths_;
    QString vendorID_;
    QString productID_;
    bool autoReadData_ = true;
    int16_t usbplugticks = 0;
    bool inTick_ = false;
    bool failureShown_ = false;
    QTimer Timer1;
};
