#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The checks of the WIFI address dialog, free of widgets so that they can be
// run as a table. The order is fixed: the address first, then the port; the
// first failure is the one reported.
namespace IpSetCheck {

inline const QString kAddressMessage = QStringLiteral("IP格式：  X.X.X.X （X=0-255）");
inline const QString kPortMessage = QStringLiteral("端口数值： 1-65535");

// Four dot-separated parts, each a non-empty run of decimal digits worth at
// most 255. Returns the address in canonical form ("010.1.1.1" -> "10.1.1.1"),
// because socket layers read a leading zero as an octal prefix.
std::optional<QString> ParseAddress(const QString &text);

// A non-empty run of decimal digits worth 1 ... 65535.
std::optional<uint16_t> ParsePort(const QString &text);

enum class Failure { None, Address, Port };

struct Result {
    Failure failure = Failure::None;
    QString address; // canonical, when the check passed
    uint16_t port = 0;
    // The warning for the failure, empty when there is none.
    QString Message() const;
};

Result Check(const QString &addressText, const QString &portText);

} // namespace IpSetCheck
