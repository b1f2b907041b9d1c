#include "link/ReceiveParser.h"

#include "link/WireFormat.h"

#include <algorithm>

namespace {

constexpr uint8_t kSyncEcho = kSyncWord; // the speaker echoes the sync word

} // namespace

int ReceiveParser::VariantOfLetter(uint8_t letter) {
    switch (letter) {
    case 'X':
        return 0;
    case 'J':
        return 1;
    case 'A':
        return 2;
    default:
        return -1;
    }
}

void ReceiveParser::ReceiveBytes(std::span<const uint8_t> chunk) {
    for (uint8_t b : chunk) Feed(b);
}

void ReceiveParser::Feed(uint8_t b) {
    switch (b) {
    case kSyncEcho:
        listener_.SyncEchoReceived();
        return;
    case kFrameStart:
        RxFrame_[0] = kFrameStart;
        rxIndex_ = 1;
        return;
    case kDeviceSignal:
        listener_.KeyShiftResetReceived();
        return;
    default:
        break;
    }
    // Bytes that never complete a frame must not run past the buffer:
    // collection starts over at the front, which leaves the parser idle.
    if (rxIndex_ >= kRxFrameSize) rxIndex_ = 0;
    RxFrame_[rxIndex_++] = b;
    if (rxIndex_ < 2 || RxFrame_[0] != kFrameStart) return;

    const int length = RxFrame_[1];
    lastFrameLength_ = length;
    if (length < 3) {
        // Too short to hold a checksum: not a frame.
        rxIndex_ = 0;
        return;
    }
    if (rxIndex_ < length) return;
    // A bad frame keeps collecting (and keeps failing) until the next FE.
    if (FrameChecksum(std::span(RxFrame_).first(length - 1)) != RxFrame_[length - 1]) return;
    AcceptFrame(length);
}

void ReceiveParser::AcceptFrame(int length) {
    const int payload = length - 3;
    bool reply = false;
    for (int k = 0; k < payload; ++k) {
        receiveData_[k] = RxFrame_[k + 2];
        lastPayloadLength_ = payload;
        if (listener_.IsOnline())
            reply = true;
        else
            TestIdentification();
    }
    rxIndex_ = 0;
    // One notice per reply, not per byte: each ends the wait and wakes the
    // event loops, which a start sync would otherwise do some 1,600 times.
    if (reply) listener_.ReplyReceived();
}

void ReceiveParser::TestIdentification() {
    // Tested after every byte, so a short payload is completed by the older
    // bytes behind it.
    if (!std::equal(DeviceIdPrefix.begin(), DeviceIdPrefix.end(), receiveData_.begin())) return;
    const int variant = VariantOfLetter(receiveData_[DeviceIdPrefix.size()]);
    if (variant < 0 || !listener_.AcceptsIdentification()) return;
    deviceVariant_ = static_cast<uint8_t>(variant);
    listener_.Identified(deviceVariant_);
}
