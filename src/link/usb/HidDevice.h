#pragma once

#include "link/usb/HidReportLengths.h"

#include <cstdint>
#include <span>

// One opened HID device. Closing happens on destruction.
class HidDevice {
public:
    virtual ~HidDevice() = default;

    // The lengths learned when the device was opened.
    virtual HidReportLengths ReportLengths() const = 0;

    // Writes one whole output report, report id in byte 0. True when the
    // device took all of it.
    virtual bool Write(std::span<const uint8_t> report) = 0;

    // Reads one input report into buffer, waiting at most timeoutMs.
    // Returns the bytes read (report id in byte 0), 0 when nothing arrived in
    // time, negative when the device is gone or failed.
    virtual int Read(std::span<uint8_t> buffer, int timeoutMs) = 0;
};
