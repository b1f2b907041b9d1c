/*
 * Tests the diff command in-process through RunCli. The fixture registers the file commands,
 * builds the default parameter store and writes it unedited to a.sp in a temporary folder. Write
 * makes more mode files from that store after a lambda edits the table. First picks an in-use
 * address in slot 0 that fits a predicate, so each edit lands on a real parameter. Each test
 * compares a.sp with such files or with bad paths, then checks the exit code, stdout and stderr.
 */
#include "CliRegistry.h"
#include "CliRun.h"
#include "FileCommands.h"
#include "library/ModeFile.h"
#include "model/ParamDisplay.h"
#include "model/ParamModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// "diff A.sp B.sp [--slot S]" on files made from the default store.
class CliDiffTest : public ::testing::Test {
protected:
    // BuildDefaults must run before the first Write, because Write builds its table from the
    // model's store.
    CliDiffTest() {
        RegisterFileCommands(registry);
        model->BuildDefaults();
        a = Write("a.sp", [](ParamTable &) {});
    }

    QString Write(const char *name, const std::function<void(ParamTable &)> &edit) {
        // The table is built from the model's store, so the edit starts from the defaults. The
        // model itself is never edited here.
        auto table = std::make_unique<ParamTable>(model->ParamStore());
        edit(*table);
        const QString path = dir.filePath(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value. On a failed write the path is still returned.
        EXPECT_TRUE(WriteModeFile(path, *table).ok());
        return path;
    }

    // Scans only slot 0, from address 0 to kAddrCount - 1, and skips items whose InUse is 0. When
    // nothing fits, it records a failure and returns address 0 so the test can go on.
    int First(const std::function<bool(int addr, const ParamItem &)> &fits) const {
        for (int addr = 0; addr < kAddrCount; ++addr)
            if (model->Item(0, addr).InUse != 0 && fits(addr, model->Item(0, addr))) return addr;
        ADD_FAILURE() << "no such address";
        return 0;
    }

    CliOutcome Run(const QStringList &args) { return RunCli(registry, args); }

    CliRegistry registry;
    QTemporaryDir dir;
    std::unique_ptr<ParamModel> model = std::make_unique<ParamModel>();
    QString a;
};

TEST_F(CliDiffTest, ExitCodeSaysWhetherTheFilesDiffer) {
    // A kind-1 item with PerBassMode set, so that slot 1 can hold a value of its own.
    const int band = First([](int, const ParamItem &i) { return i.ItemKind == 1 && i.PerBassMode; });
    // A global slider address. Its expected line below has no slot in brackets after the name.
    const int global = First([](int addr, const ParamItem &) {
        return addr >= kGlobalAddr &&
               ParamDisplay::Of(addr).control == ParamDisplay::Control::Slider;
    });
    const QString same = Write("same.sp", [](ParamTable &) {});
    const QString bandFile = Write("band.sp", [&](ParamTable &t) { t[0][band].Freq += 4; });
    const QString globalFile = Write("global.sp", [&](ParamTable &t) { ++t[0][global].Value; });
    // Only slot 1 changes, so a full diff finds it but "--slot 0" sees two equal files.
    const QString dancing = Write("dancing.sp", [&](ParamTable &t) { t[1][band].Q += 2; });
    struct Case {
        QStringList args;
        int code;
        QString inOut;
    };
    const QString bandName = ParamDisplay::Of(band).name;
    // Each row gives the arguments, the expected exit code, and a piece stdout must contain. The
    // last row shows that --slot may come before the files and that the closing line counts the
    // differences.
    const Case cases[] = {
        {{"diff", a, same}, kExitOk, QStringLiteral("两者相同\n")},
        {{"diff", a, bandFile}, kExitFailure, bandName + QStringLiteral("（唱歌）  频率  A: ")},
        {{"diff", a, globalFile}, kExitFailure, ParamDisplay::Of(global).name + "  A: "},
        {{"diff", a, dancing}, kExitFailure, bandName + QStringLiteral("（劲舞）  Q  A: ")},
        {{"diff", a, dancing, "--slot", "0"}, kExitOk, QStringLiteral("两者相同\n")},
        {{"diff", "--slot", "1", a, dancing}, kExitFailure, QStringLiteral("共 1 处不同\n")},
    };
    for (const Case &c : cases) {
        const CliOutcome r = Run(c.args);
        // Names the failing row in the test output.
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.inOut)) << r.out.toStdString();
        // A difference is an ordinary result, so stderr stays empty even when the code is
        // kExitFailure.
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
}

TEST_F(CliDiffTest, FilesThatCannotBeReadAreTroubleNotADifference) {
    const QString shortFile = dir.filePath("short.sp");
    QFile f(shortFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a mode file");
    f.close();
    // Three kinds of unreadable input: text too short to be a mode file, a path that does not
    // exist, and a folder. Each gives kExitTrouble, not kExitFailure.
    for (const QString &bad : {shortFile, dir.filePath("missing.sp"), dir.path()}) {
        const CliOutcome r = Run({"diff", a, bad});
        EXPECT_EQ(r.code, kExitTrouble) << bad.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// None of these paths exist. A malformed command line must be refused before any file is read, so
// the code is kExitUsage and never kExitTrouble. The rows cover too few or too many files, --slot
// without a value, slot 2, a repeated --slot and an unknown option.
TEST_F(CliDiffTest, BadCommandLinesGiveUsage) {
    const QStringList cases[] = {
        {"diff"},
        {"diff", "a.sp"},
        {"diff", "a.sp", "b.sp", "c.sp"},
        {"diff", "a.sp", "b.sp", "--slot"},
        {"diff", "a.sp", "b.sp", "--slot", "2"},
        {"diff", "a.sp", "b.sp", "--slot", "0", "--slot", "1"},
        {"diff", "a.sp", "b.sp", "--units"},
    };
    for (const QStringList &args : cases) {
        const CliOutcome r = Run(args);
        EXPECT_EQ(r.code, kExitUsage) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("用法"))) << r.err.toStdString();
    }
}

} // namespace
