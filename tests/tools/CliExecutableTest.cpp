// Runs the built tavimora-cli as an installer's script would: a separate
// process, its exit code, and what it prints on stdout and stderr.

#include "CliCommand.h"
#include "library/ModeFile.h"
#include "model/MenuCatalogue.h"
#include "model/ParamModel.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// code stays -1 unless the tool ended normally. out and err keep raw bytes, so tests can check
// encodings byte for byte.
struct ProcessOutcome {
    int code = -1;
    QByteArray out, err;
};

// A generous bound on a process that should end at once; it only matters
// when the tool hangs, and then the test fails instead of blocking.
constexpr int kProcessLimitMs = 60000;

// Starts the executable named by the TAVIMORA_CLI_PATH macro and waits up to kProcessLimitMs to
// start, then up to kProcessLimitMs again to finish.
ProcessOutcome RunTool(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral(TAVIMORA_CLI_PATH), args);
    ProcessOutcome r;
    // When the tool cannot start, err carries QProcess's reason and code stays -1.
    if (!p.waitForStarted(kProcessLimitMs)) {
        r.err = p.errorString().toUtf8();
        return r;
    }
    // With stdin closed, a command that reads input gets end of file instead of waiting until the
    // time limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(kProcessLimitMs)) {
        // After a timeout the child is killed and waited for, so the QProcess is not destroyed
        // while its child still runs.
        p.kill();
        p.waitForFinished(kProcessLimitMs);
        r.err = "tavimora-cli did not finish";
        return r;
    }
    // After a crash exitCode means nothing, so a crash is reported as -1 like the other failures.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

class CliExecutableTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

// defaults must write exactly kModeFileSize bytes and print nothing. Dumping that file must then
// give one JSON object per in-use record of a freshly built default store.
TEST_F(CliExecutableTest, DefaultsThenDumpListsEveryParameterOfTheDefaultStore) {
    const QString path = dir.filePath("defaults.sp");
    const ProcessOutcome written = RunTool({"defaults", "-o", path});
    ASSERT_EQ(written.code, kExitOk) << written.err.toStdString();
    EXPECT_TRUE(written.out.isEmpty());
    EXPECT_TRUE(written.err.isEmpty()) << written.err.toStdString();
    EXPECT_EQ(QFileInfo(path).size(), kModeFileSize);

    const ProcessOutcome dumped = RunTool({"dump", path});
    ASSERT_EQ(dumped.code, kExitOk) << dumped.err.toStdString();
    EXPECT_TRUE(dumped.err.isEmpty()) << dumped.err.toStdString();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(dumped.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    ASSERT_TRUE(doc.isArray());
    const QJsonArray items = doc.array();

    // One object per (address, slot) in use, in file order, each carrying the
    // record exactly as BuildDefaults laid it out.
    auto model = std::make_unique<ParamModel>();
    model->BuildDefaults();
    const ParamTable &store = model->ParamStore();
    qsizetype i = 0;
    // Address is the outer loop and slot the inner one, which is the order the JSON must follow. i
    // moves on only for in-use items, so a skipped or extra object shifts every later check.
    for (int a = 0; a < kAddrCount; ++a)
        for (int s = 0; s < kSlotCount; ++s) {
            const ParamItem &item = store[s][a];
            if (item.InUse == 0) continue;
            ASSERT_LT(i, items.size()) << "missing " << a << "/" << s;
            const QJsonObject o = items[i++].toObject();
            ASSERT_EQ(o["addr"].toInt(), a);
            ASSERT_EQ(o["slot"].toInt(), s);
            // kind and menu split the address. For address 261, kind is 261 / 256 = 1 and menu is
            // 261 % 256 = 5.
            EXPECT_EQ(o["kind"].toInt(), a / 256);
            EXPECT_EQ(o["menu"].toInt(), a % 256);
            const QString name = MenuCatalogue::NameOfAddr(a);
            // An address with no catalogue name must give a JSON null, not an empty string.
            if (name.isEmpty())
                EXPECT_TRUE(o["name"].isNull()) << a;
            else
                EXPECT_EQ(o["name"].toString(), name) << a;
            EXPECT_EQ(o["itemKind"].toInt(), item.ItemKind) << a;
            EXPECT_EQ(o["value"].toInt(), item.Value) << a;
            EXPECT_EQ(o["qType"].toInt(), item.QType) << a;
            EXPECT_EQ(o["freq"].toInt(), item.Freq) << a;
            EXPECT_EQ(o["gain"].toInt(), item.Gain) << a;
            EXPECT_EQ(o["q"].toInt(), item.Q) << a;
            EXPECT_EQ(o["sq"].toInt(), item.SQ) << a;
            EXPECT_EQ(o["perBassMode"].toInt(), item.PerBassMode) << a;
            EXPECT_EQ(o["eqDisabled"].toInt(), item.EQdisabled) << a;
        }
    // Together with the loop, this checks that dump adds no objects beyond the in-use records.
    EXPECT_EQ(i, items.size());

    // The catalogue names reach a script as UTF-8, not as local 8-bit bytes.
    EXPECT_TRUE(dumped.out.contains(QStringLiteral("\"话筒音量\"").toUtf8()));
}

// A file 28 bytes short of kModeFileSize, a missing path and a folder must each give kExitFailure.
// Stdout stays empty, and stderr names the path with native separators.
TEST_F(CliExecutableTest, DumpOfABadFileFailsOnStderrWithNothingOnStdout) {
    const QString shortFile = dir.filePath("short.sp");
    {
        QFile f(shortFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Checking the written count makes sure the file really is short, not empty because of a
        // failed write.
        ASSERT_EQ(f.write(QByteArray(kModeFileSize - 28, '\0')), kModeFileSize - 28);
    }
    for (const QString &path : {shortFile, dir.filePath("missing.sp"), dir.path()}) {
        const ProcessOutcome r = RunTool({"dump", path});
        EXPECT_EQ(r.code, kExitFailure) << path.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QDir::toNativeSeparators(path)))
            << r.err.toStdString();
    }
}

// No command at all, and dump or defaults without their file, must exit with kExitUsage and
// explain on stderr.
TEST_F(CliExecutableTest, CommandLineErrorsExitWithTheUsageCode) {
    for (const QStringList &args : {QStringList{}, QStringList{"dump"}, QStringList{"defaults"}}) {
        const ProcessOutcome r = RunTool(args);
        EXPECT_EQ(r.code, kExitUsage) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}

// What an installer's script sees of the readable exports and the filter
// commands: raw bytes on stdout, nothing on stderr when all is well.
TEST_F(CliExecutableTest, ExportsAndFilterCommandsKeepStderrQuietWhenAllIsWell) {
    const QString modes = dir.filePath("defaults.sp");
    ASSERT_EQ(RunTool({"defaults", "-o", modes}).code, kExitOk);

    // With --units and --csv, dump must begin stdout with the bytes checked below and write
    // nothing to stderr.
    const ProcessOutcome csv = RunTool({"dump", modes, "--units", "--csv"});
    ASSERT_EQ(csv.code, kExitOk) << csv.err.toStdString();
    EXPECT_TRUE(csv.out.startsWith("\xEF\xBB\xBF\xE5\x9C\xB0\xE5\x9D\x80,")) << "BOM, then 地址";
    EXPECT_TRUE(csv.err.isEmpty()) << csv.err.toStdString();

    // plot writes its image to the -o path and prints nothing on either stream.
    const ProcessOutcome plot =
        RunTool({"plot", modes, "--page", "4", "-o", dir.filePath("page4.png")});
    ASSERT_EQ(plot.code, kExitOk) << plot.err.toStdString();
    EXPECT_TRUE(plot.out.isEmpty());
    EXPECT_TRUE(plot.err.isEmpty()) << plot.err.toStdString();

    // export-filters prints page 4's filters on stdout. That text becomes the input for
    // import-filters below.
    const ProcessOutcome exported = RunTool({"export-filters", modes, "--page", "4"});
    ASSERT_EQ(exported.code, kExitOk) << exported.err.toStdString();
    EXPECT_TRUE(exported.err.isEmpty());
    const QString filters = dir.filePath("page4.txt");
    {
        QFile f(filters);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The export is saved with a BOM and CRLF line ends, so the import is exercised on both
        // rather than on the exact bytes the tool printed.
        f.write(QByteArray("\xEF\xBB\xBF") + QByteArray(exported.out).replace("\n", "\r\n"));
    }
    const QString out = dir.filePath("out.sp");
    const ProcessOutcome imported =
        RunTool({"import-filters", modes, "--page", "4", filters, "-o", out});
    ASSERT_EQ(imported.code, kExitOk) << imported.err.toStdString();
    EXPECT_TRUE(imported.err.isEmpty()) << imported.err.toStdString();
    // The import reports on stdout, and the expected heading counts 11 filters set on page 4.
    EXPECT_TRUE(QString::fromUtf8(imported.out)
                    .startsWith(QStringLiteral("导入到 主输出 (唱歌): 已设置 11 个滤波器\n")))
        << imported.out.toStdString();
    // The whole input and output files are compared, so a change anywhere in the file shows up,
    // not only on page 4.
    QFile a(modes), b(out);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll()) << "the page's own text changes nothing";
}

TEST_F(CliExecutableTest, AnUnreadableFilterFileWritesNothing) {
    const QString modes = dir.filePath("defaults.sp");
    ASSERT_EQ(RunTool({"defaults", "-o", modes}).code, kExitOk);
    const QString filters = dir.filePath("bad.txt");
    {
        QFile f(filters);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 1\nFilter 2: ON PK Fc 200 Hz Gain -2,5 dB "
                "Q 1\n");
    }
    const QString out = dir.filePath("out.sp");
    const ProcessOutcome r = RunTool({"import-filters", modes, "--page", "0", filters, "-o", out});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("第 2 行")))
        << r.err.toStdString();
    // out.sp did not exist before, so it still being absent shows that a failed import writes
    // nothing.
    EXPECT_FALSE(QFile::exists(out));

    // A partial import is written, and says so on stderr as well.
    {
        QFile f(filters);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // An unsupported filter type is skipped rather than refused. The run exits with kExitOk
        // and writes the file, stdout names the type, and stderr counts the item not imported.
        f.write("Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 1\nFilter 2: ON BP Fc 200 Hz Q 1\n");
    }
    const ProcessOutcome partial =
        RunTool({"import-filters", modes, "--page", "0", filters, "-o", out});
    EXPECT_EQ(partial.code, kExitOk);
    EXPECT_TRUE(QFile::exists(out));
    EXPECT_TRUE(QString::fromUtf8(partial.out).contains(QStringLiteral("不支持的类型 BP")));
    EXPECT_TRUE(QString::fromUtf8(partial.err).contains(QStringLiteral("1 项未导入")));
}

} // namespace

// The forms an installer's script may use: options before or after the
// command, --opt=value, page and slot names, "-o -" for standard output,
// --help and --version on stdout with exit code 0.
TEST_F(CliExecutableTest, OptionFormsStandardOutputHelpAndVersion) {
    const QString modes = dir.filePath("defaults.sp");
    ASSERT_EQ(RunTool({"defaults", "-o", modes}).code, kExitOk);
    QFile file(modes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes of a file written with "-o path" are the reference for "-o -" below.
    const QByteArray bytes = file.readAll();

    // The option comes before the command. "-" as the output sends the mode file's raw bytes to
    // stdout and nothing to stderr.
    const ProcessOutcome piped = RunTool({"-o", "-", "defaults"});
    EXPECT_EQ(piped.code, kExitOk) << piped.err.toStdString();
    EXPECT_EQ(piped.out, bytes);
    EXPECT_TRUE(piped.err.isEmpty()) << piped.err.toStdString();

    // Page and slot given as numbers produce the reference output. The named forms below must
    // select the same page and slot and print identical bytes.
    const ProcessOutcome byNumber = RunTool({"export-filters", modes, "--page", "1", "--slot", "1"});
    ASSERT_EQ(byNumber.code, kExitOk) << byNumber.err.toStdString();
    for (const QStringList &args : {
             // The forms --opt=value and --opt value are both accepted, with options before,
             // between or after the command and its file.
             QStringList{"--page=话筒1/2", "--slot=劲舞", "export-filters", modes},
             QStringList{"--slot", "劲舞", "export-filters", "--page", "话筒1/2", modes},
         }) {
        const ProcessOutcome r = RunTool(args);
        EXPECT_EQ(r.code, kExitOk) << args.join(' ').toStdString() << r.err.toStdString();
        EXPECT_EQ(r.out, byNumber.out) << args.join(' ').toStdString();
    }
    // An unknown page name is a usage error. Stderr must begin with the error prefix and mention
    // 音乐输入.
    const ProcessOutcome badPage = RunTool({"export-filters", modes, "--page", "厨房"});
    EXPECT_EQ(badPage.code, kExitUsage);
    EXPECT_TRUE(badPage.err.startsWith("错误: ")) << badPage.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(badPage.err).contains(QStringLiteral("音乐输入")));

    // --help writes to stdout and exits 0. The full text must contain each fragment listed below.
    const ProcessOutcome help = RunTool({"--help"});
    EXPECT_EQ(help.code, kExitOk);
    EXPECT_TRUE(help.err.isEmpty());
    const QString helpText = QString::fromUtf8(help.out);
    for (const char *expected : {"例: tavimora-cli identify --tcp", "例: tavimora-cli plot",
                                 "话筒1/2", "劲舞", "1 … 11"})
        EXPECT_TRUE(helpText.contains(QString::fromUtf8(expected))) << expected;
    // Help for one command must show that command and leave out the others, checked here through
    // export-filters.
    const ProcessOutcome oneHelp = RunTool({"save-to-mode", "--help"});
    EXPECT_EQ(oneHelp.code, kExitOk);
    EXPECT_TRUE(oneHelp.out.contains("save-to-mode"));
    EXPECT_FALSE(oneHelp.out.contains("export-filters"));

    // --version also writes to stdout and exits 0.
    const ProcessOutcome version = RunTool({"--version"});
    EXPECT_EQ(version.code, kExitOk);
    EXPECT_TRUE(version.out.startsWith("tavimora-cli ")) << version.out.toStdString();
}
