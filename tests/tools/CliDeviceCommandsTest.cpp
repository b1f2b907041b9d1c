#include "CliRegistry.h"
#include "CliRun.h"
#include "DeviceCommands.h"
#include "DeviceSession.h"
#include "InProcessSpeaker.h"
#include "SpeakerDevice.h"
#include "SpeakerServer.h"
#include "clock/ManualClock.h"
#include "library/ModeFile.h"
#include "link/ConnectionManager.h"
#include "model/ParamModel.h"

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
        EXPECT_TRUE(server.Listen(QHostAddress::LocalHost, 0));
        address = QStringLiteral("127.0.0.1:%1").arg(server.Port());
    }

    Outcome Run(const QStringList &args) { return RunCli(registry, args); }
    Outcome Device(const QStringList &command) {
        return Run(QStringList{"--tcp", address} + command);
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
    ASSERT_TRUE(WriteModeFile(Path("in.sp"), *table).ok());

    Outcome r = Device({"write-mode", "6", Path("in.sp")});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    r = Device({"read-mode", "6", "-o", Path("out.sp")});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    auto back = std::make_unique<ParamTable>();
    ASSERT_TRUE(ReadModeFile(Path("out.sp"), *back).ok());
    for (int a = 0; a < kGlobalAddr; ++a)
        for (int s = 0; s < 2; ++s) ASSERT_EQ((*back)[s][a], (*table)[s][a]) << s << " " << a;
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
