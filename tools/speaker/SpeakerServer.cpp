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
        connections_.push_back(std::make_unique<Connection>(socket, device_));
        Connection *c = connections_.back().get();
        connect(socket, &QTcpSocket::readyRead, this, [this, c] {
            const QByteArray in = c->socket->readAll();
            emit BytesReceived(in);
            const QByteArray out = c->stream.Feed(in);
            if (!out.isEmpty()) Send(c->socket, out);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, c] {
            c->socket->deleteLater();
            std::erase_if(connections_, [c](const auto &p) { return p.get() == c; });
        });
    }
}

void SpeakerServer::Send(QTcpSocket *socket, const QByteArray &bytes) {
    const int delay = device_.Options().replyDelayMs;
    if (delay <= 0) {
        socket->write(bytes);
        return;
    }
    QTimer::singleShot(delay, socket, [socket = QPointer<QTcpSocket>(socket), bytes] {
        if (socket) socket->write(bytes);
    });
}

void SpeakerServer::SendKeyShiftReset() {
    const QByteArray signal = device_.ResetKeyShift();
    for (const auto &c : connections_) c->socket->write(signal);
}
