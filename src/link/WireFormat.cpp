/*
 * Implements the frame checksum, the fixed search request, and the value-pair encoding and
 * decoding that requests, replies and band decoding share.
 */
#include "link/WireFormat.h"

#include <numeric>

uint8_t FrameChecksum(std::span<const uint8_t> bytes) {
    // Summing in unsigned int and casting keeps the low 8 bits; for example, bytes 200 and 100 sum
    // to 300, which gives 44.
    const auto sum = static_cast<uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
    return sum >= kDeviceSignal ? 0 : sum;
}

std::array<uint8_t, kSearchFrameLength> SearchFrameBytes() {
    std::array<uint8_t, kSearchFrameLength> f{
        kFrameStart, static_cast<uint8_t>(250),
        kFiller,     kFiller,
        kFiller,     static_cast<uint8_t>(kSearchFrameLength)};
    std::copy(kSearchToken.begin(), kSearchToken.end(), f.begin() + kFrameHeaderLength);
    // The checksum covers every byte before it, including the start byte, which is the same span
    // that ReceiveParser checks on replies.
    f.back() = FrameChecksum(std::span(f).first(kSearchFrameLength - 1));
    return f;
}

void AppendValuePair(std::vector<uint8_t> &out, int32_t v) {
    // For example, 1234 becomes 4 and 234, which DecodeValuePair turns back into 4 * 250 + 234.
    out.push_back(static_cast<uint8_t>(v / 250));
    out.push_back(static_cast<uint8_t>(v % 250));
}

std::optional<int32_t> DecodeValuePairAt(std::span<const uint8_t> bytes, std::size_t offset) {
    // Comparing by subtraction keeps a huge offset from overflowing offset + 2.
    if (offset > bytes.size() || bytes.size() - offset < 2) return std::nullopt;
    return DecodeValuePair(bytes[offset], bytes[offset + 1]);
}

void DecodeBandInto(std::span<const uint8_t, kBandWireLength> bytes, ParamItem &item) {
    item.QType = bytes[0];
    item.SQ = bytes[1];
    const int32_t f = DecodeValuePair(bytes[2], bytes[3]);
    // For example, a wire value of 31000 gives a switched-off band with Freq 1000.
    item.EQdisabled = f >= kDisabledFreqOffset ? -1 : 0;
    item.Freq = f >= kDisabledFreqOffset ? f - kDisabledFreqOffset : f;
    item.Gain = DecodeValuePair(bytes[4], bytes[5]);
    item.Q = DecodeValuePair(bytes[6], bytes[7]);
}
