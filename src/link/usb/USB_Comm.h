#pragma once

#include "clock/Clock.h"
#include "link/Transport.h"
#include "link/usb/HidBackend.h"
#include "link/usb/HidReportLengths.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>

class MessageService;

// The USB transport. Finds the speaker by vendor and product id, sends byte
// streams as output reports (report id 1, count byte, data, zeros) and, while
// the device is open, polls for input reports (report id 2, count byte, data)
// every 5 ms, delivering their data bytes through DataArrival, which is passed
// on as the transport's DataArrived. Every 101 ticks of an open device it
// re-opens it, so a speaker that was unplugged and plugged in again is found
// without any user action.
// While no device is open each tick looks for one instead, and the ticks back
// off (5, 10, 20 ... ms, at most kSearchMaxMs apart), so an idle program
// without a speaker does not wake 200 times a second. Opening the device,
// from a tick or from a send, brings the 5 ms poll back at once. It never
// tells the link about these changes; the connection manager's search finds
// the speaker.
class USB_Comm : public Transport {
    Q_OBJECT

public:
    // Reports are assembled in a buffer of this size; devices with longer
    // output reports are refused.
    static constexpr int kMaxOutputReport = 67;
    static constexpr int kPollIntervalMs = 5;
    static constexpr int kReopenTicks = 100; // re-open on the tick after this many
    // The longest pause between two looks for a device while none is open.
    static constexpr int kSearchMaxMs = 1000;
    static constexpr int kReadWaitMs = 1;
    // A device that never stops sending would otherwise hold the tick for ever.
    static constexpr int kMaxReportsPerTick = 256;

    static inline const QString kFailureText = QStringLiteral("操作USB设备失败！");

    USB_Comm(HidBackend &backend, Clock &clock, MessageService &messages,
             QObject *parent = nullptr);
    ~USB_Comm() override;

    // Sets the component's properties, then starts the poll when autoReadData
    // holds (its first tick 5 ms later). An empty product id, or an id that is not a 16-bit number,
    // makes the component look for its own default pair (UsbIds).
    void LoadProperties(const QString &vendorID, const QString &productID,
                        bool autoReadData = true);
    QString VendorID() const { return vendorID_; }
    QString ProductID() const { return productID_; }
    bool AutoReadData() const { return autoReadData_; }

    // Finds and opens the device. False when none is present, and when the
    // device found has reports this component cannot carry (an output report
    // beyond 67 bytes, or reports without room for data): such a device is
    // reported once with kFailureText, on the next tick, and left closed.
    bool Connect();

    // Sends the bytes as output reports. A report that cannot be written gets
    // one reconnect and one more try; after that the rest is dropped and the
    // result is false.
    bool SendData(std::span<const uint8_t> data);
    bool SendBytes(const QByteArray &bytes) override;

    // One poll (the poll timer's handler); public so that tests can drive the poll.
    // With the device open: the periodic re-open, then every queued input
    // report. Without: one look for the device.
    void Tick();

    // The pause after a look for the device that found none, given the pause
    // before it: doubled, at most kSearchMaxMs.
    static int NextSearchIntervalMs(int previousMs);

    // Closes the device; the report lengths are kept.
    void Close();

    bool IsOpen() const { return device_ != nullptr; }
    HidReportLengths ReportLengths() const { return lengths_; }
    bool Polling() const { return pollTimer_->IsActive(); }
    // The poll timer's interval now: kPollIntervalMs while the device is
    // open, the back-off while it is looked for.
    int PollIntervalMs() const { return pollTimer_->Interval(); }

signals:
    // The data bytes of one input report.
    void DataArrival(const QByteArray &DataArray);

private:
    bool WriteReport(std::span<const uint8_t> data);
    void DrainInput();
    // After the device opened outside a tick: the fast poll from now on.
    void PollFast();

    HidBackend &backend_;
    MessageService &messages_;
    std::unique_ptr<HidDevice> device_;
    HidReportLengths lengths_;
    QString vendorID_;
    QString productID_;
    bool autoReadData_ = true;
    int16_t usbplugticks = 0;
    int searchIntervalMs_ = kPollIntervalMs;
    bool inTick_ = false;
    bool failureReported_ = false; // for the device now present
    bool failurePending_ = false;  // to be shown on the next tick
    std::unique_ptr<Timer> pollTimer_;
};
