/*
 * Tests the helpers that name mode files and the texts of the program lists. A save path gets .SP
 * appended unless it already ends in .sp in any case. A mode name that cannot be a file name falls
 * back to the row's 1-based name. Device rows cut and pad the old name to a fixed column measured
 * in GBK bytes.
 */
#include "library/ModeFileNames.h"
#include "library/ProgramRows.h"

#include <gtest/gtest.h>

using namespace ModeFileNames;

// /x/abc.spx and /x/abc. do not end in .sp, so .SP is added after them; /x/.sp already ends in it
// and is kept unchanged.
TEST(ModeFileNames, SavePathGetsTheExtensionWhenItLacksIt) {
    const struct {
        const char *typed, *saved;
    } cases[] = {
        {"/x/abc", "/x/abc.SP"},         {"/x/abc.sp", "/x/abc.sp"},
        {"/x/abc.Sp", "/x/abc.Sp"},      {"/x/abc.SP", "/x/abc.SP"},
        {"/x/abc.spx", "/x/abc.spx.SP"}, {"/x/abc.", "/x/abc..SP"},
        {"/x/模式1", "/x/模式1.SP"},     {"/x/.sp", "/x/.sp"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WithSaveExtension(QString::fromUtf8(c.typed)), QString::fromUtf8(c.saved))
            << c.typed;
}

TEST(ModeFileNames, DialogsShowOneFilterForSpFiles) {
    EXPECT_EQ(DialogFilter(), QStringLiteral("音响配置文件 (*.SP)"));
    EXPECT_EQ(kOpenTitle, QStringLiteral("浏览配置文件"));
    EXPECT_EQ(kSaveTitle, QStringLiteral("保存配置文件"));
}

// Refused are empty or blank names, reserved and control characters, names ending in a dot or
// blank, . and .., and device names such as CON or LPT1 even with an extension. COM10 is not such
// a name, and a leading blank is allowed.
TEST(ModeFileNames, ModeNamesThatCannotBeFileNamesAreSavedAsTheirRow) {
    const struct {
        const char *name;
        bool usable;
    } cases[] = {
        {"KTV 1", true}, {"模式3", true}, {"a.b", true},     {" lead", true}, {"", false},
        {"   ", false},  {"\t", false},   {"a/b", false},    {"a\\b", false}, {"a:b", false},
        {"a*b", false},  {"a?b", false},  {"a\"b", false},   {"a<b", false},  {"a>b", false},
        {"a|b", false},  {".", false},    {"..", false},     {"end.", false}, {"end ", false},
        {"CON", false},  {"con", false},  {"LPT1.x", false}, {"COM10", true}, {"a\x01z", false},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(UsableBaseName(name), c.usable) << c.name;
        // A usable name is used as it is; any other becomes the row's name, here row 4 shown with
        // number 5.
        EXPECT_EQ(BaseNameForMode(name, 4), c.usable ? name : QStringLiteral("模式5")) << c.name;
    }
}

TEST(ProgramRows, RowsAndHeadersAsTheListsShowThem) {
    EXPECT_EQ(ProgramRows::DeviceHeader(), QStringLiteral("模式号\t| 原配置        | 新配置"));
    EXPECT_EQ(ProgramRows::FileHeader(), QStringLiteral("文件号\t| 名称"));
    EXPECT_EQ(ProgramRows::FileRow(0, QStringLiteral("KTV")), QStringLiteral("文件1\t| KTV"));
    // A Chinese name of 5 GBK bytes gets 7 blanks; an empty one 12.
    EXPECT_EQ(ProgramRows::DeviceRow(0, QStringLiteral("模式1"), QString()),
              QStringLiteral("模式 1\t| 模式1         | "));
    // An empty old name fills the whole name column with blanks, and the row number is shown
    // 1-based.
    EXPECT_EQ(ProgramRows::DeviceRow(9, QString(), QStringLiteral("Party")),
              QStringLiteral("模式 10\t|               | Party"));
    // Longer than 12 bytes: cut before the character that would pass them.
    EXPECT_EQ(ProgramRows::DeviceRow(2, QStringLiteral("一二三四五六七"), QStringLiteral("x")),
              QStringLiteral("模式 3\t| 一二三四五六  | x"));
    // DeviceColumns gives the same three texts without separators, with the name padded to the
    // column width.
    EXPECT_EQ(ProgramRows::DeviceColumns(2, QStringLiteral("ab"), QStringLiteral("x")),
              (QStringList{QStringLiteral("模式 3"), QStringLiteral("ab          "),
                           QStringLiteral("x")}));
}
