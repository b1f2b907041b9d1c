#pragma once

#include "link/ReceiveListener.h"

#include <array>
#include <cstdint>
#include <span>

// Turns the byte stream from the speaker into signals and frames. Incoming
// frames are FE, length L, L - 3 payload bytes, checksum. The bytes FF (sync
// echo), FE (frame start) and FD (key-shift reset) are signals wherever they
// occur and are never stored. The payload of every good frame is copied into
// ReceiveData, where the callers of SendCommand read their replies.
class ReceiveParser {
public:
    static constexpr int kRxFrameSize = 1000;
    static constexpr int kReceiveDataSize = 5001;
    // "_TVR-07", followed in an identification by the variant letter.
    static constexpr std::array<uint8_t, 7> DeviceIdPrefix = {'_', 'T', 'V', 'R', '-', '0', '7'};

    explicit ReceiveParser(ReceiveListener &listener) : listener_(listener) {}

    // Handles one chunk; frames may be split across chunks in any way.
    void ReceiveBytes(std::span<const uint8_t> chunk);

    // Back to idle, dropping a partly collected frame (RxIndex = 0).
    void ResetCollection() { rxIndex_ = 0; }

    const std::array<uint8_t, kReceiveDataSize> &ReceiveData() const { return receiveData_; }
    // The length byte of the frame collected last, kept after the frame.
    int LastFrameLength() const { return lastFrameLength_; }
    // Payload length of the last good frame that carried a payload. Unlike
    // LastFrameLength it cannot be changed by the start of a later frame
    // that arrived in the same chunk, so the block size check uses it.
    int LastPayloadLength() const { return lastPayloadLength_; }
    // 0 X, 1 J, 2 A: from the last accepted identification.
    uint8_t DeviceVariant() const { return deviceVariant_; }
    int RxIndex() const { return rxIndex_; }

    // Variant number of an identification letter, or -1.
    static int VariantOfLetter(uint8_t letter);

private:
    void Feed(uint8_t b);
    void AcceptFrame(int length);
    void TestIdentification();

    ReceiveListener &listener_;
    std::array<uint8_t, kRxFrameSize> RxFrame_{};
    int rxIndex_ = 0;
    int lastFrameLength_ = 0;
    int lastPayloadLength_ = 0;
    std::array<uint8_t, kReceiveDataSize> receiveData_{};
    uint8_t deviceVariant_ = 0;
};
