#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Vendor and product ids of the USB component, written as the component's
// properties are: "&H" followed by hexadecimal digits, or plain decimal digits.
//
// Two pairs exist. The component's own pair is what it looks for when its
// ProductID property is empty; the speaker's pair is what the console sets on
// its instance and what the saved settings override ("USB Set"/"VendorID",
// "USB Set"/"ProductID"). Both are configuration and live only here.
namespace UsbIds {

inline const QString kComponentVendorID = QStringLiteral("&H0483");
inline const QString kComponentProductID = QStringLiteral("&H5750");
inline const QString kSpeakerVendorID = QStringLiteral("&H1209");
inline const QString kSpeakerProductID = QStringLiteral("&H0001");

// "&H1A2b" -> 0x1A2B, "4660" -> 4660. Surrounding blanks are allowed.
// Nullopt for anything else: empty text, a bare "&H", foreign characters or a
// value beyond 16 bits (ids are 16-bit numbers; nothing is silently cut).
std::optional<uint16_t> Parse(const QString &text);

} // namespace UsbIds
