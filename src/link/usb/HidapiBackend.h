#pragma once

#include "link/usb/HidBackend.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// HID access through hidapi (hidraw on Linux). hidapi 0.13 does not report
// report lengths, so they are computed from the device's report descriptor.
class HidapiBackend : public HidBackend {
public:
    HidapiBackend();
    ~HidapiBackend() override;
    HidapiBackend(const HidapiBackend &) = delete;
    HidapiBackend &operator=(const HidapiBackend &) = delete;

    std::unique_ptr<HidDevice> OpenFirst(uint16_t vendorId, uint16_t productId) override;

    // The report descriptor of the hidraw node at devicePath ("/dev/hidrawN"):
    // from sysfs when readable, otherwise through the HIDIOCGRDESC ioctl.
    static std::optional<std::vector<uint8_t>> ReadReportDescriptor(const std::string &devicePath);
};
