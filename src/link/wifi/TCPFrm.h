#pragma once

#include "clock/Clock.h"
#include "link/Transport.h"
#include "link/wifi/TcpTransport.h"

#include <QHostAddress>
#include <QUdpSocket>

#include <cstdint>
#include <memory>

class ConnectionSettings;

// The WIFI transport as the console uses it. It exists only while WIFI is the
// selected transport: creating it is the load (remote address and port from
// the saved settings, reconnect timer started), destroying it the unload
// (timer stopped, connection closed).
//
// The TCP client `Client` keeps itself connected: tmrTCPConnect fires after
// 300 ms, then every 2 s, and reconnects whenever the client is not
// connected; an error or a close by the speaker only closes the client (a
// close by the speaker is passed on as PeerClosed, so that an exchange
// waiting for a reply ends at once). When
// the remote address is 127.0.0.1 the tick broadcasts the DiscoveryProbe
// through the discovery socket instead (to the saved broadcast address and
// discovery port); the speaker's reply FE 06 p0 p1 p0 p1 names the port, its
// source the address. The address found is used until the transport is unloaded; it is
// not saved.
class TCPFrm : public Transport {
    Q_OBJECT

public:
    static constexpr int kFirstConnectMs = 300;
    static constexpr int kReconnectMs = 2000;

    // socket replaces the client's plain QTcpSocket (tests watch the writes).
    TCPFrm(const ConnectionSettings &settings, Clock &clock, QObject *parent = nullptr,
           std::unique_ptr<QTcpSocket> socket = nullptr);
    ~TCPFrm() override;

    // Writes the bytes in pieces of at most 60 while Client is connected;
    // otherwise drops them and returns false.
    bool SendBytes(const QByteArray &bytes) override;

    // The tmrTCPConnect handler; public so that tests can drive it.
    void ConnectTick();

    // Points Client at a new address, closing it first; the next tick
    // connects there. The saved settings are not touched.
    void SetRemote(const QString &host, uint16_t port);
    QString RemoteHost() const { return remoteHost_; }
    uint16_t RemotePort() const { return remotePort_; }
    bool IsConnected() const { return client_.IsConnected(); }
    int ConnectTimerInterval() const { return tmrTCPConnect->Interval(); }

    TcpTransport &Client() { return client_; }
    QUdpSocket &DiscoverySocket() { return discoverySocket_; }

signals:
    void Connected();

private:
    void SendProbe();
    void ReadDiscoveryReplies();

    TcpTransport client_;
    QUdpSocket discoverySocket_;
    std::unique_ptr<Timer> tmrTCPConnect;
    QString remoteHost_;
    uint16_t remotePort_;
    QHostAddress broadcastAddress_;
    uint16_t discoveryPort_;
};
