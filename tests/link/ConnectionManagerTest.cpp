/*
 * Tests ConnectionManager on a manual clock with a scripted transport, so every wait and retry is
 * counted in exact milliseconds. Offline, the link searches every half second until an
 * identification reply brings it online. Online, it sends a sync word each second and drops after
 * 100 ticks of 50 ms without an echo. ExchangeFrame retransmits every 600 ms up to nine times,
 * then reports one time-out and drops the link. A close, a peer close or a reply to a nested
 * exchange ends the wait early.
 */
#include "link/ConnectionManager.h"
#include "LinkTestSupport.h"
#include "ModelSetup.h"
#include "clock/ManualClock.h"
#include "model/ParamModel.h"
#include "model/RecordingMessageService.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <array>

namespace {

const QByteArray kRequest = Bytes({0xFE, 0x03, 0x02, 0x00, 0x00, 0x09, 0x23, 0x23, 0x52});
const QByteArray kAck = ReplyFrame(Bytes({0x03, 0x53}));
// The sync word the link sends once a second while online; an echo of it keeps the link alive.
const QByteArray kSync(1, char(0xFF));

// Recognises a search frame by its length and second byte alone.
bool IsSearch(const QByteArray &b) {
    return b.size() == 15 && uint8_t(b[1]) == 0xFA;
}

class ConnectionManagerTest : public ::testing::Test {
protected:
    ConnectionManagerTest() {
        link.AttachTransport(transport);
        link.SetActiveTransport(&transport);
    }

    // Brings the link online the way the speaker does: answering a search.
    void GoOnline() {
        transport.responder = [](const QByteArray &sent, int) {
            return IsSearch(sent) ? ReplyFrame("_TVR-07X") : QByteArray();
        };
        // One search period plus 10 ms, 510 ms in all, lets the first search go out and its reply
        // arrive.
        clock.Advance(ConnectionManager::kBaseTickMs * ConnectionManager::kSearchEveryTicks + 10);
        ASSERT_TRUE(link.Online());
        transport.sent.clear();
        transport.responder = nullptr;
    }

    // Answers kRequest on its n-th transmission (1-based), echoes sync words.
    void AnswerOnTransmission(int n) {
        // count lives in each responder. With n = 0 the pre-increment never matches, so the
        // request is never answered.
        transport.responder = [n, count = 0](const QByteArray &sent, int) mutable {
            if (sent == kSync) return kSync;
            if (sent == kRequest && ++count == n) return kAck;
            return QByteArray();
        };
    }

    bool Exchange() {
        return link.ExchangeFrame(std::span(reinterpret_cast<const uint8_t *>(kRequest.data()),
                                            static_cast<size_t>(kRequest.size())));
    }

    ManualClock clock;
    RecordingMessageService messages;
    ParamModel model;
    ConnectionManager link{clock, messages, model};
    ScriptedTransport transport{clock};
};

TEST_F(ConnectionManagerTest, AnswerOnTheFourthTransmission) {
    GoOnline();
    AnswerOnTransmission(4);
    const int64_t start = clock.NowMs();
    EXPECT_TRUE(Exchange());
    // The request went out four times, and the fourth reply was accepted without any message.
    EXPECT_EQ(transport.Count(kRequest), 4);
    EXPECT_TRUE(messages.Messages().isEmpty());
    EXPECT_TRUE(link.Online());
    EXPECT_FALSE(link.InWait());
    // Three time-outs of 600 ms, then the reply's delivery time.
    EXPECT_EQ(clock.NowMs() - start, 3 * 600 + transport.delayMs);
}

TEST_F(ConnectionManagerTest, NineLossesReportOnceAndDropTheLink) {
    GoOnline();
    AnswerOnTransmission(0);
    QSignalSpy status(&link, &ConnectionManager::ConnectStatusChanged);
    EXPECT_FALSE(Exchange());
    // Nine unanswered transmissions give exactly one warning and one status change, to 0.
    EXPECT_EQ(transport.Count(kRequest), 9);
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].text, ConnectionManager::TimeoutText());
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(link.Online());
    EXPECT_EQ(link.ConnectStatus(), ConnectionManager::kStatusOffline);
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(status[0][0].toInt(), 0);
}

TEST_F(ConnectionManagerTest, OfflineRequestGoesOutOnceAndFailsSilently) {
    const int64_t start = clock.NowMs();
    EXPECT_FALSE(Exchange());
    EXPECT_EQ(transport.Count(kRequest), 1);
    EXPECT_TRUE(messages.Messages().isEmpty());
    // Offline, the request is sent once and waits one full 600 ms time-out, with no retry and no
    // message.
    EXPECT_EQ(clock.NowMs() - start, 600);
}

TEST_F(ConnectionManagerTest, OfflineReplyIsNotTakenAsAnAnswer) {
    AnswerOnTransmission(1);
    EXPECT_FALSE(Exchange());
    EXPECT_EQ(link.ReceiveData()[1], 0x53); // arrived, but only tested as identification
}

TEST_F(ConnectionManagerTest, WatchdogDuringAWaitEndsItWithoutASecondMessage) {
    GoOnline();
    transport.responder = nullptr; // silent speaker: no replies, no sync echoes
    // Ninety silent ticks leave the watchdog near its limit. It runs out during the next wait, in
    // under 600 ms, and the only message is its time-out.
    clock.Advance(90 * ConnectionManager::kBaseTickMs);
    ASSERT_TRUE(link.Online());
    const int64_t start = clock.NowMs();
    EXPECT_FALSE(Exchange());
    EXPECT_EQ(transport.Count(kRequest), 1);
    EXPECT_EQ(messages.Texts(), QStringList{ConnectionManager::TimeoutText()});
    EXPECT_LT(clock.NowMs() - start, 600);
    EXPECT_FALSE(link.Waiting());
}

TEST_F(ConnectionManagerTest, ClosingEndsWaitsSilently) {
    GoOnline();
    AnswerOnTransmission(0);
    // SetClosing fires 100 ms into the first wait.
    auto closer = clock.CreateTimer([this] { link.SetClosing(); }, TimerMode::SingleShot);
    closer->Start(100);
    const int64_t start = clock.NowMs();
    EXPECT_FALSE(Exchange());
    EXPECT_TRUE(messages.Messages().isEmpty());
    // The remaining transmissions run out without waiting.
    EXPECT_EQ(transport.Count(kRequest), 9);
    EXPECT_EQ(clock.NowMs() - start, 100);
    EXPECT_FALSE(link.InWait());
    // Nothing of the waits is left running for the shutdown.
    EXPECT_FALSE(link.TimeOuterActive());
}

// The speaker closes the connection 100 ms into a wait: the exchange ends
// there, without retries, with the message that says what happened.
TEST_F(ConnectionManagerTest, APeerThatClosesEndsTheWaitAtOnceAndSaysSo) {
    GoOnline();
    AnswerOnTransmission(0);
    ScriptedTransport other{clock}; // attached, not active: its close is not this link's
    link.AttachTransport(other);
    link.SetActiveTransport(&transport);
    auto closers =
        std::array{clock.CreateTimer([&] { emit other.PeerClosed(); }, TimerMode::SingleShot),
                   clock.CreateTimer([&] { emit transport.PeerClosed(); }, TimerMode::SingleShot)};
    // The inactive transport closes at 50 ms and is ignored; the active one closes at 100 ms.
    closers[0]->Start(50);
    closers[1]->Start(100);
    const int64_t start = clock.NowMs();
    EXPECT_FALSE(Exchange());
    EXPECT_EQ(messages.Texts(), QStringList{ConnectionManager::PeerClosedText()});
    // The close ends the exchange after its single transmission, with no retries.
    EXPECT_EQ(transport.Count(kRequest), 1);
    EXPECT_EQ(clock.NowMs() - start, 100);
    EXPECT_FALSE(link.Online());
    emit transport.PeerClosed(); // already offline: nothing more to say
    EXPECT_EQ(messages.Texts().size(), 1);
}

// Between exchanges a close changes nothing: the transport may reconnect
// before the watchdog runs out, and the link goes on.
TEST_F(ConnectionManagerTest, APeerThatClosesBetweenExchangesLeavesTheLinkToTheWatchdog) {
    GoOnline();
    AnswerOnTransmission(1);
    // A close with no exchange waiting neither drops the link nor shows a message.
    emit transport.PeerClosed();
    EXPECT_TRUE(link.Online());
    EXPECT_TRUE(Exchange());
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(ConnectionManagerTest, OneReplyEndsANestedExchangeAndItsHost) {
    GoOnline();
    const QByteArray inner = Bytes({0xFE, 0x09, 0x23, 0x23, 0x23, 0x09, 0x23, 0x23, 0xBF});
    transport.responder = [&](const QByteArray &sent, int) {
        return sent == inner ? ReplyFrame(Bytes({0x09, 0x03})) : QByteArray();
    };
    bool innerResult = false;
    bool innerSawOuterWait = false;
    bool outerStillWaiting = false;
    // The timer fires 100 ms into the outer wait and starts the inner exchange from inside it.
    auto pump = clock.CreateTimer(
        [&] {
            innerSawOuterWait = link.InWait();
            innerResult = link.ExchangeFrame(
                std::span(reinterpret_cast<const uint8_t *>(inner.data()), size_t(inner.size())));
            // The outer exchange is still inside its wait (the exit
            // sequence relies on this).
            outerStillWaiting = link.InWait();
        },
        TimerMode::SingleShot);
    pump->Start(100);
    EXPECT_TRUE(Exchange());
    EXPECT_TRUE(innerResult);
    EXPECT_TRUE(innerSawOuterWait);
    EXPECT_TRUE(outerStillWaiting);
    // The outer request was sent only once: the inner reply ended both waits, and both report
    // true.
    EXPECT_EQ(transport.Count(kRequest), 1);
    EXPECT_FALSE(link.InWait());
}

TEST_F(ConnectionManagerTest, SearchEveryHalfSecondUntilIdentified) {
    clock.Advance(2000);
    int searches = 0;
    for (const QByteArray &b : transport.sent) searches += IsSearch(b);
    // In 2000 ms there are four searches, one per half second, and nothing else, while the
    // watchdog stays 0.
    EXPECT_EQ(searches, 4);
    EXPECT_EQ(transport.sent.size(), 4);
    EXPECT_EQ(link.LinkWatchdog(), 0);
}

TEST_F(ConnectionManagerTest, IdentificationBringsTheLinkOnlineAndRequestsTheSync) {
    QSignalSpy status(&link, &ConnectionManager::ConnectStatusChanged);
    transport.responder = [](const QByteArray &sent, int) {
        return IsSearch(sent) ? ReplyFrame("_TVR-07J") : QByteArray();
    };
    clock.Advance(510);
    EXPECT_TRUE(link.Online());
    // This identification reply selects DeviceVariant 1.
    EXPECT_EQ(link.DeviceVariant(), 1);
    EXPECT_EQ(link.ConnectStatus(), ConnectionManager::kStatusOnline);
    ASSERT_EQ(status.size(), 1);
    // The start-sync request is taken once: TakeStartSyncRequest returns true and clears it.
    EXPECT_TRUE(link.TakeStartSyncRequest());
    EXPECT_FALSE(link.StartSyncRequest());
}

TEST_F(ConnectionManagerTest, SyncWordOnceASecondAndTheEchoKeepsTheLink) {
    GoOnline();
    transport.responder = [](const QByteArray &sent, int) {
        return sent == kSync ? kSync : QByteArray();
    };
    clock.Advance(10000);
    // Ten seconds give ten sync words and nothing else, and the echoes keep the watchdog below 21.
    EXPECT_EQ(transport.Count(kSync), 10);
    EXPECT_EQ(transport.sent.size(), 10);
    EXPECT_TRUE(link.Online());
    EXPECT_LT(link.LinkWatchdog(), 21);
}

TEST_F(ConnectionManagerTest, MissingEchoDropsTheLinkOnceThenSearches) {
    GoOnline(); // at 510 ms; the ticks online come at 550, 600, ...
    // No echo comes, so the link must drop at exactly 550 + 100 × 50 = 5550 ms and not one
    // millisecond earlier.
    const int64_t dropAt = 550 + 100 * 50;
    clock.Advance(dropAt - 1 - clock.NowMs());
    EXPECT_TRUE(link.Online());
    clock.Advance(1);
    EXPECT_FALSE(link.Online());
    EXPECT_EQ(link.ConnectStatus(), ConnectionManager::kStatusOffline);
    EXPECT_EQ(messages.Texts(), QStringList{ConnectionManager::TimeoutText()});
    transport.sent.clear();
    // Once offline, the next second brings two searches and no second message.
    clock.Advance(1000);
    EXPECT_EQ(transport.sent.size(), 2);
    EXPECT_TRUE(IsSearch(transport.sent[0]));
    EXPECT_EQ(messages.Messages().size(), 1);
}

TEST_F(ConnectionManagerTest, TicksDuringTheTimeoutMessageDoNotReportAgain) {
    GoOnline();
    // A modal box keeps the timers running while it is shown.
    messages.SetWhileShown([this] { clock.Advance(3000); });
    // The watchdog runs out once in 101 ticks. The 3000 ms advanced inside the message box must
    // not raise a second message.
    clock.Advance(101 * 50);
    EXPECT_EQ(messages.Messages().size(), 1);
}

TEST_F(ConnectionManagerTest, LinkSwitch) {
    GoOnline();
    QSignalSpy status(&link, &ConnectionManager::ConnectStatusChanged);
    // Clicking the status switches the link off at once, without sending anything.
    link.ConnectStatusClicked();
    EXPECT_FALSE(link.Online());
    EXPECT_TRUE(link.LinkOff());
    EXPECT_EQ(link.ConnectStatus(), ConnectionManager::kStatusSwitchedOff);
    EXPECT_TRUE(transport.sent.isEmpty());
    // Switched off: no search, the watchdog stays 0.
    clock.Advance(3000);
    EXPECT_TRUE(transport.sent.isEmpty());
    EXPECT_EQ(link.LinkWatchdog(), 0);
    // A request made meanwhile fails without turning the indicator to 0.
    EXPECT_FALSE(Exchange());
    EXPECT_EQ(link.ConnectStatus(), ConnectionManager::kStatusSwitchedOff);

    link.ConnectStatusClicked();
    EXPECT_EQ(link.ConnectStatus(), ConnectionManager::kStatusOffline);
    transport.responder = [](const QByteArray &sent, int) {
        return IsSearch(sent) ? ReplyFrame("_TVR-07X") : QByteArray();
    };
    clock.Advance(510);
    EXPECT_EQ(link.ConnectStatus(), ConnectionManager::kStatusOnline);
    QList<int> seen;
    for (const auto &args : status) seen.append(args[0].toInt());
    // The status went to 2 on switch-off, 0 on the second click and 1 on identification.
    EXPECT_EQ(seen, (QList<int>{2, 0, 1}));
}

TEST_F(ConnectionManagerTest, IdentificationWhileSwitchedOffIsIgnored) {
    link.ConnectStatusClicked();
    // An identification that arrives while switched off is not taken: the link stays offline and
    // asks for no sync.
    transport.Deliver(ReplyFrame("_TVR-07X"), 1);
    clock.Advance(10);
    EXPECT_FALSE(link.Online());
    EXPECT_FALSE(link.StartSyncRequest());
}

TEST_F(ConnectionManagerTest, KeyShiftResetSetsTheStoreAndSignals) {
    model_setup::PokeStore(model, 0, ConnectionManager::kKeyShiftAddr, ParamField::Value, 8);
    QSignalSpy reset(&link, &ConnectionManager::KeyShiftReset);
    // A single byte from the speaker resets the slot-0 key-shift value from 8 to 5 and emits
    // KeyShiftReset once.
    transport.Deliver(Bytes({0xFD}), 1);
    clock.Advance(10);
    EXPECT_EQ(model.ParamStore()[0][ConnectionManager::kKeyShiftAddr].Value, 5);
    EXPECT_EQ(reset.size(), 1);
}

TEST_F(ConnectionManagerTest, ATransportAttachedTwiceIsHeardOnce) {
    // After a second attach, one delivered byte must still give exactly one signal.
    link.AttachTransport(transport);
    QSignalSpy reset(&link, &ConnectionManager::KeyShiftReset);
    transport.Deliver(Bytes({0xFD}), 1);
    clock.Advance(10);
    EXPECT_EQ(reset.size(), 1);
}

TEST_F(ConnectionManagerTest, WithoutATransportBytesAreDropped) {
    // With no active transport the exchange fails and nothing reaches the attached transport.
    link.SetActiveTransport(nullptr);
    EXPECT_FALSE(Exchange());
    EXPECT_TRUE(transport.sent.isEmpty());
}

} // namespace
