#include "link/wifi/TCPFrm.h"

#include "link/ConnectionSettings.h"
#include "link/wifi/DiscoveryProbe.h"

#include <QNetworkDatagram>

TCPFrm::TCPFrm(const ConnectionSettings &settings, Clock &clock, QObject *parent,
               std::unique_ptr<QTcpSocket> socket)
    : Transport(parent), client_(nullptr, std::move(socket)), remoteHost_(settings.Address()),
      remotePort_(settings.Port()), broadcastAddress_(settings.BroadcastAddress()),
      discoveryPort_(settings.DiscoveryPort()) {
    connect(&client_, &Transport::DataArrived, this, &Transport::DataArrived);
    connect(&client_, &TcpTransport::Connected, this, &TCPFrm::Connected);
    connect(&client_, &Transport::PeerClosed, this, &Transport::PeerClosed);
    // Closing is all an error or a close does; the timer reconnects.
    connect(&client_, &TcpTransport::Disconnected, this, [this] { client_.Close(); });
    connect(&discoverySocket_, &QUdpSocket::readyRead, this, &TCPFrm::ReadDiscoveryReplies);
    tmrTCPConnect = clock.CreateTimer([this] { ConnectTick(); });
    tmrTCPConnect->Start(kFirstConnectMs);
}

TCPFrm::~TCPFrm() {
    tmrTCPConnect->Stop();
    client_.disconnect(this);
    client_.Close();
}

bool TCPFrm::SendBytes(const QByteArray &bytes) {
    return client_.SendBytes(bytes);
}

void TCPFrm::ConnectTick() {
    if (tmrTCPConnect->Interval() != kReconnectMs) tmrTCPConnect->Start(kReconnectMs);
    if (client_.IsConnected()) return;
    client_.Close();
    if (remoteHost_ != ConnectionSettings::kDiscoveryAddress)
        client_.ConnectToHost(remoteHost_, remotePort_);
    else
        SendProbe();
}

void TCPFrm::SetRemote(const QString &host, uint16_t port) {
    client_.Close();
    remoteHost_ = host;
    remotePort_ = port;
}

void TCPFrm::SendProbe() {
    // Replies come back to the port the probe left from. A loopback target
    // (a simulator on this machine) needs no socket open to the network.
    const QHostAddress local =
        broadcastAddress_.isLoopback() ? QHostAddress::LocalHost : QHostAddress::AnyIPv4;
    if (discoverySocket_.state() != QAbstractSocket::BoundState && !discoverySocket_.bind(local, 0))
        return;
    discoverySocket_.writeDatagram(DiscoveryProbe::ProbeBytes(), broadcastAddress_, discoveryPort_);
}

void TCPFrm::ReadDiscoveryReplies() {
    while (discoverySocket_.hasPendingDatagrams()) {
        // An error of the socket (a reset after an earlier probe that nobody
        // took) comes back as an invalid datagram and ends this round.
        const QNetworkDatagram datagram = discoverySocket_.receiveDatagram();
        if (!datagram.isValid()) break;
        const auto port = DiscoveryProbe::ParseReply(datagram.data());
        if (!port || *port == 0) continue;
        // A second speaker answering the same probe must not tear down the
        // connection to the first.
        if (client_.State() != QAbstractSocket::UnconnectedState) continue;
        bool isV4 = false;
        const quint32 v4 = datagram.senderAddress().toIPv4Address(&isV4);
        if (!isV4) continue;
        remoteHost_ = QHostAddress(v4).toString();
        remotePort_ = *port;
        client_.ConnectToHost(remoteHost_, remotePort_);
    }
}
