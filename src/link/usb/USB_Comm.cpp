#include "link/usb/USB_Comm.h"

#include "link/usb/UsbIds.h"
#include "model/MessageService.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr uint8_t kOutputReportId = 1;
constexpr uint8_t kInputReportId = 2;

} // namespace

USB_Comm::USB_Comm(HidBackend &backend, Clock &clock, MessageService &messages, QObject *parent)
    : Transport(parent), backend_(backend), messages_(messages),
      vendorID_(UsbIds::kComponentVendorID), productID_(UsbIds::kComponentProductID),
      pollTimer_(clock.CreateTimer([this] { Tick(); })) {
    connect(this, &USB_Comm::DataArrival, this, &Transport::DataArrived);
}

USB_Comm::~USB_Comm() = default;

void USB_Comm::LoadProperties(const QString &vendorID, const QString &productID,
                              bool autoReadData) {
    const bool usable = UsbIds::Parse(vendorID) && UsbIds::Parse(productID);
    vendorID_ = usable ? vendorID : UsbIds::kComponentVendorID;
    productID_ = usable ? productID : UsbIds::kComponentProductID;
    autoReadData_ = autoReadData;
    searchIntervalMs_ = kPollIntervalMs;
    if (autoReadData_)
        pollTimer_->Start(kPollIntervalMs);
    else
        pollTimer_->Stop();
}

bool USB_Comm::Connect() {
    device_.reset();
    const auto vendor = UsbIds::Parse(vendorID_);
    const auto product = UsbIds::Parse(productID_);
    std::unique_ptr<HidDevice> device =
        vendor && product ? backend_.OpenFirst(*vendor, *product) : nullptr;
    if (!device) {
        failureReported_ = false; // the next device that appears may be another one
        return false;
    }
    const HidReportLengths lengths = device->ReportLengths();
    // A report needs its id, its count and at least one data byte; longer
    // output reports than the buffer are beyond the component.
    if (lengths.output < 3 || lengths.output > kMaxOutputReport || lengths.input < 3) {
        // Shown from the tick: a message box here could run the poll inside
        // SendBytes.
        if (!failureReported_) failurePending_ = true;
        failureReported_ = true;
        return false;
    }
    failureReported_ = false;
    lengths_ = lengths;
    device_ = std::move(device);
    PollFast();
    return true;
}

void USB_Comm::PollFast() {
    searchIntervalMs_ = kPollIntervalMs;
    // A tick sets its own next interval when it ends.
    if (!inTick_ && autoReadData_ && pollTimer_->IsActive() &&
        pollTimer_->Interval() != kPollIntervalMs)
        pollTimer_->Start(kPollIntervalMs);
}

int USB_Comm::NextSearchIntervalMs(int previousMs) {
    return std::min(std::max(previousMs, 1) * 2, kSearchMaxMs);
}

void USB_Comm::Close() {
    device_.reset();
}

bool USB_Comm::SendBytes(const QByteArray &bytes) {
    return SendData(
        std::span(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())));
}

bool USB_Comm::SendData(std::span<const uint8_t> data) {
    if (lengths_.output == 0 && !Connect()) return false;
    size_t offset = 0;
    while (offset < data.size()) {
        const size_t piece = size_t(lengths_.output - 2);
        const auto chunk = data.subspan(offset, std::min(piece, data.size() - offset));
        if (!WriteReport(chunk)) {
            Connect();
            if (!WriteReport(chunk)) return false;
        }
        offset += chunk.size();
    }
    return true;
}

bool USB_Comm::WriteReport(std::span<const uint8_t> data) {
    // A reconnect may have found a device with shorter reports.
    if (!device_ || data.size() + 2 > size_t(lengths_.output)) return false;
    std::array<uint8_t, kMaxOutputReport> report{};
    report[0] = kOutputReportId;
    report[1] = uint8_t(data.size());
    std::copy(data.begin(), data.end(), report.begin() + 2);
    return device_->Write(std::span(report).first(size_t(lengths_.output)));
}

void USB_Comm::Tick() {
    // A message box or a nested wait inside DataArrival must not re-enter.
    if (inTick_) return;
    inTick_ = true;
    const bool restart = pollTimer_->IsActive();
    pollTimer_->Stop();
    bool looked = false;
    if (device_ && ++usbplugticks > kReopenTicks) {
        Close();
        Connect();
        usbplugticks = 0;
        looked = true;
    }
    if (device_) {
        DrainInput();
    } else {
        usbplugticks = 0;
        if (!looked) Connect();
    }
    if (failurePending_) {
        failurePending_ = false;
        messages_.Warning(kFailureText);
    }
    // DataArrival may have closed the device (a send's reconnect that found
    // nothing): then the search starts.
    if (device_)
        searchIntervalMs_ = kPollIntervalMs;
    else
        searchIntervalMs_ = NextSearchIntervalMs(searchIntervalMs_);
    if (restart && autoReadData_)
        pollTimer_->Start(device_ ? kPollIntervalMs : searchIntervalMs_);
    inTick_ = false;
}

void USB_Comm::DrainInput() {
    std::vector<uint8_t> report;
    for (int i = 0; i < kMaxReportsPerTick; ++i) {
        // DataArrival may lead to SendData, whose retry can replace the device.
        if (!device_) return;
        report.assign(size_t(lengths_.input), 0);
        const int got = device_->Read(report, kReadWaitMs);
        if (got <= 0) return;
        const int held = std::min(got, lengths_.input);
        if (held < 2 || report[0] != kInputReportId || report[1] == 0) continue;
        // A count beyond the report is cut to what the report holds.
        const int n = std::min<int>(report[1], held - 2);
        if (n > 0)
            emit DataArrival(QByteArray(reinterpret_cast<const char *>(report.data()) + 2, n));
    }
}
