// Any byte string as a HID report descriptor: parsing never reads outside
// the input, and every report length it gives is within the bound it states.

#include "link/usb/HidReportDescriptor.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const auto descriptor = HidReportDescriptor::Parse(std::span(data, size));
    if (!descriptor) return 0;
    using Type = HidReportDescriptor::ReportType;
    for (Type type : {Type::Input, Type::Output, Type::Feature}) {
        for (int id = 0; id < 256; ++id) {
            const int length = descriptor->ReportLength(type, static_cast<uint8_t>(id));
            const int limit = static_cast<int>(HidReportDescriptor::kMaxReportBits / 8) + 1;
            if (length < 0 || length > limit) {
                fprintf(stderr, "report length %d out of 0 ... %d\n", length, limit);
                abort();
            }
        }
    }
    return 0;
}
