#include "link/wifi/TcpTransport.h"

TcpTransport::TcpTransport(QObject *parent, std::unique_ptr<QTcpSocket> socket)
    : Transport(parent), socket_(socket ? std::move(socket) : std::make_unique<QTcpSocket>()) {
    connect(socket_.get(), &QTcpSocket::readyRead, this, [this] {
        const QByteArray chunk = socket_->readAll();
        if (!chunk.isEmpty()) emit DataArrived(chunk);
    });
    connect(socket_.get(), &QTcpSocket::connected, this, [this] {
        // Frames are small and each one waits for its reply: no batching.
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        emit Connected();
    });
    // A lost connection reports through disconnected(); a failed attempt
    // only through the error.
    connect(socket_.get(), &QTcpSocket::errorOccurred, this, [this] {
        if (socket_->state() != QAbstractSocket::ConnectedState) emit Disconnected();
    });
    connect(socket_.get(), &QTcpSocket::disconnected, this, &TcpTransport::Disconnected);
}

TcpTransport::~TcpTransport() {
    // Closing must not report back into an owner that is going away.
    socket_->disconnect(this);
    socket_->abort();
}

void TcpTransport::ConnectToHost(const QString &host, quint16 port) {
    socket_->abort();
    socket_->connectToHost(host, port);
}

void TcpTransport::Close() {
    socket_->abort();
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
