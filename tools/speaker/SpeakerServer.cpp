#include "SpeakerServer.h"

#include "SpeakerDevice.h"
#include "SpeakerStream.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

struct SpeakerServer::Connection {
    Connection(QTcpSocket *s, SpeakerDevice &device) : socket(s), stream(device) {}
    QTcpSocket *socket; // owned by the QTcpServer until deleted on disconnect
    SpeakerStream stream;
    qint64 delayed = 0; // reply bytes waiting for the reply delay
};

SpeakerServer::SpeakerServer(SpeakerDevice &device, QObject *parent)
    : QObject(parent), device_(device) {
    connect(&server_, &QTcpServer::newConnection, this, &SpeakerServer::Accept);
}

SpeakerServer::~SpeakerServer() {
    // The sockets would report their close to handlers of a half-destroyed
    // server; they go first, silently.
    for (const auto &c : connections_) {
        QObject::disconnect(c->socket, nullptr, this, nullptr);
        delete c->socket;
    }
}

bool SpeakerServer::Listen(const QHostAddress &address, quint16 port) {
    return server_.listen(address, port);
}

void SpeakerServer::Accept() {
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // The kernel's share of what a client that does not read can pile up.
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, int(kMaxPendingBytes));
        socket->setReadBufferSize(kReadBufferBytes);
        connections_.push_back(std::make_unique<Connection>(socket, device_));
        Connection *c = connections_.back().get();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            const QByteArray in = socket->readAll();
            emit BytesReceived(in);
            // A listener may have closed the connection meanwhile.
            Connection *c = Find(socket);
            if (!c) return;
            const QByteArray out = c->stream.Feed(in);
            const int closeAt = device_.Options().closeAtRequest;
            if (closeAt > 0 && device_.Requests().size() >= closeAt) {
                DisconnectAll();
                return;
            }
            // Send may drop the connection: c is not used after it.
            if (!out.isEmpty()) Send(c, out);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, c] {
            c->socket->deleteLater();
            std::erase_if(connections_, [c](const auto &p) { return p.get() == c; });
        });
    }
}

SpeakerServer::Connection *SpeakerServer::Find(const QTcpSocket *socket) const {
    for (const auto &c : connections_)
        if (c->socket == socket) return c.get();
    return nullptr;
}

void SpeakerServer::Drop(Connection *c) {
    ++dropped_;
    QTcpSocket *socket = c->socket;
    QObject::disconnect(socket, nullptr, this, nullptr);
    std::erase_if(connections_, [c](const auto &p) { return p.get() == c; });
    socket->abort();
    socket->deleteLater();
}

bool SpeakerServer::Admit(Connection *c, qint64 bytes) {
    if (c->socket->bytesToWrite() + c->delayed + bytes <= kMaxPendingBytes) return true;
    Drop(c);
    return false;
}

void SpeakerServer::Send(Connection *c, const QByteArray &bytes) {
    if (!Admit(c, bytes.size())) return;
    const int delay = device_.Options().replyDelayMs;
    if (delay <= 0) {
        c->socket->write(bytes);
        return;
    }
    c->delayed += bytes.size();
    QTimer::singleShot(delay, c->socket, [this, socket = QPointer<QTcpSocket>(c->socket), bytes] {
        // The connection may have been dropped meanwhile.
        Connection *now = socket ? Find(socket) : nullptr;
        if (!now) return;
        now->delayed -= bytes.size();
        now->socket->write(bytes);
    });
}

void SpeakerServer::DisconnectAll() {
    // A copy: every close removes its connection from the list.
    std::vector<QTcpSocket *> sockets;
    for (const auto &c : connections_) sockets.push_back(c->socket);
    for (QTcpSocket *socket : sockets) socket->disconnectFromHost();
}

void SpeakerServer::SendKeyShiftReset() {
    const QByteArray signal = device_.ResetKeyShift();
    // A copy: a client that does not read is dropped on the way.
    std::vector<Connection *> all;
    for (const auto &c : connections_) all.push_back(c.get());
    for (Connection *c : all)
        if (Admit(c, signal.size())) c->socket->write(signal);
}
