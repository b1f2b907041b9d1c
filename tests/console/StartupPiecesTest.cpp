/*
 * Tests two startup pieces on their own, with no window. ModeLibraryFolder prepares the mode
 * library folder beside the program or, failing that, under the user's data. ConsoleCommandLine
 * parses the program's options into fields plus an error text.
 */
#include "console/ConsoleCommandLine.h"
#include "library/ModeLibraryFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ModeLibraryFolderTest, BesideTheProgramElseUnderTheUsersData) {
    QTemporaryDir dir;
    const QString program = dir.filePath("bin");
    const QString user = dir.filePath("user");
    QDir().mkpath(program);

    // With a writable program folder, the library is the Zantra folder inside it; it is created
    // and left empty after its write test.
    ModeLibraryFolder beside = ModeLibraryFolder::Prepare(program, user);
    EXPECT_EQ(beside.Path(), program + "/Zantra");
    EXPECT_FALSE(beside.InUserData());
    EXPECT_TRUE(QDir(beside.Path()).exists());
    EXPECT_EQ(QDir(beside.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{})
        << "the write test left something behind";
    EXPECT_EQ(beside.Describe(), "模式库文件夹：" + QDir::toNativeSeparators(program + "/Zantra"));

    // A program folder that cannot hold a folder (here: a file in its way).
    QFile blocker(dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // "blocked" is a file, so no Zantra folder can be made under it, and Prepare falls back to the
    // user folder plus /Zantra, described in one line.
    ModeLibraryFolder fallback = ModeLibraryFolder::Prepare(dir.filePath("blocked"), user);
    EXPECT_EQ(fallback.Path(), user + "/Zantra");
    EXPECT_TRUE(fallback.InUserData());
    EXPECT_TRUE(fallback.Describe().contains("改用用户数据文件夹"));
    EXPECT_FALSE(fallback.Describe().contains('\n'));

    // The user folder here also lies under the file, so neither place works and the folder is
    // unusable.
    ModeLibraryFolder none =
        ModeLibraryFolder::Prepare(dir.filePath("blocked"), dir.filePath("blocked/user"));
    EXPECT_FALSE(none.Usable());
    EXPECT_TRUE(none.Describe().startsWith("无法创建模式库文件夹："));
}

TEST(ConsoleCommandLineTest, OptionsAndRefusals) {
    struct Case {
        QStringList args;
        QString error; // a part of it; empty when accepted
    };
    // Pages 1 to 8 are accepted, while 0, 9 or text are refused. --screenshot needs --quit-after,
    // which may be 0 but not negative. A lone --settings, an unknown option and a stray word each
    // produce an error naming the offending text.
    const Case cases[] = {
        {{}, ""},
        {{"--settings", "/tmp/a.ini", "--page", "8"}, ""},
        {{"--screenshot", "x.png", "--quit-after", "0"}, ""},
        {{"--quit-after", "1500"}, ""},
        {{"--page", "0"}, "--page"},
        {{"--page", "9"}, "--page"},
        {{"--page", "two"}, "--page"},
        {{"--screenshot", "x.png"}, "--quit-after"},
        {{"--quit-after", "-5"}, "--quit-after"},
        {{"--settings"}, "settings"},
        {{"--bogus"}, "bogus"},
        {{"stray"}, "stray"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // The program name is prepended, as argv[0] would be, so the cases hold only options.
        const ConsoleCommandLine line = ConsoleCommandLine::Parse(QStringList{"tavimora"} + c.args);
        if (c.error.isEmpty())
            EXPECT_EQ(line.error, "");
        else
            EXPECT_TRUE(line.error.contains(c.error)) << line.error.toStdString();
    }
    const ConsoleCommandLine full =
        ConsoleCommandLine::Parse({"tavimora", "--settings", "s.ini", "--page", "3", "--screenshot",
                                   "p.png", "--quit-after", "250"});
    EXPECT_EQ(full.settingsFile, "s.ini");
    // Page 3 on the command line gives page 2, and without --page the field stays -1.
    EXPECT_EQ(full.page, 2);
    EXPECT_EQ(full.screenshot, "p.png");
    EXPECT_EQ(full.quitAfterMs, 250);
    EXPECT_EQ(ConsoleCommandLine::Parse({"tavimora"}).page, -1);
    EXPECT_TRUE(ConsoleCommandLine::Parse({"tavimora", "--help"}).help);
    EXPECT_TRUE(ConsoleCommandLine::Parse({"tavimora", "--version"}).version);
}

} // namespace
