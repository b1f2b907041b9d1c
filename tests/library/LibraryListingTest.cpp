/*
 * Tests the listing of a library folder and the batch upload plan built from it. The listing takes
 * only plain files whose extension is sp in any case, leaving out folders, subfolders and similar
 * extensions. It sorts them, caps the shown names at kMaxFiles while counting them all, and names
 * a missing folder in its error. The plan has one step per assigned row and resolves each name to
 * the file on disk or to a lower-case .sp path. Its messages name the rows 1-based as modes.
 */
#include "library/LibraryListing.h"
#include "library/BatchPlan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates an empty file; opening it for writing is enough, and the file closes when f goes out of
// scope.
void Touch(const QString &path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
}

} // namespace

TEST(LibraryListing, ListsModeFilesOfAnyCaseSortedAndFlat) {
    QTemporaryDir dir;
    const QDir d(dir.path());
    for (const char *name : {"b.sp", "A.SP", "c.Sp", "notes.txt", "d.spx", "模式2.sp"})
        Touch(d.filePath(QString::fromUtf8(name)));
    // A folder named like a mode file and a mode file inside a subfolder must both stay out of the
    // listing.
    ASSERT_TRUE(d.mkdir("folder.sp"));
    ASSERT_TRUE(d.mkpath("sub"));
    Touch(d.filePath("sub/e.sp"));

    const LibraryListing l = LibraryListing::Read(dir.path());
    EXPECT_TRUE(l.Error.isEmpty());
    EXPECT_EQ(l.BaseNames, (QStringList{"A", "b", "c", QStringLiteral("模式2")}));
    EXPECT_EQ(l.FileNames, (QStringList{"A.SP", "b.sp", "c.Sp", QStringLiteral("模式2.sp")}));
    EXPECT_EQ(l.Total, 4);
    EXPECT_FALSE(l.Truncated());

    // The file on disk, whatever the case of its extension.
    EXPECT_EQ(LibraryListing::PathOf(dir.path(), "A"), d.filePath("A.SP"));
    // A name with no file on disk gets the .sp extension in lower case.
    EXPECT_EQ(LibraryListing::PathOf(dir.path(), "new"), d.filePath("new.sp"));
}

TEST(LibraryListing, ShowsAtMostOneHundredFilesAndCountsTheRest) {
    QTemporaryDir dir;
    for (int i = 0; i < 103; ++i)
        Touch(QDir(dir.path()).filePath(QString("m%1.sp").arg(i, 3, 10, QChar('0'))));
    const LibraryListing l = LibraryListing::Read(dir.path());
    EXPECT_EQ(l.BaseNames.size(), LibraryListing::kMaxFiles);
    EXPECT_EQ(l.BaseNames.first(), "m000");
    EXPECT_EQ(l.Total, 103);
    EXPECT_TRUE(l.Truncated());
}

TEST(LibraryListing, AMissingFolderIsNamedNotListed) {
    QTemporaryDir dir;
    const QString gone = QDir(dir.path()).filePath("gone");
    const LibraryListing l = LibraryListing::Read(gone);
    EXPECT_TRUE(l.BaseNames.isEmpty());
    EXPECT_TRUE(l.Error.contains(QDir::toNativeSeparators(gone)));
}

TEST(BatchPlan, StepsFollowTheAssignedRowsAndMessagesNameTheRowsLeftOut) {
    QTemporaryDir dir;
    Touch(QDir(dir.path()).filePath("B.SP"));
    SlotAssignments assigned;
    assigned.SetFile(1, "a");
    assigned.SetFile(4, "B");
    assigned.SetFile(6, "c");
    // Rows 1, 4 and 6 are assigned. Only B exists on disk, so its step takes the real B.SP, while
    // c, with no file, becomes c.sp.
    BatchPlan plan = BatchPlan::Make(assigned, dir.path());
    ASSERT_EQ(plan.Steps().size(), 3u);
    EXPECT_EQ(plan.Steps()[0].Row, 1);
    EXPECT_EQ(plan.Steps()[1].Path, QDir(dir.path()).filePath("B.SP"));
    EXPECT_EQ(plan.Steps()[2].Path, QDir(dir.path()).filePath("c.sp"));
    EXPECT_EQ(plan.FinalMessage(), BatchPlan::kDoneText);

    // Row 1 skipped and row 4 uploaded: the final message lists only the skipped row, shown as
    // mode 2, with its reason.
    plan.Skipped(1, "gone");
    plan.Uploaded(4);
    EXPECT_EQ(plan.FinalMessage(),
              QStringLiteral("已完成操作! \n以下模式没有上传，保持原样：\n模式2：gone"));
    // Stopping at row 6 lists row 4 as uploaded and rows 1 and 6 as not uploaded, shown as modes
    // 5, 2 and 7.
    EXPECT_EQ(plan.StoppedMessage(6),
              QStringLiteral("批量上传在模式7中断。已上传：模式5；未上传：模式2、模式7。"));
    // A fresh plan with nothing uploaded reports that no mode succeeded and lists every assigned
    // row.
    EXPECT_EQ(
        BatchPlan::Make(assigned, dir.path()).StoppedMessage(1),
        QStringLiteral("批量上传在模式2中断。没有模式上传成功；未上传：模式2、模式5、模式7。"));
}
