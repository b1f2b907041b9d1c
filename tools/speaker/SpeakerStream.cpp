/*
 * Splits one connection's incoming bytes into request frames. The sync byte is echoed or skipped
 * anywhere, a frame-start byte restarts collection, and the length byte at offset 5 ends the
 * frame. Complete frames are checksum-checked and pass the ignore-first fault. They are then
 * answered by the device, with the replies appended in arrival order.
 */
#include "SpeakerStream.h"

#include "SpeakerDevice.h"
#include "link/WireFormat.h"

namespace {

constexpr size_t kLengthOffset = 5;
constexpr size_t kShortestFrame = 9;

} // namespace

QByteArray SpeakerStream::Feed(const QByteArray &chunk) {
    QByteArray out;
    for (char c : chunk) {
        const uint8_t b = uint8_t(c);
        if (b == kSyncWord) {
            if (device_.Options().echoSync) out.append(char(kSyncWord));
            continue;
        }
        if (b == kFrameStart) {
            frame_.assign(1, b);
            collecting_ = true;
            continue;
        }
        if (!collecting_) continue;
        frame_.push_back(b);
        if (frame_.size() <= kLengthOffset) continue;
        const size_t length = frame_[kLengthOffset];
        // A length below the shortest frame abandons the frame, and later bytes are skipped until
        // the next frame start.
        if (length < kShortestFrame) {
            collecting_ = false;
        } else if (frame_.size() == length) {
            collecting_ = false;
            FrameComplete(out);
        }
    }
    return out;
}

void SpeakerStream::FrameComplete(QByteArray &out) {
    if (FrameChecksum(std::span(frame_).first(frame_.size() - 1)) != frame_.back()) return;
    // Retransmissions of one request count towards the ignored ones; once it
    // has been answered the next copy counts as a new request.
    repeats_ = frame_ == lastRequest_ ? repeats_ + 1 : 1;
    lastRequest_ = frame_;
    // With ignoreFirst 2, the first two identical copies go unanswered and the third is answered.
    if (repeats_ <= device_.Options().ignoreFirst) return;
    repeats_ = 0;
    out.append(device_.Answer(frame_));
}
