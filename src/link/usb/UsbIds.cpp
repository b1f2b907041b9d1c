/*
 * Reads a USB id written as "&H" plus hex digits or as plain decimal digits into a 16-bit number,
 * refusing anything else.
 */
#include "link/usb/UsbIds.h"

std::optional<uint16_t> UsbIds::Parse(const QString &text) {
    QString t = text.trimmed();
    int base = 10;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        t = t.mid(2);
        base = 16;
    }
    // A bare "&H" leaves t empty and is refused here.
    if (t.isEmpty()) return std::nullopt;
    // toULongLong alone would also take signs, blanks and "0x".
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        const bool digit = u >= u'0' && u <= u'9';
        const bool hex = (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!digit && !(base == 16 && hex)) return std::nullopt;
    }
    bool ok = false;
    const qulonglong v = t.toULongLong(&ok, base);
    // A value above 0xFFFF is refused rather than cut: "70000" gives nullopt.
    if (!ok || v > 0xFFFF) return std::nullopt;
    return uint16_t(v);
}
