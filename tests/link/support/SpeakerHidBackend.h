#pragma once

#include "FakeHidBackend.h"
#include "SpeakerDevice.h"
#include "SpeakerStream.h"

#include <QByteArray>

// The simulated speaker behind a fake HID device: the data bytes of every
// output report go into the speaker's byte stream, and what it sends back is
// queued as input reports of id 2, as many as it takes, for the next poll.
class SpeakerHidBackend : public FakeHidBackend {
public:
    explicit SpeakerHidBackend(SpeakerDevice &device) : stream_(device) {
        onWrite = [this](const Report &r) {
            const QByteArray data(reinterpret_cast<const char *>(r.data()) + 2, r[1]);
            const QByteArray reply = stream_.Feed(data);
            const qsizetype piece = lengths.input - 2;
            for (qsizetype at = 0; at < reply.size(); at += piece) {
                const QByteArray chunk = reply.mid(at, piece);
                QueueReport(2, uint8_t(chunk.size()), {chunk.begin(), chunk.end()});
            }
        };
    }

private:
    SpeakerStream stream_;
};
