#pragma once

#include "link/Transport.h"

#include <QTcpSocket>

#include <memory>

// The speaker as a TCP server: a plain client socket. Frames go out in pieces
// of at most 60 bytes, and only while connected; otherwise they are dropped
// and the exchange's time-outs handle the loss. Every arrival of data is one
// chunk for the receive parser. When the speaker ends an established
// connection, PeerClosed comes before Disconnected; Close and ConnectToHost
// end the connection without it. Reconnecting and discovery are left to the
// owner (TCPFrm in the console).
class TcpTransport : public Transport {
    Q_OBJECT
public:
    static constexpr int kPieceBytes = 60;

    // socket replaces the plain QTcpSocket (tests watch the writes through it).
    explicit TcpTransport(QObject *parent = nullptr, std::unique_ptr<QTcpSocket> socket = nullptr);
    ~TcpTransport() override;

    void ConnectToHost(const QString &host, quint16 port);
    void Close();
    bool IsConnected() const { return socket_->state() == QAbstractSocket::ConnectedState; }
    QAbstractSocket::SocketState State() const { return socket_->state(); }
    QString Host() const { return socket_->peerName(); }
    quint16 Port() const { return socket_->peerPort(); }

    bool SendBytes(const QByteArray &bytes) override;

signals:
    void Connected();
    // The connection failed or was lost; the socket is closed again.
    void Disconnected();

private:
    void CloseHere();

    std::unique_ptr<QTcpSocket> socket_;
    // Connected, and not closed by this side since: a disconnect is then
    // the speaker's doing.
    bool established_ = false;
};
