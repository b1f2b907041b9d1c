#include "CliRegistry.h"
#include "CliRun.h"
#include "DeviceCommands.h"
#include "DeviceSession.h"
#include "InProcessSpeaker.h"
#include "SpeakerDevice.h"
#include "SpeakerServer.h"
#include "clock/ManualClock.h"
#include "library/BackupManifest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>

namespace {

// The number of stored modes the tests loop over. It matches the "% 11" in WrittenModes and the 1
// … 11 range that ParseModeList accepts.
constexpr int kModes = 11;

// "--tcp HOST:PORT backup DIR" and "restore DIR" against the simulator on
// 127.0.0.1.
class CliBackupTest : public ::testing::Test {
protected:
    // Port 0 lets the system choose a free port, and Port() is read only after Listen. EXPECT is
    // used because a fatal assertion cannot be used in a constructor; if Listen fails, the address
    // still gets built and later commands fail on their own.
    CliBackupTest() {
        RegisterDeviceCommands(registry);
        EXPECT_TRUE(server.Listen(QHostAddress::LocalHost, 0));
        address = QStringLiteral("127.0.0.1:%1").arg(server.Port());
    }

    // Puts "--tcp ADDRESS" in front, so each test passes only the command words and their options.
    CliOutcome Device(const QStringList &command) {
        return RunCli(registry, QStringList{"--tcp", address} + command);
    }
    QString Path(const QString &name) const { return dir.filePath(name); }

    // Each stored mode made unlike the others: a shared value, a value of
    // the dancing copy and a global.
    void MakeModesDistinct() {
        // For every mode m, sets byte offset+1 at the places of addresses 17, 1024 and 2560 to
        // 10+m, 20+m and m. For example, mode 3 gets 13, 23 and 3, so any two modes differ in all
        // three values.
        const SpeakerLayout &layout = device.Layout();
        for (int m = 0; m < kModes; ++m) {
            // A shared value is the same in both copies, as WriteParam keeps it.
            device.Stored(m).singing[0][layout.PlaceOf(17)->offset + 1] = uint8_t(10 + m);
            // Address 17 is written into the dancing copy as well, so the mode is already in the
            // form a write would produce and a restore can compare whole modes.
            device.Stored(m).dancing[0][layout.PlaceOf(17)->offset + 1] = uint8_t(10 + m);
            device.Stored(m).dancing[4][layout.PlaceOf(1024)->offset + 1] = uint8_t(20 + m);
            device.Stored(m).singing[10][layout.PlaceOf(2560)->offset + 1] = uint8_t(m);
        }
    }

    // A missing manifest.json gives nullopt with no test failure, so callers must ASSERT on the
    // result. A manifest that fails to parse records a non-fatal failure with FromJson's reason
    // and also returns the empty optional.
    std::optional<BackupManifest> Manifest(const QString &folder) {
        QFile f(QDir(folder).filePath("manifest.json"));
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        QString why;
        auto m = BackupManifest::FromJson(f.readAll(), &why);
        EXPECT_TRUE(m) << why.toStdString();
        return m;
    }

    // Stored modes whose WriteStoredBlock requests reached the speaker.
    std::set<int> WrittenModes() const {
        std::set<int> modes;
        // Each recorded frame's second byte is its command. The third byte taken modulo 11 gives
        // the mode index, so 14 would count as mode 3.
        for (const QByteArray &f : device.Requests())
            if (uint8_t(f[1]) == uint8_t(Command::WriteStoredBlock))
                modes.insert(uint8_t(f[2]) % 11);
        return modes;
    }

    // Members are built in declaration order, so device exists before server binds to it in its
    // initializer.
    SpeakerDevice device;
    SpeakerServer server{device};
    QString address;
    CliRegistry registry;
    QTemporaryDir dir;
};

TEST_F(CliBackupTest, BackupThenRestoreReproducesEveryStoredModeAndName) {
    MakeModesDistinct();
    // A name with a slash and an empty name, to test how file names are made from mode names.
    ASSERT_TRUE(device.SetName(2, QStringLiteral("包房/大厅")));
    ASSERT_TRUE(device.SetName(5, QString()));
    device.Options().variant = 'J';
    // A snapshot taken before the backup, compared against the speaker after the restore.
    std::array<SpeakerMode, kModes> before;
    for (int m = 0; m < kModes; ++m) before[m] = device.Stored(m);

    const QString folder = Path("room7");
    CliOutcome r = Device({"backup", folder});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    const auto manifest = Manifest(folder);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->variant, "J");
    EXPECT_EQ(manifest->address, address);
    EXPECT_TRUE(manifest->tool.startsWith("tavimora-cli "));
    ASSERT_EQ(manifest->modes.size(), size_t(kModes));
    // A file name is the 1-based mode number padded to two digits plus the name. The slash becomes
    // an underscore in the file name, but the manifest keeps the name exactly as set.
    EXPECT_EQ(manifest->modes[2].file, QStringLiteral("03 包房_大厅.sp"));
    EXPECT_EQ(manifest->modes[2].name, QStringLiteral("包房/大厅"));
    // An empty name gives just the number, so index 5 becomes "06.sp".
    EXPECT_EQ(manifest->modes[5].file, QStringLiteral("06.sp"));
    // An unnamed mode is recorded under its default name, here 模式1 for index 0.
    EXPECT_EQ(manifest->modes[0].name, QStringLiteral("模式1"));
    // Every file is there with its checksum, and nothing else.
    QStringList expected{"manifest.json", "current.sp"};
    for (const BackupModeEntry &e : manifest->modes) expected << e.file;
    // Hidden files are listed too, so a stray temporary file would make the lists differ.
    QStringList present = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    expected.sort();
    present.sort();
    EXPECT_EQ(present, expected);
    for (const auto &[file, digest] : manifest->sha256) {
        QFile f(QDir(folder).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_EQ(BackupManifest::Digest(f.readAll()), digest) << file.toStdString();
    }
    // The manifest must not carry the administrator password used with the speaker.
    EXPECT_FALSE(QString::fromUtf8(manifest->ToJson()).contains("123456")); // no password

    // A replacement speaker: every mode back to the defaults.
    const SpeakerMode defaults = SpeakerDevice().Stored(0);
    for (int m = 0; m < kModes; ++m) device.Stored(m) = defaults;
    r = Device({"restore", folder});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    const QStringList lines = r.Lines();
    // Output is one line per restored mode plus one total line.
    ASSERT_EQ(lines.size(), kModes + 1);
    // The third line belongs to index 2 and shows its 1-based number, its name and "written and
    // verified".
    EXPECT_EQ(lines[2], QStringLiteral("模式3 包房/大厅: 已写入并核对"));
    EXPECT_EQ(lines.last(), QStringLiteral("已恢复 11 / 11 个模式"));
    for (int m = 0; m < kModes; ++m) EXPECT_TRUE(device.Stored(m) == before[m]) << m;
}

TEST_F(CliBackupTest, RestoreWritesOnlyTheChosenModesAndChecksEachFile) {
    MakeModesDistinct();
    const QString folder = Path("b");
    ASSERT_EQ(Device({"backup", folder}).code, kExitOk);
    const auto manifest = Manifest(folder);
    ASSERT_TRUE(manifest);
    // Mode 4's file damaged after the backup.
    QFile f(QDir(folder).filePath(manifest->modes[3].file));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Overwriting one byte at offset 1000 changes the file's contents, so its SHA-256 no longer
    // matches the manifest.
    f.seek(1000);
    f.write("x");
    f.close();

    device.ClearRequests();
    // "2,4-5" selects the 1-based modes 2, 4 and 5, which are indices 1, 3 and 4. Index 3 holds
    // the damaged file, so only 1 and 4 should be written, and the exit code still reports a
    // failure.
    const CliOutcome r = Device({"restore", "--modes=2,4-5", folder});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_EQ(WrittenModes(), (std::set<int>{1, 4}));
    const QStringList lines = r.Lines();
    // Stdout has one line per chosen mode. The failure line is repeated on stderr, and stderr ends
    // with the 2 / 3 total.
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("已写入并核对")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("模式4"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("校验和不符")));
    EXPECT_TRUE(r.err.contains(lines[1]));
    EXPECT_TRUE(r.err.endsWith(QStringLiteral("已恢复 2 / 3 个模式\n"))) << r.err.toStdString();
}

TEST_F(CliBackupTest, RefusalsLeaveTheSpeakerAndTheFolderAlone) {
    const QString folder = Path("b");
    ASSERT_EQ(Device({"backup", folder}).code, kExitOk);

    // An existing backup is never overwritten.
    CliOutcome r = Device({"backup", folder});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_TRUE(r.err.contains(QStringLiteral("已存在"))) << r.err.toStdString();

    device.ClearRequests();
    // The backup recorded another variant, so the restore is refused, and the checks show that no
    // stored block was written.
    device.Options().variant = 'A'; // another kind of speaker
    r = Device({"restore", folder});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_TRUE(r.err.contains(QStringLiteral("不恢复"))) << r.err.toStdString();
    EXPECT_TRUE(WrittenModes().empty());

    // A folder with no manifest is rejected as "not a complete backup" before anything is written.
    QDir().mkpath(Path("empty"));
    r = Device({"restore", Path("empty")});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_TRUE(r.err.contains(QStringLiteral("不是完整的备份"))) << r.err.toStdString();
    EXPECT_TRUE(WrittenModes().empty());

    // An empty folder is a fine target.
    device.Options().variant = 'X';
    // A backup into an existing folder succeeds as long as the folder is empty.
    EXPECT_EQ(Device({"backup", Path("empty")}).code, kExitOk);
}

TEST(CliBackupArgsTest, ModeListsAndCommandLines) {
    struct Case {
        const char *text;
        std::optional<std::vector<int>> modes;
    };
    // The text is 1-based and the result 0-based. Ranges are inclusive and spaces are allowed
    // around items. Zero, numbers above 11, reversed ranges, more than one dash, empty items and
    // letters all give nullopt.
    const Case cases[] = {
        {"1", std::vector<int>{0}},
        {"1,3-5", std::vector<int>{0, 2, 3, 4}},
        {"11", std::vector<int>{10}},
        {" 2 , 7-7", std::vector<int>{1, 6}},
        {"0", std::nullopt},
        {"12", std::nullopt},
        {"5-3", std::nullopt},
        {"1-2-3", std::nullopt},
        {"", std::nullopt},
        {"1,", std::nullopt},
        {"a", std::nullopt},
    };
    for (const Case &c : cases) EXPECT_EQ(ParseModeList(c.text), c.modes) << c.text;

    // "--modes" is accepted as one word with "=" or as two words, in any position, but only for
    // restore. write-mode takes "--no-verify" after the file.
    EXPECT_TRUE(DeviceCommandArgsValid({"backup", "d"}));
    EXPECT_TRUE(DeviceCommandArgsValid({"restore", "d", "--modes", "3-4"}));
    EXPECT_TRUE(DeviceCommandArgsValid({"restore", "--modes=3-4", "d"}));
    EXPECT_TRUE(DeviceCommandArgsValid({"write-mode", "11", "f.sp", "--no-verify"}));
    for (const QStringList &bad :
         {QStringList{"backup"}, QStringList{"backup", "d", "e"}, QStringList{"restore"},
          QStringList{"restore", "d", "--modes"}, QStringList{"restore", "d", "--modes", "0"},
          QStringList{"restore", "d", "--mode", "1"}, QStringList{"write-mode", "0", "f.sp"},
          QStringList{"backup", "d", "--modes", "1"}})
        EXPECT_FALSE(DeviceCommandArgsValid(bad)) << bad.join(' ').toStdString();
}

// The in-process speaker behind a line that goes dead once the speaker has
// seen `cutAt` requests: what a dropped connection looks like to the link.
class CuttingTransport : public Transport {
public:
    // Data from the in-process speaker is passed on as this transport's own DataArrived, so the
    // session sees a single transport.
    CuttingTransport(SpeakerDevice &device, Clock &clock) : device_(device), inner_(device, clock) {
        connect(&inner_, &Transport::DataArrived, this, &Transport::DataArrived);
    }
    // Once the device has recorded cutAt requests, bytes are dropped but reported as sent. The
    // caller gets no error and simply never receives an answer.
    bool SendBytes(const QByteArray &bytes) override {
        if (device_.Requests().size() >= cutAt) return true;
        return inner_.SendBytes(bytes);
    }
    // 1 << 30 is far above any request count here, so nothing is cut until a test lowers it.
    qsizetype cutAt = 1 << 30;

private:
    SpeakerDevice &device_;
    InProcessSpeaker inner_;
};

// A backup cut off part-way leaves nothing that looks like a backup: no
// target folder, no manifest anywhere. Runs on virtual time.
TEST(CliBackupInterruptedTest, ADroppedConnectionLeavesNoFolder) {
    // Three cut points, to stop the backup near its start, part-way through and later on.
    for (const qsizetype cutAt : {qsizetype(3), qsizetype(60), qsizetype(180)}) {
        ManualClock clock;
        SpeakerDevice device;
        CuttingTransport line(device, clock);
        QString out, err;
        QTextStream o(&out), e(&err);
        CliStreams io{o, e};
        DeviceSession session(clock, line, e);
        // Identify runs before the cut is set, so the session has a working connection first.
        ASSERT_TRUE(session.Identify(3000));
        // The cut is counted from the requests that Identify already produced.
        line.cutAt = device.Requests().size() + cutAt;
        QTemporaryDir parent;
        const QString target = QDir(parent.path()).filePath("room");
        // With nothing answered after the cut, the backup must end in a failure.
        EXPECT_EQ(RunDeviceCommand({"backup", target}, session, io), kExitFailure) << cutAt;
        e.flush();
        // "没有留下备份" tells the user that no backup was left.
        EXPECT_TRUE(err.contains(QStringLiteral("没有留下备份"))) << err.toStdString();
        // The parent folder must be completely empty, hidden entries included: no target folder
        // and no other partial folder.
        EXPECT_TRUE(QDir(parent.path())
                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                        .isEmpty())
            << cutAt;
    }
}

} // namespace
