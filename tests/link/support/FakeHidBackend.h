#pragma once

#include "link/usb/HidBackend.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// A HID "bus" with one speaker-like device on it, for driving USB_Comm
// without hardware. Reports written to the device are recorded (and passed
// to onWrite); input reports are queued by the test. Unplugging makes every
// handle opened before it fail, as a removed device does.
class FakeHidBackend : public HidBackend {
public:
    using Report = std::vector<uint8_t>;

    uint16_t vendorId = 0x1209;
    uint16_t productId = 0x0001;
    HidReportLengths lengths{65, 65};
    bool plugged = true;
    int failNextWrites = 0; // that many writes fail before the device recovers

    std::vector<Report> written;
    std::deque<Report> input;
    std::function<void(const Report &)> onWrite;

    int opens = 0;
    std::vector<std::pair<uint16_t, uint16_t>> searched;

    void Unplug() {
        plugged = false;
        ++generation_;
    }
    void Plug() { plugged = true; }

    // Queues one input report: id, count, data, padded to the input length.
    void QueueReport(uint8_t id, uint8_t count, const std::vector<uint8_t> &data) {
        Report r(size_t(lengths.input), 0);
        r[0] = id;
        r[1] = count;
        std::copy_n(data.begin(), std::min(data.size(), r.size() - 2), r.begin() + 2);
        input.push_back(std::move(r));
    }

    std::unique_ptr<HidDevice> OpenFirst(uint16_t vendor, uint16_t product) override {
        searched.emplace_back(vendor, product);
        if (!plugged || vendor != vendorId || product != productId) return nullptr;
        ++opens;
        return std::make_unique<Handle>(*this, generation_);
    }

private:
    class Handle : public HidDevice {
    public:
        Handle(FakeHidBackend &bus, int generation) : bus_(bus), generation_(generation) {}
        HidReportLengths ReportLengths() const override { return bus_.lengths; }
        bool Write(std::span<const uint8_t> report) override {
            if (!Alive()) return false;
            if (bus_.failNextWrites > 0) {
                --bus_.failNextWrites;
                return false;
            }
            bus_.written.emplace_back(report.begin(), report.end());
            if (bus_.onWrite) bus_.onWrite(bus_.written.back());
            return true;
        }
        int Read(std::span<uint8_t> buffer, int) override {
            if (!Alive()) return -1;
            if (bus_.input.empty()) return 0;
            const Report r = std::move(bus_.input.front());
            bus_.input.pop_front();
            const size_t n = std::min(buffer.size(), r.size());
            std::copy_n(r.begin(), n, buffer.begin());
            return int(n);
        }

    private:
        bool Alive() const { return bus_.plugged && generation_ == bus_.generation_; }
        FakeHidBackend &bus_;
        int generation_;
    };

    int generation_ = 0;
};
