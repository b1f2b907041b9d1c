#pragma once

#include "clock/Clock.h"
#include "link/Transport.h"
#include "link/WireFormat.h"

#include <QList>
#include <functional>
#include <initializer_list>
#include <vector>

// A speaker frame (FE, length, payload, checksum) around the payload.
inline QByteArray ReplyFrame(const QByteArray &payload) {
    QByteArray f;
    f.append(char(0xFE));
    f.append(char(payload.size() + 3));
    f.append(payload);
    f.append(char(FrameChecksum(
        std::span(reinterpret_cast<const uint8_t *>(f.constData()), size_t(f.size())))));
    return f;
}

inline QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) b.append(char(v));
    return b;
}

// A transport whose speaker is a function of what was sent: it records every
// transmission and delivers the function's answer (if any) after a delay on
// the link's clock, as a real transport would, never from inside SendBytes.
class ScriptedTransport : public Transport {
public:
    using Responder = std::function<QByteArray(const QByteArray &sent, int index)>;

    explicit ScriptedTransport(Clock &clock) : clock_(clock) {}

    bool SendBytes(const QByteArray &bytes) override {
        sent.append(bytes);
        if (!responder) return true;
        const QByteArray reply = responder(bytes, int(sent.size()) - 1);
        if (!reply.isEmpty()) Deliver(reply, delayMs);
        return true;
    }

    // Delivers bytes as if the speaker had sent them, after ms.
    void Deliver(const QByteArray &bytes, int ms) {
        pending_.push_back(
            clock_.CreateTimer([this, bytes] { emit DataArrived(bytes); }, TimerMode::SingleShot));
        pending_.back()->Start(ms);
    }

    // Frames only (the sync word 0xFF left out).
    QList<QByteArray> Frames() const {
        QList<QByteArray> frames;
        for (const QByteArray &b : sent)
            if (b != QByteArray(1, char(0xFF))) frames.append(b);
        return frames;
    }
    int Count(const QByteArray &bytes) const { return int(sent.count(bytes)); }

    QList<QByteArray> sent;
    Responder responder;
    int delayMs = 5;

private:
    Clock &clock_;
    std::vector<std::unique_ptr<Timer>> pending_;
};
