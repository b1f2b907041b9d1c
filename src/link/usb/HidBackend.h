#pragma once

#include "link/usb/HidDevice.h"

#include <cstdint>
#include <memory>

// Finds and opens HID devices. The real backend sits on hidapi; tests and
// benchmarks substitute a device that is a simulated speaker.
class HidBackend {
public:
    virtual ~HidBackend() = default;

    // Opens the first present device with these ids that carries the
    // speaker's reports (output report 1 and input report 2), in the order
    // the system lists its devices. Null when there is none.
    virtual std::unique_ptr<HidDevice> OpenFirst(uint16_t vendorId, uint16_t productId) = 0;
};
