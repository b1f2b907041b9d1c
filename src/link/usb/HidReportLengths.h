#pragma once

// Bytes of the speaker's two reports as they travel, report id byte included:
// output report 1 (console to speaker) and input report 2 (speaker to console).
// 0 means unknown.
struct HidReportLengths {
    int input = 0;
    int output = 0;

    bool operator==(const HidReportLengths &) const = default;
};
