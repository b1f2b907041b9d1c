#include "LinkTestSupport.h"
#include "ModelSetup.h"
#include "SpeakerLinkFixture.h"
#include "SpeakerStream.h"
#include "link/WireFormat.h"

namespace {

using Request = SpeakerLinkFixture::Request;

constexpr int kRead = int(Command::ReadCurrentBlock);

// A speaker that starts in mode 3.
class StartSyncTest : public SpeakerLinkFixture {
protected:
    StartSyncTest() : SpeakerLinkFixture(Mode3()) {}
    static SpeakerOptions Mode3() {
        SpeakerOptions o;
        o.initialMode = 3;
        return o;
    }
};

TEST_F(StartSyncTest, ReadsTheCurrentModeThenThirteenBlocksThenTheGlobals) {
    // Something to recognise in the store: music volume (Addr 17) of the
    // current settings, and a global.
    device.Current().singing[0][device.Layout().PlaceOf(17)->offset + 1] = 77;
    device.Current().singing[10][device.Layout().PlaceOf(2590)->offset + 1] = 1;
    transfer.StartSyncTimer();
    GoOnline();
    device.ClearRequests();
    clock.Advance(ModeTransfer::kStartSyncMs);

    std::vector<Request> expected = {{int(Command::ReadCurrentMode), 0x23, 0x23}};
    for (int kind = 0; kind < 8; ++kind) expected.push_back({kRead, 3, kind});
    for (int kind : {0, 4, 5, 6, 7}) expected.push_back({kRead, 14, kind});
    for (int kind : {8, 9, 10}) expected.push_back({kRead, 3, kind});
    EXPECT_EQ(RequestsSeen(), expected);

    EXPECT_EQ(transfer.CurrentMode, 3);
    EXPECT_EQ(model.ParamStore()[0][17].Value, 77);
    EXPECT_EQ(model.ParamStore()[1][17].Value, 77); // shared: mirrored
    EXPECT_EQ(model.BassMode, 1);
    EXPECT_TRUE(messages.Messages().isEmpty());
    EXPECT_EQ(host.calls, (QStringList{"disable+frame", "progress on", "close record",
                                       "maxima 60 60 60", "admin", "bass 1 0", "enable+frame",
                                       "refresh", "progress off", "undo clear"}));
    EXPECT_FALSE(link.StartSyncRequest());
    EXPECT_FALSE(transfer.Busy());
}

// The console asks about offline changes before the sync replaces them;
// the sync waits for the answer and needs the link still up after it.
TEST_F(StartSyncTest, TheSyncWaitsForTheQuestionBeforeItAndNeedsTheLinkAfter) {
    int asked = 0;
    size_t requestsWhenAsked = 0;
    bool dropInside = false;
    transfer.BeforeStartSync = [&] {
        ++asked;
        requestsWhenAsked = device.Requests().size();
        transfer.StartSyncTick(); // a tick while the question is open: nothing
        if (dropInside) link.DropLink();
    };
    GoOnline();
    device.ClearRequests();
    transfer.StartSyncTick();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(requestsWhenAsked, 0u);
    EXPECT_EQ(RequestsSeen().size(), 17u); // then the whole sync

    dropInside = true;
    link.DropLink();
    GoOnline();
    device.ClearRequests();
    transfer.StartSyncTick();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(RequestsSeen().empty());
}

TEST_F(StartSyncTest, NoSyncStartsInsideARunningTransfer) {
    GoOnline();
    link.TakeStartSyncRequest();
    int ticksInside = 0;
    host.onProgress = [&] {
        if (!transfer.Busy() || ticksInside++) return;
        // The link came up again meanwhile: the request must wait.
        link.DropLink();
        clock.Advance(600);
        ASSERT_TRUE(link.StartSyncRequest());
        transfer.StartSyncTick();
    };
    device.ClearRequests();
    EXPECT_TRUE(transfer.ReadModeToBuffer(1));
    const auto requests = RequestsSeen();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const Request &r) { return r.command == 1; }),
              13);
    EXPECT_TRUE(link.StartSyncRequest());
    transfer.StartSyncTick();
    EXPECT_FALSE(link.StartSyncRequest());
}

class ModeTransferTest : public SpeakerLinkFixture {
protected:
    void SetUp() override {
        GoOnline();
        link.TakeStartSyncRequest();
        device.ClearRequests();
    }
    // The band at Addr 0 (music band 0) of a speaker block, in wire bytes.
    void PutBand(std::vector<uint8_t> &block, std::array<uint8_t, 8> bytes) {
        std::copy(bytes.begin(), bytes.end(), block.begin() + device.Layout().PlaceOf(0)->offset);
    }
};

TEST_F(ModeTransferTest, ADisabledBandArrivesWithItsFrequency) {
    // Freq field 30 120 = pair 120, 120.
    PutBand(device.Stored(4).singing[0], {1, 5, 120, 120, 1, 20, 0, 40});
    ASSERT_TRUE(transfer.LoadModeFromDevice(4, false, Command::ReadStoredBlock));
    const ParamItem &band = model.ParamStore()[0][0];
    EXPECT_EQ(band.Freq, 120);
    EXPECT_EQ(band.EQdisabled, -1);
    EXPECT_EQ(band.QType, 1);
    EXPECT_EQ(band.SQ, 5);
    EXPECT_EQ(band.Gain, 270);
    EXPECT_EQ(band.Q, 40);
}

TEST_F(ModeTransferTest, BandIndexBeyondItsTableIsAFaultThatStoresNothing) {
    const ParamItem before = model.ParamStore()[0][1];
    // Music band 1 (menu address 1) with Freq 400 of a 363-entry table.
    std::vector<uint8_t> &block = device.Stored(2).singing[0];
    const int at = device.Layout().PlaceOf(1)->offset;
    block[at + 2] = 1;
    block[at + 3] = 150;
    EXPECT_FALSE(transfer.LoadModeFromDevice(2, false, Command::ReadStoredBlock));
    EXPECT_EQ(messages.Texts(), QStringList{ModeTransfer::ReadFaultText(0, 0, 1)});
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(model.ParamStore()[0][1], before);
    EXPECT_TRUE(host.calls.endsWith("undo clear"));
}

// What the speaker sends must pass the same rule as a mode file: a value
// the console could not send back, draw or show is a read fault that stores
// nothing of the kind.
TEST_F(ModeTransferTest, ValuesBreakingTheRecordRulesAreReadFaults) {
    struct Case {
        int addr;
        std::vector<uint8_t> wire; // the item's bytes in the block
    };
    const Case cases[] = {
        {1, {3, 10, 0, 205, 1, 0, 0, 16}},   // QType 3
        {1, {0, 101, 0, 205, 1, 0, 0, 16}},  // SQ 101
        {1, {0, 150, 0, 205, 1, 0, 0, 16}},  // SQ 150
        {1, {0, 10, 1, 113, 1, 0, 0, 16}},   // Freq 363
        {1, {0, 10, 121, 113, 1, 0, 0, 16}}, // Freq 363, switched off
        {1, {0, 10, 0, 205, 1, 161, 0, 16}}, // Gain 411 (+16.1 dB)
        {1, {0, 10, 0, 205, 8, 0, 0, 16}},   // Gain 2000
        {1, {0, 10, 0, 205, 1, 0, 0, 101}},  // Q 101
        {17, {250, 0}},                      // Value 62 500
        {17, {252, 249}},                    // Value 63 249
    };
    const ParamTable before = model.ParamStore();
    for (const Case &c : cases) {
        messages.Clear();
        std::vector<uint8_t> block = device.Stored(2).singing[0];
        std::copy(c.wire.begin(), c.wire.end(),
                  block.begin() + device.Layout().PlaceOf(c.addr)->offset);
        std::swap(block, device.Stored(2).singing[0]);
        EXPECT_FALSE(transfer.LoadModeFromDevice(2, false, Command::ReadStoredBlock));
        std::swap(block, device.Stored(2).singing[0]);
        EXPECT_EQ(messages.Texts(), QStringList{ModeTransfer::ReadFaultText(0, 0, c.addr)})
            << c.addr << " " << int(c.wire[0]) << " " << int(c.wire[1]);
        for (int a = model.MenuStart[0]; a <= model.MenuEnd[0]; ++a)
            ASSERT_EQ(model.ParamStore()[0][a], before[0][a]) << a;
    }
}

TEST_F(ModeTransferTest, ReadModeToBufferNeverTouchesTheGlobalKinds) {
    // Both slots, each with its own values: mirroring the shared addresses
    // must stop at the kinds that were read.
    model_setup::EditTable(model, ParamTableId::Buffer, [&](ParamTable &b) {
        for (int a = model.MenuStart[8]; a <= model.MenuEnd[10]; ++a) {
            b[0][a].Value = 4321;
            b[1][a].Value = 1234;
        }
    });
    const ParamTable &buffer = model.ModeBuffer();
    ASSERT_TRUE(transfer.ReadModeToBuffer(6));
    for (int a = model.MenuStart[8]; a <= model.MenuEnd[10]; ++a) {
        if (!buffer[0][a].InUse) continue;
        ASSERT_EQ(buffer[0][a].Value, 4321) << a;
        ASSERT_EQ(buffer[1][a].Value, 1234) << a;
    }
    for (const Request &r : RequestsSeen()) EXPECT_LT(r.kind, 8);
    EXPECT_EQ(RequestsSeen().size(), 13u);
    EXPECT_EQ(host.calls,
              (QStringList{"disable", "progress on", "close record", "enable", "progress off"}));
}

// A backup reads a stored mode or the current settings whole, globals
// included, without touching the console's own settings.
TEST_F(ModeTransferTest, ReadWholeModeToBufferReadsEveryBlockAndLeavesTheStore) {
    const int global = 2560;
    device.Stored(5).singing[10][device.Layout().PlaceOf(global)->offset + 1] = 9;
    device.Current().singing[0][device.Layout().PlaceOf(17)->offset + 1] = 33;
    const ParamTable store = model.ParamStore();
    struct Case {
        Command command;
        int mode;
        int addr;
        int32_t value;
    };
    for (const Case &c : {Case{Command::ReadStoredBlock, 5, global, 9},
                          Case{Command::ReadCurrentBlock, device.CurrentMode(), 17, 33}}) {
        device.ClearRequests();
        host.calls.clear();
        ASSERT_TRUE(transfer.ReadWholeModeToBuffer(c.mode, c.command));
        const auto requests = RequestsSeen();
        ASSERT_EQ(requests.size(), 16u);
        for (const Request &r : requests) EXPECT_EQ(r.command, int(c.command));
        EXPECT_EQ(model.ModeBuffer()[0][c.addr].Value, c.value);
        EXPECT_EQ(model.ModeBuffer()[1][17].Value, model.ModeBuffer()[0][17].Value); // mirrored
        EXPECT_EQ(host.calls,
                  (QStringList{"disable", "progress on", "close record", "enable", "progress off"}));
    }
    EXPECT_TRUE(model.ParamStore() == store);
    EXPECT_TRUE(messages.Messages().isEmpty());
}

TEST_F(ModeTransferTest, WriteThenReadRoundTrip) {
    // A mode unlike the defaults in every block.
    model_setup::EditTable(model, ParamTableId::Buffer, [&](ParamTable &buffer) {
        for (int slot = 0; slot < 2; ++slot)
            for (int kind = 0; kind < kMenuKinds; ++kind)
                for (int a = model.MenuStart[kind]; a <= model.MenuEnd[kind]; ++a) {
                    ParamItem &item = buffer[slot][a];
                    // A band travels without its Value, any other item as Value only.
                    if (buffer[0][a].ItemKind != 1 || kind >= 8) {
                        item.Value = (a * 7 + slot) % 500;
                    } else {
                        item.Freq = (a + slot) % 363;
                        item.Gain = 10 + a % 360;
                        item.Q = a % 101;
                        item.SQ = a % 27;
                        item.QType = uint8_t(a % 3);
                        item.EQdisabled = a % 2 ? -1 : 0;
                    }
                }
        ParamModel::MirrorShared(buffer);
    });
    const ParamTable &buffer = model.ModeBuffer();
    const ParamTable written = buffer;
    ASSERT_TRUE(transfer.WriteModeFromBuffer(7));
    EXPECT_EQ(RequestsSeen().size(), 16u);
    EXPECT_EQ(host.calls,
              (QStringList{"disable", "progress on", "progress off", "enable", "undo clear"}));

    model.CopyStoreToBuffer(); // back to the defaults
    ASSERT_TRUE(transfer.ReadModeToBuffer(7));
    for (int a = 0; a < kGlobalAddr; ++a)
        for (int slot = 0; slot < 2; ++slot) ASSERT_EQ(buffer[slot][a], written[slot][a]) << a;

    ASSERT_TRUE(transfer.LoadModeFromDevice(7, false, Command::ReadStoredBlock));
    for (int a = kGlobalAddr; a < kAddrCount; ++a) {
        // RightsMode and AutoKeyLock belong to the speaker, not to a mode.
        if (a == SpeakerDevice::kRightsModeAddr || a == SpeakerDevice::kAutoKeyLockAddr) continue;
        ASSERT_EQ(model.ParamStore()[0][a].Value, written[0][a].Value) << a;
    }
    EXPECT_TRUE(messages.Messages().isEmpty());
}

// The in-process speaker with a hand on its replies.
class TamperedSpeakerTest : public ModeTransferTest {
protected:
    void SetUp() override {
        ModeTransferTest::SetUp();
        link.AttachTransport(tamper);
        link.SetActiveTransport(&tamper);
    }
    ScriptedTransport tamper{clock};
    SpeakerStream stream{device};
};

TEST_F(TamperedSpeakerTest, AWrongSizeBlockStopsTheReadAndKeepsEarlierKinds) {
    // The speaker answers kind 3 one byte too long.
    tamper.responder = [&](const QByteArray &sent, int) {
        device.Options().longBlocks = sent.size() > 3 && uint8_t(sent[3]) == 3;
        return stream.Feed(sent);
    };
    const ParamTable &store = model.ParamStore();
    device.Current().singing[2][device.Layout().PlaceOf(528)->offset + 1] = 99;
    model_setup::PokeStore(model, 0, 790, ParamField::Value, 4444);  // kind 3, plain
    model_setup::PokeStore(model, 0, 1040, ParamField::Value, 5555); // kind 4

    EXPECT_FALSE(transfer.LoadModeFromDevice(0, false, Command::ReadCurrentBlock));
    EXPECT_EQ(messages.Texts(), QStringList{ModeTransfer::SizeMismatchText()});
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(store[0][528].Value, 99);   // kind 2 loaded
    EXPECT_EQ(store[0][790].Value, 4444); // kind 3 untouched
    EXPECT_EQ(store[0][1040].Value, 5555);
    EXPECT_TRUE(host.calls.endsWith("undo clear"));
    EXPECT_FALSE(host.calls.contains("admin"));
}

TEST_F(TamperedSpeakerTest, TheStartOfALaterFrameInTheSameChunkDoesNotUpsetTheSizeCheck) {
    // Every block reply is followed in its chunk by FE and a length byte:
    // the length of the frame collected last is then that of the stray start,
    // not that of the reply.
    tamper.responder = [&](const QByteArray &sent, int) {
        const QByteArray reply = stream.Feed(sent);
        return reply.isEmpty() ? reply : reply + Bytes({0xFE, 0x20});
    };
    device.Current().singing[2][device.Layout().PlaceOf(528)->offset + 1] = 99;
    EXPECT_TRUE(transfer.LoadModeFromDevice(0, true, Command::ReadCurrentBlock));
    EXPECT_TRUE(messages.Messages().isEmpty());
    EXPECT_EQ(link.LastFrameLength(), 0x20);
    EXPECT_EQ(model.ParamStore()[0][528].Value, 99);
}

TEST_F(TamperedSpeakerTest, ACurrentModeOutOfRangeIsAReadFault) {
    tamper.responder = [&](const QByteArray &sent, int) {
        return uint8_t(sent[1]) == uint8_t(Command::ReadCurrentMode) ? ReplyFrame(Bytes({9, 12}))
                                                                     : stream.Feed(sent);
    };
    EXPECT_FALSE(transfer.LoadModeFromDevice(0, true, Command::ReadCurrentBlock));
    EXPECT_EQ(messages.Texts(), QStringList{ModeTransfer::ReadFaultText(0, 0, 0)});
    EXPECT_EQ(transfer.CurrentMode, 0);
    EXPECT_TRUE(host.calls.endsWith("undo clear"));
}

TEST_F(ModeTransferTest, ALostLinkStopsTheTransferAndTheClosingStepsRun) {
    device.Options().ignoreFirst = 1000;
    EXPECT_FALSE(transfer.WriteModeFromBuffer(0));
    EXPECT_EQ(messages.Texts(), QStringList{ConnectionManager::TimeoutText()});
    EXPECT_FALSE(link.Online());
    EXPECT_EQ(host.calls,
              (QStringList{"disable", "progress on", "progress off", "enable", "undo clear"}));
}

TEST_F(ModeTransferTest, AValueTheFrameCannotCarryIsAWriteFault) {
    model_setup::PokeBuffer(model, 0, model.MenuStart[2] + 17, ParamField::Value, 70000);
    EXPECT_FALSE(transfer.WriteModeFromBuffer(1));
    EXPECT_EQ(messages.Texts(), QStringList{ModeTransfer::WriteFaultText()});
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(RequestsSeen().size(), 2u); // kinds 0 and 1 went out
    EXPECT_TRUE(link.Online());
    EXPECT_TRUE(host.calls.endsWith("undo clear"));
}

TEST_F(ModeTransferTest, AdminCheckOutcomes) {
    // Microphone level (kind 1, shared): its dancing copy is not read but
    // mirrored, on success only.
    const int shared = 256 + 16;
    model_setup::PokeStore(model, 1, shared, ParamField::Value, 1234);
    host.adminResult = AdminCheckResult::ExchangeFailed;
    EXPECT_FALSE(transfer.LoadModeFromDevice(0, true, Command::ReadCurrentBlock));
    EXPECT_TRUE(host.calls.endsWith("undo clear"));
    EXPECT_EQ(model.ParamStore()[1][shared].Value, 1234);

    host.calls.clear();
    host.adminResult = AdminCheckResult::Refused;
    EXPECT_FALSE(transfer.LoadModeFromDevice(0, true, Command::ReadCurrentBlock));
    EXPECT_EQ(host.calls.last(), "admin"); // closing: nothing after the check

    host.adminResult = AdminCheckResult::Passed;
    EXPECT_TRUE(transfer.LoadModeFromDevice(0, true, Command::ReadCurrentBlock));
    EXPECT_EQ(model.ParamStore()[1][shared].Value, model.ParamStore()[0][shared].Value);
}

} // namespace
