/*
 * Feeds byte streams to ReceiveParser and checks what it reports to a ReceiveListener. A frame is
 * 0xFE, a length byte counting the whole frame, the payload and a checksum that is the low byte of
 * the sum of the bytes before it. A good frame raises ReplyReceived, or Identified when its
 * payload is "_TVR-07" plus a variant letter. FakeListener counts each callback and goes online
 * once identified, so tests set `online` to decide whether plain payloads count as replies. Feed
 * hands a QByteArray to the parser as a span, and Data reads back the first n bytes of
 * ReceiveData.
 */
#include "link/ReceiveParser.h"
#include "LinkTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Counts what the parser reports; online or offline as the test sets it.
struct FakeListener : ReceiveListener {
    // While offline, plain payloads raise no ReplyReceived, as
    // UnknownVariantChangesOnlyReceiveData shows with "hello".
    bool online = false;
    // Returned by AcceptsIdentification; when false, an identification frame neither calls
    // Identified nor changes DeviceVariant.
    bool accepts = true;
    int syncEchoes = 0, keyResets = 0, replies = 0, identifications = 0;
    // Stays -1 until the first Identified call.
    int lastVariant = -1;

    bool IsOnline() const override { return online; }
    void SyncEchoReceived() override { ++syncEchoes; }
    void KeyShiftResetReceived() override { ++keyResets; }
    void ReplyReceived() override { ++replies; }
    bool AcceptsIdentification() const override { return accepts; }
    void Identified(uint8_t variant) override {
        ++identifications;
        lastVariant = variant;
        // Mirrors a device that is online once it has been identified, so a later payload after
        // identification counts as a reply.
        online = true;
    }
};

class ReceiveParserTest : public ::testing::Test {
protected:
    void Feed(const QByteArray &bytes) {
        parser.ReceiveBytes(std::span(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                      static_cast<size_t>(bytes.size())));
    }
    QByteArray Data(int n) const {
        return QByteArray(reinterpret_cast<const char *>(parser.ReceiveData().data()), n);
    }
    FakeListener listener;
    ReceiveParser parser{listener};
};

// A one-byte payload 0x53; the checksum 0x55 is the low byte of FE + 04 + 53 = 0x155, and the
// length 4 covers all four bytes.
const QByteArray kReply = Bytes({0xFE, 0x04, 0x53, 0x55});

TEST_F(ReceiveParserTest, GoodReplyEndsTheWaitWhateverTheChunking) {
    listener.online = true;
    // split runs from 0 to 4, so the first or second Feed is sometimes empty; each pass must still
    // give exactly one reply and leave RxIndex at 0 for the next pass.
    for (int split = 0; split <= kReply.size(); ++split) {
        SCOPED_TRACE(split);
        listener.replies = 0;
        Feed(kReply.left(split));
        Feed(kReply.mid(split));
        EXPECT_EQ(listener.replies, 1);
        EXPECT_EQ(parser.ReceiveData()[0], 0x53);
        EXPECT_EQ(parser.LastFrameLength(), 4);
        EXPECT_EQ(parser.RxIndex(), 0);
    }
}

TEST_F(ReceiveParserTest, SeveralFramesInOneChunkByteByByte) {
    listener.online = true;
    const QByteArray two = ReplyFrame("ab") + ReplyFrame("cde");
    // Byte-at-a-time feeding makes the parser carry its state across calls for both frames.
    for (char c : two) Feed(QByteArray(1, c));
    EXPECT_EQ(listener.replies, 2); // one per frame, whatever its length
    // The second frame's payload overwrites the start of ReceiveData.
    EXPECT_EQ(Data(3), "cde");
    EXPECT_EQ(parser.LastPayloadLength(), 3);
    // The length byte of a frame just begun replaces LastFrameLength; the
    // payload length of the last good frame stays.
    Feed(Bytes({0xFE, 0x30, 0x01}));
    EXPECT_EQ(parser.LastFrameLength(), 0x30);
    EXPECT_EQ(parser.LastPayloadLength(), 3);
}

TEST_F(ReceiveParserTest, SignalsInsideAFrameAreNotStored) {
    listener.online = true;
    // FF and FD between the bytes of a frame act as signals only.
    Feed(Bytes({0xFE, 0x04, 0xFF, 0x53, 0xFD, 0x55}));
    EXPECT_EQ(listener.syncEchoes, 1);
    EXPECT_EQ(listener.keyResets, 1);
    EXPECT_EQ(listener.replies, 1);
    EXPECT_EQ(parser.ReceiveData()[0], 0x53);
}

TEST_F(ReceiveParserTest, BadFrameThenGoodFrame) {
    listener.online = true;
    // 0x56 is one more than the correct checksum 0x55; the trailing 10 11 carry no FE and must be
    // skipped.
    Feed(Bytes({0xFE, 0x04, 0x53, 0x56}) + Bytes({0x10, 0x11}));
    EXPECT_EQ(listener.replies, 0);
    // Parsing must recover at the next FE after a rejected frame.
    Feed(ReplyFrame("Z"));
    EXPECT_EQ(listener.replies, 1);
    EXPECT_EQ(parser.ReceiveData()[0], 'Z');
}

TEST_F(ReceiveParserTest, ChecksumValuesFromFDUpBecomeZero) {
    listener.online = true;
    // FE + 04 + FB = 0x1FD: the checksum byte is 0.
    Feed(Bytes({0xFE, 0x04, 0xFB, 0x00}));
    EXPECT_EQ(listener.replies, 1);
    EXPECT_EQ(parser.ReceiveData()[0], 0xFB);
}

TEST_F(ReceiveParserTest, EmptyPayloadIsConsumedWithoutEffect) {
    listener.online = true;
    // The frame checks out but has no payload, so no reply is raised and collection restarts at 0.
    Feed(ReplyFrame(""));
    EXPECT_EQ(listener.replies, 0);
    EXPECT_EQ(parser.RxIndex(), 0);
}

TEST_F(ReceiveParserTest, LengthBelowThreeIsNotAFrame) {
    listener.online = true;
    for (int length : {0, 1, 2}) {
        SCOPED_TRACE(length);
        // Before the fix a length of 0 read the byte before the buffer.
        Feed(Bytes({0xFE, length, 0x01, 0x02, 0x03}));
        EXPECT_EQ(listener.replies, 0);
        Feed(ReplyFrame("k"));
        EXPECT_EQ(listener.replies, 1);
        listener.replies = 0;
    }
}

TEST_F(ReceiveParserTest, OverlongGarbageNeverRunsPastTheBuffer) {
    listener.online = true;
    QByteArray garbage = Bytes({0xFE, 200});
    // i % 250 keeps every byte below 0xFA, so no FE, FD or FF appears after the header and the
    // parser must bound its index by itself.
    for (int i = 0; i < 5000; ++i) garbage.append(char(i % 250));
    Feed(garbage);
    EXPECT_LT(parser.RxIndex(), ReceiveParser::kRxFrameSize);
    EXPECT_EQ(listener.replies, 0);
    // Idle garbage without any FE, too.
    Feed(garbage.mid(2));
    EXPECT_LT(parser.RxIndex(), ReceiveParser::kRxFrameSize);
    Feed(ReplyFrame("ok"));
    EXPECT_EQ(listener.replies, 1);
}

TEST_F(ReceiveParserTest, IdentificationSetsTheVariant) {
    const struct {
        char letter;
        int variant;
    } cases[] = {{'X', 0}, {'J', 1}, {'A', 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.letter);
        // A fresh listener and parser per case: the listener starts offline and accepting, and no
        // variant is left from an earlier case.
        FakeListener l;
        ReceiveParser p(l);
        const QByteArray f = ReplyFrame(QByteArray("_TVR-07") + c.letter);
        p.ReceiveBytes(std::span(reinterpret_cast<const uint8_t *>(f.constData()), f.size()));
        EXPECT_EQ(l.identifications, 1);
        EXPECT_EQ(p.DeviceVariant(), c.variant);
        // Offline with only the identification in the payload, nothing counts as a reply.
        EXPECT_EQ(l.replies, 0);
    }
}

TEST_F(ReceiveParserTest, UnknownVariantChangesOnlyReceiveData) {
    Feed(ReplyFrame("_TVR-07Q"));
    EXPECT_EQ(listener.identifications, 0);
    EXPECT_EQ(listener.replies, 0);
    // The unknown letter 'Q' is not an identification, but its payload is still copied into
    // ReceiveData.
    EXPECT_EQ(Data(8), "_TVR-07Q");
    Feed(ReplyFrame("hello"));
    EXPECT_EQ(listener.identifications, 0);
    EXPECT_EQ(Data(5), "hello");
}

TEST_F(ReceiveParserTest, ShortPayloadIsCompletedByOlderBytes) {
    // Stores "1234567J" in ReceiveData. The 7-byte "_TVR-07" then overwrites only its first seven
    // bytes, leaving "_TVR-07J", which reads as variant 1.
    Feed(ReplyFrame("1234567J"));
    EXPECT_EQ(listener.identifications, 0);
    Feed(ReplyFrame("_TVR-07"));
    EXPECT_EQ(listener.identifications, 1);
    EXPECT_EQ(parser.DeviceVariant(), 1);
}

TEST_F(ReceiveParserTest, BytesAfterTheIdentificationCountAsReply) {
    // The listener goes online inside Identified, so the trailing "ab" then counts as a reply.
    Feed(ReplyFrame("_TVR-07Xab"));
    EXPECT_EQ(listener.identifications, 1);
    EXPECT_EQ(listener.replies, 1);
}

// The reply is reported once its whole payload is in ReceiveData, so the
// caller whose wait it ends reads the complete reply.
TEST_F(ReceiveParserTest, AReplyIsReportedOnceWithItsWholePayloadCopied) {
    struct ReadsOnReply : FakeListener {
        const ReceiveParser *parser = nullptr;
        QByteArray seen;
        void ReplyReceived() override {
            FakeListener::ReplyReceived();
            // Reads ReceiveData at the moment of the callback, proving the copy is finished before
            // ReplyReceived fires.
            seen = QByteArray(reinterpret_cast<const char *>(parser->ReceiveData().data()),
                              parser->LastPayloadLength());
        }
    } l;
    l.online = true;
    ReceiveParser p(l);
    // Set after construction because the listener must exist before the parser that takes it.
    l.parser = &p;
    const QByteArray f = ReplyFrame("a whole block");
    p.ReceiveBytes(std::span(reinterpret_cast<const uint8_t *>(f.constData()), f.size()));
    EXPECT_EQ(l.replies, 1);
    EXPECT_EQ(l.seen, "a whole block");
}

TEST_F(ReceiveParserTest, RefusedIdentificationKeepsTheVariant) {
    // First identification: variant 2 and online.
    Feed(ReplyFrame("_TVR-07A"));
    listener.online = false;
    listener.accepts = false;
    // With the listener offline and refusing, 'J' must not replace variant 2.
    Feed(ReplyFrame("_TVR-07J"));
    EXPECT_EQ(listener.identifications, 1);
    EXPECT_EQ(parser.DeviceVariant(), 2);
}

TEST_F(ReceiveParserTest, ResetCollectionDropsAPartialFrame) {
    listener.online = true;
    // Length 5 means two more bytes are awaited after 0x41.
    Feed(Bytes({0xFE, 0x05, 0x41}));
    parser.ResetCollection();
    // The bytes that would have finished the dropped frame arrive with no FE before them and give
    // no reply.
    Feed(Bytes({0x42, 0x00}));
    EXPECT_EQ(listener.replies, 0);
}

} // namespace
