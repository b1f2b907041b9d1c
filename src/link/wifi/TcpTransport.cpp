#include "link/wifi/TcpTransport.h"

#include <utility>

TcpTransport::TcpTransport(QObject *parent, std::unique_ptr<QTcpSocket> socket)
    : Transport(parent), socket_(socket ? std::move(socket) : std::make_unique<QTcpSocket>()) {
    connect(socket_.get(), &QTcpSocket::readyRead, this, [this] {
        const QByteArray chunk = socket_->readAll();
        if (!chunk.isEmpty()) emit DataArrived(chunk);
    });
    connect(socket_.get(), &QTcpSocket::connected, this, [this] {
        // Frames are small and each one waits for its reply: no batching.
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        established_ = true;
        emit Connected();
    });
    // A lost connection reports through disconnected(); a failed attempt
    // only through the error.
    connect(socket_.get(), &QTcpSocket::errorOccurred, this, [this] {
        if (socket_->state() != QAbstractSocket::ConnectedState) emit Disconnected();
    });
    connect(socket_.get(), &QTcpSocket::disconnected, this, [this] {
        if (std::exchange(established_, false)) emit PeerClosed();
        emit Disconnected();
    });
}

TcpTransport::~TcpTransport() {
    // Closing must not report back into an owner that is going away.
    socket_->disconnect(this);
    socket_->abort();
}

void TcpTransport::CloseHere() {
    // Before the abort, which reports the disconnect at once.
    established_ = false;
    socket_->abort();
}

void TcpTransport::ConnectToHost(const QString &host, quint16 port) {
    CloseHere();
    socket_->connectToHost(host, port);
}

void TcpTransport::Close() {
    CloseHere();
}

bool TcpTransport::SendBytes(const QByteArray &bytes) {
    if (!IsConnected()) return false;
    // Each piece goes to the socket on its own, as the speaker expects
    // pieces of at most 60 bytes.
    for (qsizetype at = 0; at < bytes.size(); at += kPieceBytes) {
        if (socket_->write(bytes.mid(at, kPieceBytes)) < 0) return false;
        socket_->flush();
    }
    return true;
}
