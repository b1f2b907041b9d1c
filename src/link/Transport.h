#pragma once

#include <QByteArray>
#include <QObject>

// One way of reaching the speaker (USB HID, TCP over WIFI, the in-process
// simulator). The connection manager sends every byte through the active
// transport and feeds every chunk that a transport reports to the receive
// parser.
class Transport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Sends the bytes, or drops them when the transport cannot carry them now
    // (not connected): the exchange's time-out and retries handle the loss.
    // True when the bytes were handed on.
    virtual bool SendBytes(const QByteArray &bytes) = 0;

signals:
    // Bytes from the speaker, in arrival order, in chunks of any size. Always
    // emitted on the user-interface thread and never from inside SendBytes.
    void DataArrived(const QByteArray &chunk);
    // The speaker ended an established connection (a TCP peer that closed or
    // reset it). Never for a close this side asked for, nor for an attempt
    // to connect that failed; transports without connections never emit it.
    void PeerClosed();
};
