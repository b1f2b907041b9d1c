/*
 * Declares the hidapi-backed HidDevice, which owns its handle and holds the report lengths found
 * at opening; copying is deleted so that the handle is closed only once.
 */
#pragma once

#include "link/usb/HidDevice.h"

struct hid_device_;

// A device opened with hid_open_path; closed with it.
class HidapiDevice : public HidDevice {
public:
    HidapiDevice(hid_device_ *handle, HidReportLengths lengths);
    ~HidapiDevice() override;
    HidapiDevice(const HidapiDevice &) = delete;
    HidapiDevice &operator=(const HidapiDevice &) = delete;

    HidReportLengths ReportLengths() const override { return lengths_; }
    bool Write(std::span<const uint8_t> report) override;
    int Read(std::span<uint8_t> buffer, int timeoutMs) override;

private:
    hid_device_ *handle_;
    HidReportLengths lengths_;
};
