/*
 * Tests the defaults and dump file commands in-process through RunCli, with a fresh CliRegistry
 * and a temporary folder for each test. Mode files come either from a ParamTable filled by hand or
 * from the defaults command. They are written and read with WriteModeFile and ReadModeFile. The
 * dump output is parsed as JSON and each field is checked against the table. The last test calls
 * ModeTableJson directly, with the name lookup given as a lambda.
 */
#include "CliRegistry.h"
#include "CliRun.h"
#include "FileCommands.h"
#include "ModeFileJson.h"
#include "library/ModeFile.h"
#include "model/ParamModel.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

class CliFileCommandsTest : public ::testing::Test {
protected:
    CliFileCommandsTest() { RegisterFileCommands(registry); }

    using Outcome = CliOutcome;
    Outcome Run(const QStringList &args) { return RunCli(registry, args); }

    CliRegistry registry;
    QTemporaryDir dir;
};

// Each row must be refused before any file is touched. The rows cover no command, an unknown
// command, a missing or extra file, -o without a value, an unknown flag, and defaults without -o.
// Every row must exit with kExitUsage, print usage text on stderr and leave stdout empty.
TEST_F(CliFileCommandsTest, CommandLineErrorsGiveUsageAndExitTwo) {
    const QStringList cases[] = {
        {},
        {"nonsense"},
        {"defaults"},
        {"defaults", "-o"},
        {"defaults", "-x", "a.sp"},
        {"defaults", "a.sp"},
        {"defaults", "-o", "a.sp", "b.sp"},
        {"dump"},
        {"dump", "a.sp", "b.sp"},
        {"dump", "-o"},
    };
    for (const QStringList &args : cases) {
        const Outcome r = Run(args);
        EXPECT_EQ(r.code, kExitUsage) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("用法"))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(CliFileCommandsTest, HelpListsTheCommands) {
    const Outcome r = Run({"help"});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_TRUE(r.out.contains("defaults -o FILE.sp"));
    EXPECT_TRUE(r.out.contains("dump FILE.sp"));
}

TEST_F(CliFileCommandsTest, DumpListsInUseItemsAsJson) {
    // A default-constructed table has every item not in use, so only the records set below are
    // listed. The empty-table check at the end relies on this too.
    auto table = std::make_unique<ParamTable>();
    ParamItem &band = (*table)[1][261];
    band.ItemKind = 1;
    band.QType = 2;
    band.Freq = 205;
    band.Gain = 270;
    band.Q = 16;
    band.SQ = 10;
    // InUse, PerBassMode and EQdisabled are set to -1, and dump must give back that -1 unchanged.
    band.InUse = -1;
    band.PerBassMode = -1;
    band.EQdisabled = -1;
    (*table)[0][2598].Value = 5;
    (*table)[0][2598].InUse = -1;
    (*table)[0][7].Value = 99; // not in use: not listed
    const QString path = dir.filePath("m.sp");
    ASSERT_TRUE(WriteModeFile(path, *table).ok());

    const Outcome r = Run({"dump", path});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    const QJsonArray items = doc.array();
    // Exactly two objects: address 7 is left out even though its Value is set.
    ASSERT_EQ(items.size(), 2);

    // Objects follow address order, so address 261 comes first even though it sits in slot 1.
    const QJsonObject b = items[0].toObject();
    // 14 keys: addr, slot, kind, menu and name, plus the nine record fields checked below.
    EXPECT_EQ(b.keys().size(), 14);
    EXPECT_EQ(b["addr"].toInt(), 261);
    EXPECT_EQ(b["slot"].toInt(), 1);
    EXPECT_EQ(b["kind"].toInt(), 1);
    EXPECT_EQ(b["menu"].toInt(), 5);
    EXPECT_EQ(b["name"].toString(), "EQ5");
    EXPECT_EQ(b["itemKind"].toInt(), 1);
    EXPECT_EQ(b["value"].toInt(), 0);
    EXPECT_EQ(b["qType"].toInt(), 2);
    EXPECT_EQ(b["freq"].toInt(), 205);
    EXPECT_EQ(b["gain"].toInt(), 270);
    EXPECT_EQ(b["q"].toInt(), 16);
    EXPECT_EQ(b["sq"].toInt(), 10);
    EXPECT_EQ(b["perBassMode"].toInt(), -1);
    EXPECT_EQ(b["eqDisabled"].toInt(), -1);

    const QJsonObject g = items[1].toObject();
    EXPECT_EQ(g["addr"].toInt(), 2598);
    EXPECT_EQ(g["kind"].toInt(), 10);
    EXPECT_EQ(g["menu"].toInt(), 38);
    // 2598 has no catalogue name, so name is JSON null.
    EXPECT_TRUE(g["name"].isNull());
    EXPECT_EQ(g["value"].toInt(), 5);
    EXPECT_EQ(g["perBassMode"].toInt(), 0);
}

TEST_F(CliFileCommandsTest, DumpRefusesBadFilesOnStderr) {
    QFile shortFile(dir.filePath("short.sp"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(QByteArray(1000, '\0'));
    shortFile.close();

    // 1000 zero bytes, a missing path and a folder must each give kExitFailure, with the path in
    // native separators on stderr.
    for (const QString &path : {dir.filePath("short.sp"), dir.filePath("none.sp"), dir.path()}) {
        const Outcome r = Run({"dump", path});
        EXPECT_EQ(r.code, kExitFailure) << path.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QDir::toNativeSeparators(path))) << r.err.toStdString();
    }
}

TEST_F(CliFileCommandsTest, DefaultsWritesTheDefaultStore) {
    const QString path = dir.filePath("defaults.sp");
    const Outcome r = Run({"defaults", "-o", path});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty());

    auto model = std::make_unique<ParamModel>();
    model->BuildDefaults();
    auto loaded = std::make_unique<ParamTable>();
    ASSERT_TRUE(ReadModeFile(path, *loaded).ok());
    // Compares the whole loaded table with the model's store using ParamTable's ==.
    EXPECT_TRUE(*loaded == model->ParamStore());
    EXPECT_EQ((*loaded)[2][0].Gain, 250); // the default copy travels too

    const Outcome dump = Run({"dump", path});
    ASSERT_EQ(dump.code, kExitOk);
    const QJsonArray items = QJsonDocument::fromJson(dump.out.toUtf8()).array();
    int micLevels = 0;
    for (const QJsonValue &v : items) {
        const QJsonObject o = v.toObject();
        // Address 276 must appear once in each slot, with its catalogue name and value 100.
        if (o["addr"].toInt() == 276) {
            EXPECT_EQ(o["name"].toString(), QStringLiteral("话筒音量"));
            EXPECT_EQ(o["value"].toInt(), 100);
            ++micLevels;
        }
    }
    EXPECT_EQ(micLevels, 3); // one per slot
}

// A folder as the output path fails with kExitFailure and names the folder on stderr. The folder
// must still be there afterwards.
TEST_F(CliFileCommandsTest, DefaultsIntoAFolderFails) {
    const Outcome r = Run({"defaults", "-o", dir.path()});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_TRUE(r.err.contains(QDir::toNativeSeparators(dir.path())));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

// Names are copied into the JSON as data. Quotes, the backslash and the newline are escaped, and
// %1 and %2 are left as they are, so parsing returns the exact string.
TEST(ModeTableJson, NamesAreEscapedAndNeverFormatted) {
    auto table = std::make_unique<ParamTable>();
    (*table)[0][3].InUse = -1;
    const QString name = QStringLiteral("话筒 \"%1\" \\ %2\n");
    const QString json = ModeTableJson(*table, [&](int) { return name; });
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    ASSERT_TRUE(doc.isArray()) << json.toStdString();
    EXPECT_EQ(doc.array()[0].toObject()["name"].toString(), name);
    EXPECT_EQ(doc.array()[0].toObject()["addr"].toInt(), 3);

    // A table with nothing in use gives an empty array followed by a newline.
    EXPECT_EQ(ModeTableJson(*std::make_unique<ParamTable>(), [](int) { return std::nullopt; }),
              "[]\n");
}

} // namespace
