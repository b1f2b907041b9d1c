// Feeds the receive parser chunk sequences, with the link going on and off
// between chunks, and checks it byte by byte against a plain model of its
// rules: what it keeps, where it collects, the last frame length and every
// signal it raises.
//
// Input: a stream of records. Byte 0 of a record is a control byte: bit 7
// toggles the link, bit 6 toggles whether identifications are accepted,
// bits 0-5 give the chunk length; the chunk's bytes follow.

#include "link/ReceiveParser.h"
#include "link/WireFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

struct Events {
    int syncEchoes = 0;
    int keyResets = 0;
    int replies = 0; // frames that ended the wait
    std::vector<int> identified;
    bool operator==(const Events &) const = default;
};

class RecordingListener : public ReceiveListener {
public:
    bool online = false;
    bool accepts = true;
    Events events;

    bool IsOnline() const override { return online; }
    void SyncEchoReceived() override { ++events.syncEchoes; }
    void KeyShiftResetReceived() override { ++events.keyResets; }
    void ReplyReceived() override { ++events.replies; }
    bool AcceptsIdentification() const override { return accepts; }
    void Identified(uint8_t variant) override {
        events.identified.push_back(variant);
        online = true; // the connection manager brings the link up
    }
};

// The rules, written out once more without looking at the parser.
struct ReferenceParser {
    std::vector<uint8_t> frame = std::vector<uint8_t>(ReceiveParser::kRxFrameSize);
    int index = 0;
    int lastLength = 0;
    int lastPayload = 0;
    std::vector<uint8_t> data = std::vector<uint8_t>(ReceiveParser::kReceiveDataSize);
    int variant = 0;
    bool online = false;
    bool accepts = true;
    Events events;

    static uint8_t Checksum(const uint8_t *bytes, int n) {
        unsigned sum = 0;
        for (int i = 0; i < n; ++i) sum += bytes[i];
        uint8_t c = static_cast<uint8_t>(sum & 0xFF);
        return c >= 0xFD ? 0 : c;
    }

    void Byte(uint8_t b) {
        if (b == 0xFF) { ++events.syncEchoes; return; }
        if (b == 0xFE) { frame[0] = 0xFE; index = 1; return; }
        if (b == 0xFD) { ++events.keyResets; return; }
        if (index >= static_cast<int>(frame.size())) index = 0;
        frame[index++] = b;
        if (index < 2 || frame[0] != 0xFE) return;
        const int length = frame[1];
        lastLength = length;
        if (length < 3) { index = 0; return; }
        if (index < length) return;
        if (Checksum(frame.data(), length - 1) != frame[length - 1]) return;
        bool reply = false;
        for (int k = 0; k < length - 3; ++k) {
            data[k] = frame[k + 2];
            lastPayload = length - 3;
            if (online) {
                reply = true;
                continue;
            }
            static const char prefix[] = "_TVR-07";
            if (!std::equal(prefix, prefix + 7, data.begin())) continue;
            const int v = data[7] == 'X' ? 0 : data[7] == 'J' ? 1 : data[7] == 'A' ? 2 : -1;
            if (v < 0 || !accepts) continue;
            variant = v;
            events.identified.push_back(v);
            online = true;
        }
        if (reply) ++events.replies;
        index = 0;
    }
};

void Check(bool ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "receive parser differs from its model: %s\n", what);
        abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RecordingListener listener;
    ReceiveParser parser(listener);
    ReferenceParser model;

    size_t at = 0;
    while (at < size) {
        const uint8_t control = data[at++];
        if (control & 0x80) listener.online = model.online = !model.online;
        if (control & 0x40) listener.accepts = model.accepts = !model.accepts;
        const size_t n = std::min<size_t>(control & 0x3F, size - at);
        const std::span<const uint8_t> chunk(data + at, n);
        at += n;

        parser.ReceiveBytes(chunk);
        for (uint8_t b : chunk) model.Byte(b);

        Check(parser.RxIndex() == model.index, "collection index");
        Check(parser.LastFrameLength() == model.lastLength, "last frame length");
        Check(parser.LastPayloadLength() == model.lastPayload, "last payload length");
        Check(std::equal(model.data.begin(), model.data.end(), parser.ReceiveData().begin()),
              "received data");
        Check(parser.DeviceVariant() == model.variant, "device variant");
        Check(listener.online == model.online, "link state");
        Check(listener.events == model.events, "signals");
    }
    return 0;
}
