#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>

// UDP discovery of a speaker whose address is not known: the console sends
// the 16-byte probe to the discovery port, the speaker answers from its own
// address with FE 06 p0 p1 p0 p1, its TCP port little-endian and twice.
namespace DiscoveryProbe {

constexpr uint16_t kDefaultPort = 35501;

// The token the speaker's firmware recognises as a discovery request.
constexpr std::array<uint8_t, 16> kProbe = {'T', 'V', 'R', '0', '7', '-', 'D', 'I',
                                            'S', 'C', 'O', 'V', 'E', 'R', '?', 0x00};

inline QByteArray ProbeBytes() {
    return QByteArray(reinterpret_cast<const char *>(kProbe.data()), kProbe.size());
}

inline bool IsProbe(const QByteArray &datagram) {
    return datagram == ProbeBytes();
}

// The speaker's answer announcing its TCP port.
QByteArray Reply(uint16_t tcpPort);

// The TCP port of a well-formed answer: 6 bytes, FE 06, both copies equal.
std::optional<uint16_t> ParseReply(const QByteArray &datagram);

} // namespace DiscoveryProbe
