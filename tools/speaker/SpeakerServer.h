#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <memory>
#include <vector>

class QTcpSocket;
class SpeakerDevice;
class SpeakerStream;

// The simulated speaker as a TCP server, as the real one is over WIFI. Every
// connection has its own byte stream; all share the one device. Replies are
// written after the reply delay of the device's options.
class SpeakerServer : public QObject {
    Q_OBJECT
public:
    explicit SpeakerServer(SpeakerDevice &device, QObject *parent = nullptr);
    ~SpeakerServer() override;

    // Binds address:port (port 0: any free port). False with ErrorString().
    bool Listen(const QHostAddress &address, quint16 port);
    quint16 Port() const { return server_.serverPort(); }
    QHostAddress Address() const { return server_.serverAddress(); }
    QString ErrorString() const { return server_.errorString(); }
    int ConnectionCount() const { return int(connections_.size()); }

    // The speaker resets its key shift and sends FD on every connection.
    void SendKeyShiftReset();

signals:
    // Bytes received, for a verbose log.
    void BytesReceived(const QByteArray &bytes);

private:
    struct Connection;
    void Accept();
    void Send(QTcpSocket *socket, const QByteArray &bytes);

    SpeakerDevice &device_;
    QTcpServer server_;
    std::vector<std::unique_ptr<Connection>> connections_;
};
