/*
 * Tests the tool's device commands against the speaker simulator over TCP on 127.0.0.1. These are
 * identify, read-mode, write-mode, read-current, names, save-to-mode and backup, plus how command
 * lines are checked and how rights and mode 11 are handled. The fixture registers the device and
 * file commands and starts a SpeakerServer on a free port, so results can be compared with the
 * file commands dump and defaults. Checks use files in a temporary directory, the simulator's
 * stored and current modes, and its recorded request frames. Tests of time-outs and progress run
 * the session directly over an in-process speaker with a ManualClock, so no real time passes.
 */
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
#include "library/AdminCheck.h"
#include "library/ModeFile.h"
#include "link/ConnectionManager.h"
#include "link/ModeTransfer.h"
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
    // Copies a freshly built default ParamStore into a ParamTable on the heap.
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
        // Uses in.sp and back.sp in the temporary directory and overwrites them on each call. An
        // ASSERT failure returns only from this helper, and the test records it as a failure.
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
    const struct {
        QStringList args;
        const char *says;
    } cases[] = {
        {{"identify"}, "identify 需要 --tcp 主机:端口"},
        {{"--tcp", "127.0.0.1:5"}, "没有命令"},
        {{"--tcp", "127.0.0.1:0", "identify"}, "--tcp 须为 主机:端口"},
        {{"--tcp", "127.0.0.1", "identify"}, "--tcp 须为 主机:端口"},
        {{"identify", "--tcp=127.0.0.1:70000"}, "--tcp 须为 主机:端口"},
        {{"--tcp", "127.0.0.1:5", "bogus"}, "未知命令"},
        {{"--tcp", "127.0.0.1:5", "names", "extra"}, "多余的参数"},
        {{"--tcp", "127.0.0.1:5", "read-current"}, "缺少输出文件"},
        {{"--tcp", "127.0.0.1:5", "read-mode", "12", "-o", "f.sp"}, "模式号须为 1 … 11"},
        {{"--tcp", "127.0.0.1:5", "read-mode", "0", "-o", "f.sp"}, "模式号须为 1 … 11"},
        {{"--tcp", "127.0.0.1:5", "read-mode", "1", "f.sp"}, "多余的参数"},
        {{"--tcp", "127.0.0.1:5", "write-mode", "1"}, "缺少参数"},
        {{"save-to-mode", "x", "--tcp", "127.0.0.1:5"}, "模式号须为 1 … 11"},
        {{"backup"}, "缺少参数: 备份文件夹 DIR"},
        {{"backup", "d"}, "backup 需要 --tcp 主机:端口 或 --hosts 文件"},
        {{"restore", "d", "--modes=0", "--tcp", "127.0.0.1:5"}, "--modes 须为 1 … 11"},
        {{"backup", "d", "--modes", "1", "--tcp", "127.0.0.1:5"}, "未知选项: --modes"},
        {{"save-to-mode", "3", "--hosts", "h.txt"}, "save-to-mode 不能用于 --hosts"},
    };
    // Every case must be a usage error that starts with "错误: " and includes the usage text.
    for (const auto &c : cases) {
        const Outcome r = Run(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(r.code, kExitUsage);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("错误: "))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("用法"))) << r.err.toStdString();
    }
    // No case may open a connection, so port 5 and the other addresses are never actually tried.
    EXPECT_EQ(server.ConnectionCount(), 0);
}

TEST_F(CliDeviceCommandsTest, IdentifyPrintsTheVariantLetter) {
    device.Options().variant = 'A';
    const Outcome r = Device({"identify"});
    EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
    // identify prints only the variant letter and a newline.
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
    // Address 17 is shared and set the same in both slots, 1024 differs in the dancing slot, and
    // EQdisabled is set on address 3.
    ExpectWrittenAndReadBack(6, *table);
}

// Values at every limit of the record rules go to the speaker and come back
// as they were.
TEST_F(CliDeviceCommandsTest, ValuesAtTheLimitsOfTheRulesTravelBothWays) {
    auto table = Defaults();
    ParamTable &t = *table;
    using model_setup::SetBand;
    // Band gains at both rule limits, in each bass-mode slot, so every limit is written and read
    // back.
    SetBand(t[0][0], 2, 362, RecordRules::kMaxBandGain, 100, 100, true); // music, per bass mode
    SetBand(t[1][0], 1, 0, RecordRules::kMinBandGain, 0, 0, false);
    SetBand(t[0][257], 2, 0, RecordRules::kMaxBandGain, 0, 100, false); // shared: both slots
    // Address 257 is shared, so both slots must hold the same band.
    t[1][257] = t[0][257];
    SetBand(t[1][1805], 0, 362, RecordRules::kMinBandGain, 100, 0, true); // subwoofer, dancing
    t[0][17].Value = RecordRules::kMaxValue;                              // shared plain value
    t[1][17].Value = RecordRules::kMaxValue;
    // The dancing copy of 1024 is set to zero while shared address 17 is at its maximum in both
    // slots.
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
    // One byte at offset 89 gets the value 3. This breaks the record rules without changing the
    // file's size.
    ASSERT_EQ(f.write("\x03", 1), 1);
    f.close();
    device.ClearRequests();
    const Outcome r = Device({"write-mode", "3", Path("d.sp")});
    EXPECT_EQ(r.code, kExitFailure);
    // The refusal names the address, the copy and the field with its value.
    EXPECT_TRUE(r.err.contains(QStringLiteral("地址 1 第 0 份"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("字段 QType 的值 3 "))) << r.err.toStdString();
    // No request whose second byte is 2 may reach the speaker.
    for (const QByteArray &frame : device.Requests()) EXPECT_NE(uint8_t(frame[1]), 2);
    // Mode 3 must still read back normally, because nothing was written to it.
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
    // The simulator acknowledges every block but keeps nothing.
    device.Options().junkBlockAcks = true;

    Outcome r = Device({"write-mode", "5", Path("in.sp")});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_TRUE(r.err.contains(QStringLiteral("模式 5"))) << r.err.toStdString();
    // The first difference found is address 17 in copy 0, which comes before address 300.
    EXPECT_TRUE(r.err.contains(QStringLiteral("地址 17 第 0 份"))) << r.err.toStdString();

    // --no-verify skips the read-back and so succeeds against the same speaker. "--verify" is not
    // an option, so it is a usage error.
    r = Device({"write-mode", "5", Path("in.sp"), "--no-verify"});
    EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_EQ(Device({"write-mode", "5", Path("in.sp"), "--verify"}).code, kExitUsage);

    // With real storage back, the same write passes its read-back.
    device.Options().junkBlockAcks = false;
    r = Device({"write-mode", "5", Path("in.sp")});
    EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
}

TEST_F(CliDeviceCommandsTest, ReadCurrentSavesTheDefaultCopyAsDefaultsDoes) {
    ASSERT_EQ(Device({"read-current", "-o", Path("now.sp")}).code, kExitOk);
    ASSERT_EQ(Run({"defaults", "-o", Path("defaults.sp")}).code, kExitOk);
    const QJsonArray now = DumpedSlot(Path("now.sp"), 2);
    EXPECT_FALSE(now.isEmpty());
    // The current settings read from a new simulator must equal the defaults command's output in
    // slot 2. The list must not be empty, so that the comparison means something.
    EXPECT_EQ(now, DumpedSlot(Path("defaults.sp"), 2));
}

// The speaker closes the connection while a mode is being written.
TEST_F(CliDeviceCommandsTest, ASpeakerThatClosesMidOperationIsReportedAsSuch) {
    ASSERT_TRUE(WriteModeFile(Path("in.sp"), *Defaults()).ok());
    int blocks = 0;
    // Counts received chunks that contain FE 02 and closes every connection on the third one. It
    // counts chunks rather than frames.
    QObject::connect(&server, &SpeakerServer::BytesReceived, &server, [&](const QByteArray &b) {
        if (b.contains(QByteArray("\xFE\x02", 2)) && ++blocks == 3) server.DisconnectAll();
    });
    const Outcome r = Device({"write-mode", "1", Path("in.sp")});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_TRUE(r.err.contains(ConnectionManager::PeerClosedText())) << r.err.toStdString();
    // A closed connection must be reported as such, not as a time-out.
    EXPECT_FALSE(r.err.contains(ConnectionManager::TimeoutText())) << r.err.toStdString();
}

// The simulator's own fault: the connection ends when a chosen request
// arrives, unanswered.
TEST_F(CliDeviceCommandsTest, TheSimulatorClosesAtTheRequestItWasToldTo) {
    ASSERT_TRUE(WriteModeFile(Path("in.sp"), *Defaults()).ok());
    device.ClearRequests();
    // The simulator drops the connection when request 6 arrives and leaves it unanswered.
    device.Options().closeAtRequest = 6;
    const Outcome r = Device({"write-mode", "1", Path("in.sp")});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_TRUE(r.err.contains(ConnectionManager::PeerClosedText())) << r.err.toStdString();
    // Exactly 6 requests are recorded, so the tool sent nothing more after the close.
    EXPECT_EQ(device.Requests().size(), 6);
}

// Mode numbers as the speaker shows them (1 ... 11), and one result line.
TEST_F(CliDeviceCommandsTest, ModesAreNumberedAsTheSpeakerShowsThem) {
    auto table = Defaults();
    (*table)[0][17].Value = 33;
    (*table)[1][17].Value = 33;
    ASSERT_TRUE(WriteModeFile(Path("in.sp"), *table).ok());
    const Outcome r = Device({"write-mode", "6", Path("in.sp")});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    // Success is one line on stdout naming the file and the 1-based mode, with nothing on stderr.
    EXPECT_EQ(r.out, QStringLiteral("已把 %1 写入模式 6\n").arg(Path("in.sp")));
    // Mode 6 as the speaker shows it is its mode 5 counted from 0.
    const auto place = device.Layout().PlaceOf(17);
    EXPECT_EQ(device.Stored(5).singing[0][place->offset + 1], 33);
}

TEST_F(CliDeviceCommandsTest, ReadCurrentWritesTheCurrentSettings) {
    const auto place = device.Layout().PlaceOf(2560);
    // Byte offset+1 of address 2560 in row 10 of the current singing copy. It must show up as the
    // Value of slot 0 at 2560 in the file.
    device.Current().singing[10][place->offset + 1] = 7;
    const Outcome r = Device({"read-current", "-o", Path("now.sp")});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    auto table = std::make_unique<ParamTable>();
    ASSERT_TRUE(ReadModeFile(Path("now.sp"), *table).ok());
    EXPECT_EQ((*table)[0][2560].Value, 7);
}

TEST_F(CliDeviceCommandsTest, NamesAreNumberedAsTheSpeakerShowsThem) {
    ASSERT_TRUE(device.SetName(4, QStringLiteral("舞曲")));
    const Outcome r = Device({"names"});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // One line per mode, "number TAB name". Unnamed modes show their default name.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("1\t模式1"));
    EXPECT_EQ(lines[4], QStringLiteral("5\t舞曲"));
    EXPECT_EQ(lines[10], QStringLiteral("11\t模式11"));
}

// The console's rules against a speaker of each rights mode and at mode 11.
TEST(CliDeviceRightsTest, GuestAdministratorAndModeElevenRules) {
    const struct {
        const char *name;
        int rightsMode, initialMode;
        QStringList command;
        int code;
        const char *says; // on stderr; null: nothing
        int modeAfter;    // the speaker's current mode after the command
        // By default the test speaker's password is not the built-in candidate. Setting this flag
        // makes it equal, so no password has to be given.
        bool candidate = false; // the speaker's password is the built-in candidate
    } cases[] = {
        {"guest saves nothing", 0, 0, {"save-to-mode", "4"}, kExitFailure, "来宾用户没有保存权限!", 0},
        {"administrator without password", 1, 0, {"save-to-mode", "4"}, kExitFailure,
         "需要管理员密码", 0},
        {"administrator, wrong password", 1, 0, {"save-to-mode", "4", "--admin-password", "654321"},
         kExitFailure, "管理员密码不正确", 0},
        {"administrator, right password", 1, 0,
         {"save-to-mode", "4", "--admin-password=123456"}, kExitOk, nullptr, 3},
        {"read of an administrator speaker", 1, 0, {"read-current", "-o", "now.sp"}, kExitFailure,
         "需要管理员密码", 0},
        {"read with the password", 1, 0, {"read-current", "-o", "now.sp", "--admin-password", "123456"},
         kExitOk, nullptr, 0},
        {"the console's built-in candidate is tried first", 1, 0, {"read-current", "-o", "now.sp"},
         kExitOk, nullptr, 0, true},
        {"mode 11 refuses the program manager's commands", 1, 10,
         {"save-to-mode", "4", "--admin-password", "123456"}, kExitFailure, "当前模式号为11", 10},
        {"mode 11 refuses reading a mode", 0, 10, {"read-mode", "2", "-o", "m.sp"}, kExitFailure,
         "当前模式号为11", 10},
        {"mode 11 refuses a backup", 0, 10, {"backup", "备份"}, kExitFailure, "当前模式号为11", 10},
        {"backup of an administrator speaker", 1, 0, {"backup", "备份"}, kExitFailure,
         "需要管理员密码", 0},
        {"backup with the password", 1, 0, {"--admin-password", "123456", "backup", "备份"},
         kExitOk, nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        SpeakerOptions options;
        // From the case names, rights mode 0 is a guest speaker and 1 is an administrator speaker.
        // Initial mode 10 is mode 11 as the speaker shows it.
        options.rightsMode = c.rightsMode;
        options.initialMode = c.initialMode;
        if (c.candidate) options.adminPassword = AdminCheck::Candidate();
        SpeakerDevice device(options);
        SpeakerServer server(device);
        ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0));
        CliRegistry registry;
        RegisterDeviceCommands(registry);
        QStringList args = c.command;
        // File and folder arguments are moved into the temporary directory. "备份" is the backup
        // folder.
        for (QString &a : args)
            if (a.endsWith(QLatin1String(".sp")) || a == QStringLiteral("备份")) a = dir.filePath(a);
        // --tcp is added last, which also shows that options may come after the command.
        args << QStringLiteral("--tcp") << QStringLiteral("127.0.0.1:%1").arg(server.Port());
        const Outcome r = RunCli(registry, args);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        if (c.says)
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        else
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_EQ(device.CurrentMode(), c.modeAfter);
        bool saved = false;
        // A request whose second byte is 3 must appear only when save-to-mode succeeded.
        for (const QByteArray &f : device.Requests()) saved = saved || uint8_t(f[1]) == 3;
        EXPECT_EQ(saved, c.command[0] == QLatin1String("save-to-mode") && c.code == kExitOk);
        // A refused backup leaves no folder.
        EXPECT_EQ(QFile::exists(dir.filePath(QStringLiteral("备份/manifest.json"))),
                  c.command.contains(QStringLiteral("backup")) && c.code == kExitOk);
    }
}

TEST_F(CliDeviceCommandsTest, ABadFileIsRefusedBeforeAnythingIsWritten) {
    QFile bad(Path("bad.sp"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Nine bytes are far too short for a mode file, so it must be refused before any write
    // request.
    bad.write("too short");
    bad.close();
    device.ClearRequests();
    const Outcome r = Device({"write-mode", "2", Path("bad.sp")});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_FALSE(r.err.isEmpty());
    for (const QByteArray &f : device.Requests()) EXPECT_NE(uint8_t(f[1]), 2);
}

TEST_F(CliDeviceCommandsTest, AnUnwritableTargetIsReported) {
    // The target's parent directories do not exist, so writing the file fails after the read.
    const Outcome r = Device({"read-mode", "1", "-o", Path("missing/dir/x.sp")});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_FALSE(r.err.isEmpty());
}

TEST_F(CliDeviceCommandsTest, NobodyListeningIsReported) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    // Once closed, the port has no listener, so connecting is refused.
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
    // The speaker ignores the next 1000 requests, so read-mode waits until the session's time-out.
    device.Options().ignoreFirst = 1000;
    EXPECT_EQ(RunDeviceCommand({"read-mode", "3", "-o", "unused.sp"}, session, io), kExitFailure);
    e.flush();
    EXPECT_TRUE(err.contains(ConnectionManager::TimeoutText())) << err.toStdString();
    // The current mode must still be mode 1 (index 0).
    EXPECT_EQ(device.CurrentMode(), 0);
}

// On a terminal a transfer counts its blocks on stderr; the result is one line.
TEST(CliDeviceSessionTest, ProgressOnATerminalAndOneResultLine) {
    ManualClock clock;
    SpeakerDevice device;
    InProcessSpeaker speaker(device, clock);
    QTemporaryDir dir;
    QString out, err;
    QTextStream o(&out), e(&err);
    CliStreams io{o, e};
    // Progress lines are written only when stderr is a terminal.
    io.errIsTerminal = true;
    DeviceSession session(clock, speaker, e);
    ASSERT_TRUE(session.Identify(3000));
    const QString path = dir.filePath(QStringLiteral("m.sp"));
    ASSERT_EQ(RunDeviceCommand({"read-mode", "2", "-o", path}, session, io), kExitOk);
    o.flush();
    e.flush();
    // The number of blocks comes from the read order, so the count stays right if the block order
    // changes.
    const int blocks = int(ModeTransfer::BlockOrder(false).size());
    // Each progress step starts with a carriage return so it overwrites the last one. The final
    // count ends with a newline.
    EXPECT_TRUE(err.contains(QStringLiteral("\r1/%1 块").arg(blocks))) << err.toStdString();
    EXPECT_TRUE(err.endsWith(QStringLiteral("\r%1/%1 块\n").arg(blocks))) << err.toStdString();
    EXPECT_EQ(out, QStringLiteral("已读取模式 2 到 %1\n").arg(path));
}

TEST(CliDeviceSessionTest, ASilentSpeakerIsNotIdentified) {
    ManualClock clock;
    SpeakerDevice device;
    // The speaker ignores every request from the start, so Identify never gets an answer.
    device.Options().ignoreFirst = 1000;
    InProcessSpeaker speaker(device, clock);
    QTextStream e(stderr);
    DeviceSession session(clock, speaker, e);
    EXPECT_FALSE(session.Identify(3000));
    // Identify gives up only after the manual clock reaches its 3000 ms limit.
    EXPECT_GE(clock.NowMs(), 3000);
}

} // namespace
