/*
 * Walks a HID report descriptor item by item and sums the declared data bits per report type and
 * report id. Global items update a running Globals record of size, count and id, which Push and
 * Pop save and restore on a bounded stack. Each Input, Output or Feature item adds size times
 * count under the current id, and ReportLength turns those sums into bytes.
 */
#include "link/usb/HidReportDescriptor.h"

#include <vector>

namespace {

// Item tags (bits 4..7 of the prefix) by item type (bits 2..3).
enum ItemType : uint8_t { kMain = 0, kGlobal = 1, kLocal = 2 };
// These are main item tags; the rest are global tags. Tags are compared only within their type, so
// kTagInput and kTagReportId can both be 8.
constexpr uint8_t kTagInput = 0x8, kTagOutput = 0x9, kTagFeature = 0xB;
constexpr uint8_t kTagReportSize = 0x7, kTagReportId = 0x8, kTagReportCount = 0x9;
constexpr uint8_t kTagPush = 0xA, kTagPop = 0xB;
constexpr uint8_t kLongItemPrefix = 0xFE;
constexpr size_t kMaxPushDepth = 16;

struct Globals {
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint8_t reportId = 0;
};

// Little-endian, so data bytes 0x34 0x12 give 0x1234.
uint32_t UnsignedData(std::span<const uint8_t> data) {
    uint32_t v = 0;
    for (size_t i = 0; i < data.size(); ++i) v |= uint32_t(data[i]) << (8 * i);
    return v;
}

} // namespace

std::optional<HidReportDescriptor> HidReportDescriptor::Parse(std::span<const uint8_t> bytes) {
    HidReportDescriptor result;
    Globals globals;
    std::vector<Globals> stack;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const uint8_t prefix = bytes[pos];
        // The long item's second byte is its data size; the prefix, size and tag bytes are the 3
        // before the data.
        if (prefix == kLongItemPrefix) {
            // Long items carry no report layout; step over them.
            if (pos + 3 > bytes.size()) return std::nullopt;
            const size_t size = bytes[pos + 1];
            if (pos + 3 + size > bytes.size()) return std::nullopt;
            pos += 3 + size;
            continue;
        }
        const size_t sizeCode = prefix & 0x3;
        // Size code 3 stands for 4 data bytes, so codes 0, 1, 2 and 3 give 0, 1, 2 and 4.
        const size_t dataSize = sizeCode == 3 ? 4 : sizeCode;
        if (pos + 1 + dataSize > bytes.size()) return std::nullopt;
        const uint32_t value = UnsignedData(bytes.subspan(pos + 1, dataSize));
        const uint8_t type = (prefix >> 2) & 0x3;
        const uint8_t tag = prefix >> 4;
        pos += 1 + dataSize;

        if (type == kGlobal) {
            switch (tag) {
            case kTagReportSize:
                globals.reportSize = value;
                break;
            case kTagReportCount:
                globals.reportCount = value;
                break;
            case kTagReportId:
                globals.reportId = uint8_t(value);
                result.usesReportIds_ = true;
                break;
            case kTagPush:
                if (stack.size() >= kMaxPushDepth) return std::nullopt;
                stack.push_back(globals);
                break;
            case kTagPop:
                if (stack.empty()) return std::nullopt;
                globals = stack.back();
                stack.pop_back();
                break;
            default:
                break;
            }
        } else if (type == kMain && (tag == kTagInput || tag == kTagOutput || tag == kTagFeature)) {
            const ReportType rt = tag == kTagInput    ? ReportType::Input
                                  : tag == kTagOutput ? ReportType::Output
                                                      : ReportType::Feature;
            // operator[] starts a new id at 0, so main items of the same report add up; for
            // example, Report Size 8 with Count 63 adds 504 bits.
            uint64_t &bits = result.bits_[{rt, globals.reportId}];
            bits += uint64_t(globals.reportSize) * globals.reportCount;
            if (bits > kMaxReportBits) return std::nullopt;
        }
    }
    return result;
}

int HidReportDescriptor::ReportLength(ReportType type, uint8_t reportId) const {
    const auto it = bits_.find({type, reportId});
    if (it == bits_.end()) return 0;
    // Bits round up to whole bytes, plus one for the id byte: 504 bits with ids in use give 63 + 1
    // = 64.
    return int((it->second + 7) / 8) + (usesReportIds_ ? 1 : 0);
}
