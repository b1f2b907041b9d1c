/*
 * Hands writes and reads straight to hidapi on the handle this object owns, and closes that handle
 * on destruction.
 */
#include "link/usb/HidapiDevice.h"

#include <hidapi/hidapi.h>

HidapiDevice::HidapiDevice(hid_device *handle, HidReportLengths lengths)
    : handle_(handle), lengths_(lengths) {}

HidapiDevice::~HidapiDevice() {
    hid_close(handle_);
}

bool HidapiDevice::Write(std::span<const uint8_t> report) {
    const int written = hid_write(handle_, report.data(), report.size());
    // A short write counts as failure, as does a negative return.
    return written >= 0 && size_t(written) == report.size();
}

int HidapiDevice::Read(std::span<uint8_t> buffer, int timeoutMs) {
    return hid_read_timeout(handle_, buffer.data(), buffer.size(), timeoutMs);
}
