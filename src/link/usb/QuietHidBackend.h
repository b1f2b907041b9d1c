#pragma once

#include "link/usb/HidBackend.h"

#include <cstdint>
#include <optional>

class Clock;

// Keeps lookups for a speaker that is not plugged in from scanning the
// system's HID devices back to back (a scan reads sysfs and costs more than
// the rest of an idle console together). The poll's own search backs off
// (USB_Comm); what this still quiets are the lookups of sends while the link
// searches over USB and the first, closely spaced ticks of a search. After a
// lookup that found nothing, lookups for the same ids within kQuietMs answer
// "none" at once; a lookup that finds the device, or one for other ids,
// always scans. A speaker that is plugged in is thus found at most kQuietMs
// later than the lookup that would have found it.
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
