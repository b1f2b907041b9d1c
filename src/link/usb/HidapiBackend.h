#pragma once

#include "link/usb/HidBackend.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// HID access through hidapi (hidraw on Linux). hidapi 0.13 does not report
// report lengths, so they are computed from the device's report descriptor.
//
// hid_init can fail (for example when udev cannot be reached). The backend
// then finds no device and tries to initialise again on the next search, so
// the component's periodic re-open picks the speaker up once the system is
// ready. init replaces hid_init for tests.
class HidapiBackend : public HidBackend {
public:
    explicit HidapiBackend(std::function<int()> init = {});
    ~HidapiBackend() override;
    HidapiBackend(const HidapiBackend &) = delete;
    HidapiBackend &operator=(const HidapiBackend &) = delete;

    std::unique_ptr<HidDevice> OpenFirst(uint16_t vendorId, uint16_t productId) override;

    bool Initialised() const { return initialised_; }

    // The report descriptor of the hidraw node at devicePath ("/dev/hidrawN"):
    // from sysfs when readable, otherwise through the HIDIOCGRDESC ioctl.
    static std::optional<std::vector<uint8_t>> ReadReportDescriptor(const std::string &devicePath);

private:
    bool EnsureInitialised();

    std::function<int()> init_;
    bool initialised_ = false;
};
