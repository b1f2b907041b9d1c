#include "CliRegistry.h"
#include "CliRun.h"
#include "DeviceCommands.h"
#include "DeviceSession.h"
#include "FileCommands.h"
#include "InProcessSpeaker.h"
#include "ModelSetup.h"
#include "SpeakerDevice.h"
#include "SpeakerServer.h"
#include "clock/ManualClock.h"
#include "library/ModeFile.h"
#include "link/ConnectionManager.h"
#include "model/ParamModel.h"
#include "model/RecordRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Outcome = CliOutcome;

// tavimora-cli's device commands against the simulator on 127.0.0.1.
class CliDeviceCommandsTest : public ::testing::Test {
protected:
    CliDeviceCommandsTest() {
        RegisterDeviceCommands(registry);
        RegisterFileCommands(registry);
        EXPECT_TRUE(server.Listen(QHostAddress::LocalHost, 0));
        address = QStringLiteral("127.0.0.1:%1").arg(server.Port());
    }

    Outcome Run(const QStringList &args) { return RunCli(registry, args); }
    static std::unique_ptr<ParamTable> Defaults() {
        ParamModel model;
        model.BuildDefaults();
        return std::make_unique<ParamTable>(model.ParamStore());
    }
    // The items of one slot in a dump.
    QJsonArray DumpedSlot(const QString &path, int slot) {
        const Outcome r = Run({"dump", path});
        EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
        QJsonArray items;
        for (const QJsonValue v : QJsonDocument::fromJson(r.out.toUtf8()).array())
            if (v.toObject()["slot"].toInt() == slot) items.append(v);
        return items;
    }
    Outcome Device(const QStringList &command) {
        return Run(QStringList{"--tcp", address} + command);
    }
    // Writes the table to the mode through a file, reads the mode back into
    // another file and compares both bass-mode slots below the global kinds
    // (a mode holds no global kinds).
    void ExpectWrittenAndReadBack(int mode, const ParamTable &t) {
        const QString m = QString::number(mode);
        ASSERT_TRUE(WriteModeFile(Path("in.sp"), t).ok());
        Outcome r = Device({"write-mode", m, Path("in.sp")});
        ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
        r = Device({"read-mode", m, "-o", Path("back.sp")});
        ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
        auto back = std::make_unique<ParamTable>();
        ASSERT_TRUE(ReadModeFile(Path("back.sp"), *back).ok());
        for (int a = 0; a < kGlobalAddr; ++a)
            for (int s = 0; s < 2; ++s) ASSERT_EQ((*back)[s][a], t[s][a]) << s << " " << a;
    }
    QString Path(const QString &name) const { return dir.filePath(name); }

    SpeakerDevice device;
    SpeakerServer server{device};
    QString address;
    CliRegistry registry;
    QTemporaryDir dir;
};

TEST_F(CliDeviceCommandsTest, CommandLineErrorsGiveUsageWithoutConnecting) {
    const QStringList cases[] = {
        {"--tcp"},
        {"--tcp", "127.0.0.1:5"},
        {"--tcp", "127.0.0.1:0", "identify"},
        {"--tcp", "127.0.0.1", "identify"},
        {"--tcp", "127.0.0.1:70000", "identify"},
        {"--tcp", "127.0.0.1:5", "bogus"},
        {"--tcp", "127.0.0.1:5", "names", "extra"},
        {"--tcp", "127.0.0.1:5", "read-current"},
        {"--tcp", "127.0.0.1:5", "read-mode", "11", "-o", "f.sp"},
        {"--tcp", "127.0.0.1:5", "read-mode", "-1", "-o", "f.sp"},
        {"--tcp", "127.0.0.1:5", "read-mode", "1", "f.sp"},
        {"--tcp", "127.0.0.1:5", "write-mode", "1"},
        {"--tcp", "127.0.0.1:5", "save-to-mode", "x"},
    };
    for (const QStringList &args : cases) {
        const Outcome r = Run(args);
        EXPECT_EQ(r.code, kExitUsage) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("用法"))) << r.err.toStdString();
    }
    EXPECT_EQ(server.ConnectionCount(), 0);
}

TEST_F(CliDeviceCommandsTest, IdentifyPrintsTheVariantLetter) {
    device.Options().variant = 'A';
    const Outcome r = Device({"identify"});
    EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_EQ(r.out, "A\n");
}

TEST_F(CliDeviceCommandsTest, WriteModeThenReadModeGivesTheSameMode) {
    auto table = std::make_unique<ParamTable>();
    {
        ParamModel model;
        model.BuildDefaults();
        *table = model.ParamStore();
    }
    (*table)[0][17].Value = 33; // music, shared
    (*table)[1][17].Value = 33;
    (*table)[1][1024].Value = 44; // main output, dancing copy
    (*table)[0][3].EQdisabled = -1;
    ExpectWrittenAndReadBack(6, *table);
}

// Values at every limit of the record rules go to the speaker and come back
// as they were.
TEST_F(CliDeviceCommandsTest, ValuesAtTheLimitsOfTheRulesTravelBothWays) {
    auto table = Defaults();
    ParamTable &t = *table;
    using model_setup::SetBand;
    SetBand(t[0][0], 2, 362, RecordRules::kMaxBandGain, 100, 100, true); // music, per bass mode
    SetBand(t[1][0], 1, 0, RecordRules::kMinBandGain, 0, 0, false);
    SetBand(t[0][257], 2, 0, RecordRules::kMaxBandGain, 0, 100, false); // shared: both slots
    t[1][257] = t[0][257];
    SetBand(t[1][1805], 0, 362, RecordRules::kMinBandGain, 100, 0, true); // subwoofer, dancing
    t[0][17].Value = RecordRules::kMaxValue;                              // shared plain value
    t[1][17].Value = RecordRules::kMaxValue;
    t[1][1024].Value = 0;
    ExpectWrittenAndReadBack(3, t);
}

// The review's reproduction: QType 3 at byte 89 (Addr 1, slot 0) used to be
// written, and every later read of the mode failed.
TEST_F(CliDeviceCommandsTest, AFileBreakingTheRulesIsRefusedBeforeAnythingIsWritten) {
    ASSERT_TRUE(WriteModeFile(Path("d.sp"), *Defaults()).ok());
    QFile f(Path("d.sp"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(89));
    ASSERT_EQ(f.write("\x03", 1), 1);
    f.close();
    device.ClearRequests();
    const Outcome r = Device({"write-mode", "3", Path("d.sp")});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_TRUE(r.err.contains(QStringLiteral("地址 1 第 0 份"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("字段 QType 的值 3 "))) << r.err.toStdString();
    for (const QByteArray &frame : device.Requests()) EXPECT_NE(uint8_t(frame[1]), 2);
    EXPECT_EQ(Device({"read-mode", "3", "-o", Path("m3.sp")}).code, kExitOk);
}

// A peer that acknowledges every block with some well-formed frame but keeps
// nothing: only reading back shows it.
TEST_F(CliDeviceCommandsTest, WriteModeReadsBackAndReportsTheFirstDifference) {
    auto table = Defaults();
    (*table)[0][17].Value = 33;
    (*table)[1][17].Value = 33;
    (*table)[0][300].Gain = 300;
    (*table)[1][300].Gain = 300;
    ASSERT_TRUE(WriteModeFile(Path("in.sp"), *table).ok());
    device.Options().junkBlockAcks = true;

    Outcome r = Device({"write-mode", "5", Path("in.sp")});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_TRUE(r.err.contains(QStringLiteral("模式 5"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("地址 17 第 0 份"))) << r.err.toStdString();

    r = Device({"write-mode", "5", Path("in.sp"), "--no-verify"});
    EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_EQ(Device({"write-mode", "5", Path("in.sp"), "--verify"}).code, kExitUsage);

    device.Options().junkBlockAcks = false;
    r = Device({"write-mode", "5", Path("in.sp")});
    EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
}

TEST_F(CliDeviceCommandsTest, ReadCurrentSavesTheDefaultCopyAsDefaultsDoes) {
    ASSERT_EQ(Device({"read-current", "-o", Path("now.sp")}).code, kExitOk);
    ASSERT_EQ(Run({"defaults", "-o", Path("defaults.sp")}).code, kExitOk);
    const QJsonArray now = DumpedSlot(Path("now.sp"), 2);
    EXPECT_FALSE(now.isEmpty());
    EXPECT_EQ(now, DumpedSlot(Path("defaults.sp"), 2));
}

// The speaker closes the connection while a mode is being written.
TEST_F(CliDeviceCommandsTest, ASpeakerThatClosesMidOperationIsReportedAsSuch) {
    ASSERT_TRUE(WriteModeFile(Path("in.sp"), *Defaults()).ok());
    int blocks = 0;
    QObject::connect(&server, &SpeakerServer::BytesReceived, &server, [&](const QByteArray &b) {
        if (b.contains(QByteArray("\xFE\x02", 2)) && ++blocks == 3) server.DisconnectAll();
    });
    const Outcome r = Device({"write-mode", "1", Path("in.sp")});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_TRUE(r.err.contains(ConnectionManager::PeerClosedText())) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(ConnectionManager::TimeoutText())) << r.err.toStdString();
}

TEST_F(CliDeviceCommandsTest, ReadCurrentWritesTheCurrentSettings) {
    const auto place = device.Layout().PlaceOf(2560);
    device.Current().singing[10][place->offset + 1] = 7;
    const Outcome r = Device({"read-current", "-o", Path("now.sp")});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    auto table = std::make_unique<ParamTable>();
    ASSERT_TRUE(ReadModeFile(Path("now.sp"), *table).ok());
    EXPECT_EQ((*table)[0][2560].Value, 7);
}

TEST_F(CliDeviceCommandsTest, SaveToModeAndNames) {
    ASSERT_TRUE(device.SetName(4, QStringLiteral("舞曲")));
    EXPECT_EQ(Device({"save-to-mode", "4"}).code, kExitOk);
    EXPECT_EQ(device.CurrentMode(), 4);
    const Outcome r = Device({"names"});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("模式1"));
    EXPECT_EQ(lines[4], QStringLiteral("舞曲"));
    EXPECT_EQ(lines[10], QStringLiteral("模式11"));
}

TEST_F(CliDeviceCommandsTest, ABadFileIsRefusedBeforeAnythingIsWritten) {
    QFile bad(Path("bad.sp"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("too short");
    bad.close();
    device.ClearRequests();
    const Outcome r = Device({"write-mode", "2", Path("bad.sp")});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_FALSE(r.err.isEmpty());
    for (const QByteArray &f : device.Requests()) EXPECT_NE(uint8_t(f[1]), 2);
}

TEST_F(CliDeviceCommandsTest, AnUnwritableTargetIsReported) {
    const Outcome r = Device({"read-mode", "1", "-o", Path("missing/dir/x.sp")});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_FALSE(r.err.isEmpty());
}

TEST_F(CliDeviceCommandsTest, NobodyListeningIsReported) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    const Outcome r = Run({"--tcp", QStringLiteral("127.0.0.1:%1").arg(port), "identify"});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_TRUE(r.err.contains(QStringLiteral("无法连接"))) << r.err.toStdString();
}

// A speaker that stops answering: the time-out runs on virtual time.
TEST(CliDeviceSessionTest, ATimeOutIsReportedAndFails) {
    ManualClock clock;
    SpeakerDevice device;
    InProcessSpeaker speaker(device, clock);
    QString out, err;
    QTextStream o(&out), e(&err);
    CliStreams io{o, e};
    DeviceSession session(clock, speaker, e);
    ASSERT_TRUE(session.Identify(3000));
    device.Options().ignoreFirst = 1000;
    EXPECT_EQ(RunDeviceCommand({"save-to-mode", "3"}, session, io), kExitFailure);
    e.flush();
    EXPECT_TRUE(err.contains(ConnectionManager::TimeoutText())) << err.toStdString();
    EXPECT_EQ(device.CurrentMode(), 0);
}

TEST(CliDeviceSessionTest, ASilentSpeakerIsNotIdentified) {
    ManualClock clock;
    SpeakerDevice device;
    device.Options().ignoreFirst = 1000;
    InProcessSpeaker speaker(device, clock);
    QTextStream e(stderr);
    DeviceSession session(clock, speaker, e);
    EXPECT_FALSE(session.Identify(3000));
    EXPECT_GE(clock.NowMs(), 3000);
}

} // namespace
