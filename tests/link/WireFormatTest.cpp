/*
 * Pins the byte-level helpers of the speaker wire format: the frame checksum, the fixed search
 * frame, two-byte values in base 250 and the decoding of an eight-byte EQ band into a ParamItem.
 */
#include "link/WireFormat.h"
#include "HexBytes.h"

#include <gtest/gtest.h>

// The checksum is the byte sum mod 256, with results of 0xFD and above replaced by 0: 0xFF + 0x02
// = 0x101 gives 0x01, 0x80 + 0x7E = 0xFE gives 0, and an empty frame gives 0.
TEST(WireFormat, ChecksumAvoidsReservedBytes) {
    struct Case {
        std::vector<uint8_t> bytes;
        uint8_t expected;
    };
    const Case cases[] = {
        {{0xFC}, 0xFC},       {{0xFD}, 0x00},       {{0xFE}, 0x00},       {{0xFF}, 0x00},
        {{0xFF, 0x02}, 0x01}, {{0x80, 0x7E}, 0x00}, {{0x80, 0x80}, 0x00}, {{}, 0x00},
    };
    for (const Case &c : cases) EXPECT_EQ(FrameChecksum(c.bytes), c.expected);
}

TEST(WireFormat, SearchFrameIsFixed) {
    const auto f = SearchFrameBytes();
    EXPECT_EQ(std::vector<uint8_t>(f.begin(), f.end()),
              HexBytes("FE FA 23 23 23 0F 41 47 4E 5F 44 45 59 41 C8"));
}

// A value v goes out as v / 250 then v % 250, so 300 is 1, 50 and 62499 is 249, 249; 62500 would
// need a first byte of 250.
TEST(WireFormat, ValuePairsRoundTripAndStayBelowReservedBytes) {
    for (int32_t v : {0, 1, 249, 250, 300, 30120, 62249, 62499}) {
        std::vector<uint8_t> out;
        AppendValuePair(out, v);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_LT(out[0], kDeviceSignal);
        EXPECT_LT(out[1], 250);
        EXPECT_EQ(DecodeValuePair(out[0], out[1]), v);
        EXPECT_EQ(DecodeValuePairAt(out, 0), v);
    }
    EXPECT_TRUE(FitsValuePair(62499));
    EXPECT_FALSE(FitsValuePair(62500));
    EXPECT_FALSE(FitsValuePair(-1));
}

// Offset 1 reads 2 and 3 as 2 x 250 + 3 = 503; from offset 2 on there is no second byte.
TEST(WireFormat, PairDecodingPastTheEndGivesNothing) {
    const std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(DecodeValuePairAt(bytes, 1), 503);
    EXPECT_FALSE(DecodeValuePairAt(bytes, 2).has_value());
    EXPECT_FALSE(DecodeValuePairAt(bytes, 3).has_value());
    EXPECT_FALSE(DecodeValuePairAt(bytes, 100).has_value());
}

// The bytes are QType, SQ, then frequency, gain and Q pairs. The pair 120, 120 makes 30120, which
// comes back as frequency 120 with EQdisabled -1, while 0, 120 gives 120 with 0. Gain 1, 20 is 270
// and Q 0, 40 is 40; Value, outside the band, keeps 7.
TEST(WireFormat, BandDecodingSplitsTheSwitchedOffOffset) {
    ParamItem item;
    item.Value = 7;
    const auto off = HexBytes("02 05 78 78 01 14 00 28"); // 30 120
    DecodeBandInto(std::span<const uint8_t, 8>(off.data(), 8), item);
    EXPECT_EQ(item.QType, 2);
    EXPECT_EQ(item.SQ, 5);
    EXPECT_EQ(item.Freq, 120);
    EXPECT_EQ(item.EQdisabled, -1);
    EXPECT_EQ(item.Gain, 270);
    EXPECT_EQ(item.Q, 40);
    EXPECT_EQ(item.Value, 7);

    const auto on = HexBytes("00 0A 00 78 01 00 00 10"); // 120
    DecodeBandInto(std::span<const uint8_t, 8>(on.data(), 8), item);
    EXPECT_EQ(item.Freq, 120);
    EXPECT_EQ(item.EQdisabled, 0);
}
