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
//
// What it holds per client is bounded: incoming bytes are read in pieces of
// at most kReadBufferBytes, and a client whose unsent replies (waiting for
// the reply delay or for the client to read) would pass kMaxPendingBytes is
// dropped, so a client that sends without reading cannot make it grow.
class SpeakerServer : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxPendingBytes = 64 * 1024;
    static constexpr qint64 kReadBufferBytes = 16 * 1024;

    explicit SpeakerServer(SpeakerDevice &device, QObject *parent = nullptr);
    ~SpeakerServer() override;

    // Binds address:port (port 0: any free port). False with ErrorString().
    bool Listen(const QHostAddress &address, quint16 port);
    quint16 Port() const { return server_.serverPort(); }
    QHostAddress Address() const { return server_.serverAddress(); }
    QString ErrorString() const { return server_.errorString(); }
    int ConnectionCount() const { return int(connections_.size()); }
    // Clients dropped because they did not read their replies.
    int DroppedCount() const { return dropped_; }

    // Closes every connection at once, as a speaker that is switched off.
    void DisconnectAll();

    // The speaker resets its key shift and sends FD on every connection.
    void SendKeyShiftReset();

signals:
    // Bytes received, for a verbose log.
    void BytesReceived(const QByteArray &bytes);

private:
    struct Connection;
    void Accept();
    void Send(Connection *c, const QByteArray &bytes);
    Connection *Find(const QTcpSocket *socket) const;
    // Forgets the connection and resets it; nothing of it is used afterwards.
    void Drop(Connection *c);
    // True when bytes more may be held for the client; otherwise it is dropped.
    bool Admit(Connection *c, qint64 bytes);

    SpeakerDevice &device_;
    QTcpServer server_;
    std::vector<std::unique_ptr<Connection>> connections_;
    int dropped_ = 0;
};
