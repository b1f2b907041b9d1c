/*
 * Builds and checks the speaker's six-byte discovery reply, which carries its TCP port
 * little-endian twice.
 */
#include "link/wifi/DiscoveryProbe.h"

namespace DiscoveryProbe {

QByteArray Reply(uint16_t tcpPort) {
    const char p0 = char(tcpPort & 0xFF);
    const char p1 = char(tcpPort >> 8);
    return QByteArray{"\xFE\x06", 2} + p0 + p1 + p0 + p1;
}

std::optional<uint16_t> ParseReply(const QByteArray &d) {
    if (d.size() != 6 || uint8_t(d[0]) != 0xFE || uint8_t(d[1]) != 0x06) return std::nullopt;
    // Both copies of the port must match: port 35501 travels as AD 8A AD 8A.
    if (d[2] != d[4] || d[3] != d[5]) return std::nullopt;
    return uint16_t(uint8_t(d[2]) | (uint8_t(d[3]) << 8));
}

} // namespace DiscoveryProbe
