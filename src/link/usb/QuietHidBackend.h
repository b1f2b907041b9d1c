#pragma once

#include "link/usb/HidBackend.h"

#include <cstdint>
#include <optional>

class Clock;

// Keeps the USB poll from scanning the system's HID devices on every 5 ms
// tick while no speaker is plugged in (a scan reads sysfs and costs more than
// the rest of an idle console together). After a lookup that found nothing,
// lookups for the same ids within kQuietMs answer "none" at once; a lookup
// that finds the device, or one for other ids, always scans. A speaker that
// is plugged in is thus found at most kQuietMs later, well inside the link's
// 0.5 s search.
class QuietHidBackend : public HidBackend {
public:
    static constexpr int kQuietMs = 250;

    QuietHidBackend(HidBackend &inner, Clock &clock) : inner_(inner), clock_(clock) {}

    std::unique_ptr<HidDevice> OpenFirst(uint16_t vendorId, uint16_t productId) override;

private:
    struct Miss {
        uint16_t vendorId, productId;
        int64_t atMs;
    };

    HidBackend &inner_;
    Clock &clock_;
    std::optional<Miss> lastMiss_;
};
