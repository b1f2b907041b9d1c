/*
 * Answers a repeat lookup for the ids that last found nothing with null within kQuietMs; otherwise
 * it scans and records or clears the miss.
 */
#include "link/usb/QuietHidBackend.h"

#include "clock/Clock.h"

std::unique_ptr<HidDevice> QuietHidBackend::OpenFirst(uint16_t vendorId, uint16_t productId) {
    const int64_t now = clock_.NowMs();
    if (lastMiss_ && lastMiss_->vendorId == vendorId && lastMiss_->productId == productId &&
        now - lastMiss_->atMs < kQuietMs)
        return nullptr;
    std::unique_ptr<HidDevice> device = inner_.OpenFirst(vendorId, productId);
    if (device)
        lastMiss_.reset();
    else
        lastMiss_ = Miss{vendorId, productId, now};
    return device;
}
