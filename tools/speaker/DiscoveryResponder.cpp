/*
 * Replies to discovery probes on a UDP socket. Each received datagram that DiscoveryProbe accepts
 * as a probe gets a reply carrying the TCP port, sent back to the sender's address and port.
 */
#include "DiscoveryResponder.h"

#include "link/wifi/DiscoveryProbe.h"

#include <QNetworkDatagram>

DiscoveryResponder::DiscoveryResponder(quint16 tcpPort, QObject *parent)
    : QObject(parent), tcpPort_(tcpPort) {
    connect(&socket_, &QUdpSocket::readyRead, this, &DiscoveryResponder::ReadProbes);
}

bool DiscoveryResponder::Listen(const QHostAddress &address, quint16 port) {
    return socket_.bind(address, port);
}

void DiscoveryResponder::ReadProbes() {
    // Drains every queued datagram in one call. Invalid datagrams and non-probes are dropped
    // without a reply.
    while (socket_.hasPendingDatagrams()) {
        const QNetworkDatagram d = socket_.receiveDatagram();
        if (!d.isValid() || !DiscoveryProbe::IsProbe(d.data())) continue;
        socket_.writeDatagram(DiscoveryProbe::Reply(tcpPort_), d.senderAddress(), d.senderPort());
    }
}
