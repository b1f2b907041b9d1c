// The differences view sizes its value columns for every row, not only for
// the rows the list happens to show when it opens.

#include "console/frmDiff.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTreeWidget>

namespace {

// Forty short rows on one page, then one long value far below the fold.
std::vector<PageDifferences> ManyRowsLongLast(const QString &longA, const QString &longB) {
    PageDifferences page;
    page.pageName = QStringLiteral("音乐输入");
    for (int i = 0; i < 40; ++i)
        page.params.push_back({i, -1, QStringLiteral("参数%1").arg(i), {{{}, "1", "2"}}});
    page.params.push_back(
        {99, -1, QStringLiteral("高通"), {{QStringLiteral("类型"), longA, longB}}});
    return {page};
}

TEST(frmDiffTest, ValueColumnsFitTheLongestValueAnywhereInTheList) {
    const QString longA = QStringLiteral("LinkWitz 48dB"),
                  longB = QStringLiteral("用户定义（唱歌）");
    frmDiff view;
    view.Show(ManyRowsLongLast(longA, longB), QStringLiteral("调音台"), QStringLiteral("x.sp"));
    view.show();
    const QTreeWidget *list = view.List();
    const QFontMetrics fm(list->font());
    EXPECT_GE(list->columnWidth(frmDiff::AColumn), fm.horizontalAdvance(longA));
    EXPECT_GE(list->columnWidth(frmDiff::BColumn), fm.horizontalAdvance(longB));
    if (const QString out = qEnvironmentVariable("TAV_RENDER_DIR"); !out.isEmpty())
        view.grab().save(out + QStringLiteral("/differences-long.png"));
}

} // namespace
