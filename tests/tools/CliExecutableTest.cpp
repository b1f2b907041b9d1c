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

struct ProcessOutcome {
    int code = -1;
    QByteArray out, err;
};

// A generous bound on a process that should end at once; it only matters
// when the tool hangs, and then the test fails instead of blocking.
constexpr int kProcessLimitMs = 60000;

ProcessOutcome RunTool(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral(TAVIMORA_CLI_PATH), args);
    ProcessOutcome r;
    if (!p.waitForStarted(kProcessLimitMs)) {
        r.err = p.errorString().toUtf8();
        return r;
    }
    p.closeWriteChannel();
    if (!p.waitForFinished(kProcessLimitMs)) {
        p.kill();
        p.waitForFinished(kProcessLimitMs);
        r.err = "tavimora-cli did not finish";
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

class CliExecutableTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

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
    for (int a = 0; a < kAddrCount; ++a)
        for (int s = 0; s < kSlotCount; ++s) {
            const ParamItem &item = store[s][a];
            if (item.InUse == 0) continue;
            ASSERT_LT(i, items.size()) << "missing " << a << "/" << s;
            const QJsonObject o = items[i++].toObject();
            ASSERT_EQ(o["addr"].toInt(), a);
            ASSERT_EQ(o["slot"].toInt(), s);
            EXPECT_EQ(o["kind"].toInt(), a / 256);
            EXPECT_EQ(o["menu"].toInt(), a % 256);
            const QString name = MenuCatalogue::NameOfAddr(a);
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
    EXPECT_EQ(i, items.size());

    // The catalogue names reach a script as UTF-8, not as local 8-bit bytes.
    EXPECT_TRUE(dumped.out.contains(QStringLiteral("\"话筒音量\"").toUtf8()));
}

TEST_F(CliExecutableTest, DumpOfABadFileFailsOnStderrWithNothingOnStdout) {
    const QString shortFile = dir.filePath("short.sp");
    {
        QFile f(shortFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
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

TEST_F(CliExecutableTest, CommandLineErrorsExitWithTheUsageCode) {
    for (const QStringList &args : {QStringList{}, QStringList{"dump"}, QStringList{"defaults"}}) {
        const ProcessOutcome r = RunTool(args);
        EXPECT_EQ(r.code, kExitUsage) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}

} // namespace
