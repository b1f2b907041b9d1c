/*
 * Opens the speaker through hidapi. It lists devices with the given ids, reads each one's report
 * descriptor from sysfs or else through the hidraw ioctls, and opens the first device that
 * declares input report 2 and output report 1 with report ids. The lengths computed from that
 * descriptor travel with the opened HidapiDevice.
 */
#include "link/usb/HidapiBackend.h"

#include "link/usb/HidReportDescriptor.h"
#include "link/usb/HidapiDevice.h"

#include <hidapi/hidapi.h>

#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace {

constexpr uint8_t kOutputReportId = 1;
constexpr uint8_t kInputReportId = 2;

std::optional<std::vector<uint8_t>> FromSysfs(const std::string &devicePath) {
    const auto slash = devicePath.rfind('/');
    // Takes the name after the last slash; a path whose name does not start with hidraw gets no
    // sysfs lookup.
    const std::string node = devicePath.substr(slash == std::string::npos ? 0 : slash + 1);
    if (node.rfind("hidraw", 0) != 0) return std::nullopt;
    std::ifstream in("/sys/class/hidraw/" + node + "/device/report_descriptor", std::ios::binary);
    if (!in) return std::nullopt;
    // Reads the whole file as raw bytes; an empty file counts as no descriptor, so the ioctl route
    // is tried.
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> FromIoctl(const std::string &devicePath) {
    const int fd = ::open(devicePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::vector<uint8_t>> result;
    int size = 0;
    hidraw_report_descriptor desc{};
    // The size is checked against the kernel limit before HIDIOCGRDESC fills the fixed buffer in
    // desc.
    if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) == 0 && size > 0 && size <= HID_MAX_DESCRIPTOR_SIZE) {
        desc.size = uint32_t(size);
        if (::ioctl(fd, HIDIOCGRDESC, &desc) == 0)
            result = std::vector<uint8_t>(desc.value, desc.value + size);
    }
    ::close(fd);
    return result;
}

} // namespace

HidapiBackend::HidapiBackend(std::function<int()> init)
    : init_(init ? std::move(init) : std::function<int()>(hid_init)) {
    EnsureInitialised();
}

HidapiBackend::~HidapiBackend() {
    if (initialised_) hid_exit();
}

bool HidapiBackend::EnsureInitialised() {
    // Only a return of 0 is remembered; a failure leaves initialised_ false, so the next lookup
    // runs init_ again.
    if (!initialised_) initialised_ = init_() == 0;
    return initialised_;
}

std::optional<std::vector<uint8_t>>
HidapiBackend::ReadReportDescriptor(const std::string &devicePath) {
    if (auto bytes = FromSysfs(devicePath)) return bytes;
    return FromIoctl(devicePath);
}

std::unique_ptr<HidDevice> HidapiBackend::OpenFirst(uint16_t vendorId, uint16_t productId) {
    // Vendor and product 0 would make hidapi list every device.
    if (vendorId == 0 || productId == 0) return nullptr;
    if (!EnsureInitialised()) return nullptr;
    hid_device_info *list = hid_enumerate(vendorId, productId);
    std::unique_ptr<HidDevice> found;
    // The loop stops at the first opened device; an entry whose hid_open_path fails is passed
    // over.
    for (const hid_device_info *info = list; info && !found; info = info->next) {
        if (info->vendor_id != vendorId || info->product_id != productId || !info->path) continue;
        const auto bytes = ReadReportDescriptor(info->path);
        if (!bytes) continue;
        const auto desc = HidReportDescriptor::Parse(*bytes);
        if (!desc) continue;
        // A composite device lists one entry per interface; only the one with
        // the speaker's reports is of use.
        const HidReportLengths lengths{
            desc->ReportLength(HidReportDescriptor::ReportType::Input, kInputReportId),
            desc->ReportLength(HidReportDescriptor::ReportType::Output, kOutputReportId)};
        // ReportLength gives 0 for a report the descriptor does not declare, so either 0 rules the
        // interface out.
        if (lengths.input == 0 || lengths.output == 0 || !desc->UsesReportIds()) continue;
        if (hid_device *handle = hid_open_path(info->path))
            found = std::make_unique<HidapiDevice>(handle, lengths);
    }
    hid_free_enumeration(list);
    return found;
}
