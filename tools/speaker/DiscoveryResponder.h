#pragma once

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

// Answers the console's UDP discovery probe with the speaker's TCP port.
class DiscoveryResponder : public QObject {
    Q_OBJECT
public:
    explicit DiscoveryResponder(quint16 tcpPort, QObject *parent = nullptr);

    // Binds address:port for probes (port 0: any free port).
    bool Listen(const QHostAddress &address, quint16 port);
    quint16 Port() const { return socket_.localPort(); }
    QString ErrorString() const { return socket_.errorString(); }

private:
    void ReadProbes();

    quint16 tcpPort_;
    QUdpSocket socket_;
};
