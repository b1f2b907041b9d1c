#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>

// The report layout a HID device declares in its report descriptor, reduced
// to what the transport needs: how many bytes each report occupies on the
// wire. Only the items that size reports are evaluated (Report Size, Report
// Count, Report ID, Push, Pop and the Input, Output and Feature main items);
// usages, collections and logical ranges are skipped.
class HidReportDescriptor {
public:
    enum class ReportType : uint8_t { Input, Output, Feature };

    // Nullopt for a descriptor that cannot be walked: an item cut off by the
    // end of the data, a Pop without Push, a Push stack deeper than any real
    // device needs, or a report that would exceed kMaxReportBits.
    static std::optional<HidReportDescriptor> Parse(std::span<const uint8_t> bytes);

    // Bytes of the report as it is read or written: the report id byte
    // (when the descriptor uses report ids) plus the data fields rounded up
    // to whole bytes. 0 when the descriptor declares no such report.
    int ReportLength(ReportType type, uint8_t reportId) const;

    bool UsesReportIds() const { return usesReportIds_; }

    // Far above any HID report (the USB full-speed interrupt packet is 64
    // bytes, HID long reports stay within a few kilobytes).
    static constexpr uint64_t kMaxReportBits = 65536ull * 8;

private:
    std::map<std::pair<ReportType, uint8_t>, uint64_t> bits_;
    bool usesReportIds_ = false;
};
