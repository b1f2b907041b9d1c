/*
 * Validates the address and port text of the address dialog. ParseAddress splits the text at dots
 * and checks four decimal parts, and ParsePort checks one number. Check runs both in that order
 * and fills Result with the canonical address and port, or with the first failure.
 */
#include "link/IpSetCheck.h"

#include <QStringList>

namespace {

// Digits only; the value saturates so that long runs of digits cannot wrap.
std::optional<uint32_t> DecimalValue(const QString &text) {
    if (text.isEmpty()) return std::nullopt;
    uint32_t v = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        // Capping at 1'000'000 keeps v * 10 within uint32_t and stays above every accepted limit,
        // so "99999999999" is still rejected instead of wrapping to a small value.
        v = std::min<uint32_t>(v * 10 + uint32_t(c.unicode() - u'0'), 1'000'000);
    }
    return v;
}

} // namespace

std::optional<QString> IpSetCheck::ParseAddress(const QString &text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) return std::nullopt;
    QStringList canonical;
    for (const QString &part : parts) {
        const auto v = DecimalValue(part);
        if (!v || *v > 255) return std::nullopt;
        // QString::number drops leading zeros: "010" gives "10".
        canonical << QString::number(*v);
    }
    return canonical.join(QLatin1Char('.'));
}

std::optional<uint16_t> IpSetCheck::ParsePort(const QString &text) {
    const auto v = DecimalValue(text);
    if (!v || *v == 0 || *v > 65535) return std::nullopt;
    return uint16_t(*v);
}

QString IpSetCheck::Result::Message() const {
    switch (failure) {
    case Failure::Address:
        return kAddressMessage;
    case Failure::Port:
        return kPortMessage;
    case Failure::None:
        break;
    }
    return {};
}

IpSetCheck::Result IpSetCheck::Check(const QString &addressText, const QString &portText) {
    Result r;
    const auto address = ParseAddress(addressText);
    if (!address) {
        r.failure = Failure::Address;
        return r;
    }
    const auto port = ParsePort(portText);
    if (!port) {
        r.failure = Failure::Port;
        return r;
    }
    r.address = *address;
    r.port = *port;
    return r;
}
