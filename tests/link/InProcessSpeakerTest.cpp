/*
 * Runs the console's link against the in-process speaker on the fixture's test clock. The tests
 * check when replies arrive, a reset sent by the speaker, and how a link lost for lack of the sync
 * echo is found again.
 */
#include "ModelSetup.h"
#include "SpeakerLinkFixture.h"

#include <QSignalSpy>

namespace {

class InProcessSpeakerTest : public SpeakerLinkFixture {
protected:
    void SetUp() override {
        GoOnline();
        // Taking the start-sync request here keeps a sync from starting inside these tests; the
        // last test checks that a new connection raises it again.
        link.TakeStartSyncRequest();
    }
};

TEST_F(InProcessSpeakerTest, ALateReplyEndsTheNextWait) {
    // 700 ms: the first wait times out, the reply ends the second one.
    device.Options().replyDelayMs = 700;
    const int64_t start = clock.NowMs();
    EXPECT_TRUE(console.SendCommand(Command::ReadCurrentMode, 0, 0));
    // Only the test clock moves time, so exactly the reply delay passes. No message appears
    // because the late reply still ends the retry's wait.
    EXPECT_EQ(clock.NowMs() - start, 700);
    EXPECT_EQ(device.Requests().size(), 3u); // search, then two transmissions
    EXPECT_TRUE(messages.Messages().isEmpty());
}

TEST_F(InProcessSpeakerTest, RepliesNeverArriveInsideSendBytes) {
    int arrivals = 0;
    QObject::connect(&speaker, &Transport::DataArrived, [&] { ++arrivals; });
    speaker.SendBytes(QByteArray(1, char(0xFF)));
    EXPECT_EQ(arrivals, 0);
    // Advancing by zero ms is enough to fire the delivery timer, so the reply comes from the clock
    // and not from SendBytes.
    clock.Advance(0);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(InProcessSpeakerTest, KeyShiftResetReachesTheConsole) {
    QSignalSpy reset(&link, &ConnectionManager::KeyShiftReset);
    model_setup::PokeStore(model, 0, ConnectionManager::kKeyShiftAddr, ParamField::Value, 9);
    speaker.SendKeyShiftReset();
    clock.Advance(1);
    EXPECT_EQ(reset.size(), 1);
    // The stored value 9 must become 5 after the reset.
    EXPECT_EQ(model.ParamStore()[0][ConnectionManager::kKeyShiftAddr].Value, 5);
}

TEST_F(InProcessSpeakerTest, WithoutTheSyncEchoTheLinkDropsAndTheSearchFindsItAgain) {
    QSignalSpy status(&link, &ConnectionManager::ConnectStatusChanged);
    device.Options().echoSync = false;
    clock.Advance(6000);
    ASSERT_EQ(status.size(), 2);
    EXPECT_EQ(status[0][0].toInt(), ConnectionManager::kStatusOffline);
    EXPECT_EQ(status[1][0].toInt(), ConnectionManager::kStatusOnline);
    EXPECT_EQ(messages.Texts(), QStringList{ConnectionManager::TimeoutText()});
    EXPECT_TRUE(link.StartSyncRequest());
}

} // namespace
