/*
 * Builds the batch-upload plan from the slot assignments and records each row's outcome as the
 * window reports it. It then turns that record into the closing message or the interruption
 * message. Steps, uploaded rows and skipped rows are kept apart, and StoppedMessage combines them
 * to name every row that did not reach the speaker.
 */
#include "library/BatchPlan.h"

#include "library/LibraryListing.h"
#include "library/ModeFileNames.h"

#include <QStringList>

#include <algorithm>

namespace {

QString Rows(const QList<int> &rows) {
    QStringList names;
    for (int r : rows) names << ModeFileNames::ModeCaption(r);
    // Captions appear in the order given, joined by the Chinese enumeration comma.
    return names.join(QStringLiteral("、"));
}

} // namespace

BatchPlan BatchPlan::Make(const SlotAssignments &assigned, const QString &folder) {
    BatchPlan plan;
    for (int r = 0; r < SlotAssignments::kRows; ++r) {
        const QString &file = assigned.File(r);
        // Rows without a file are left out of the plan, so no message mentions them.
        if (!file.isEmpty()) plan.steps_.push_back({r, file, LibraryListing::PathOf(folder, file)});
    }
    return plan;
}

void BatchPlan::Uploaded(int row) {
    uploaded_ << row;
}

void BatchPlan::Skipped(int row, const QString &reason) {
    skipped_.emplace_back(row, reason);
}

QString BatchPlan::SkippedText() const {
    QString text = QStringLiteral("以下模式没有上传，保持原样：");
    for (const auto &[row, reason] : skipped_)
        text += QStringLiteral("\n%1：%2").arg(ModeFileNames::ModeCaption(row), reason);
    return text;
}

QString BatchPlan::FinalMessage() const {
    return skipped_.empty() ? kDoneText : kDoneText + QLatin1Char('\n') + SkippedText();
}

QString BatchPlan::StoppedMessage(int row) const {
    QList<int> missing;
    bool reached = false;
    // Every step from the stopped row to the end counts as missing, the stopped row included. If
    // row is not a step, none are added here.
    for (const Step &s : steps_) {
        if (s.Row == row) reached = true;
        if (reached) missing << s.Row;
    }
    // Skipped rows lie before the stop, so they are added separately and the list is sorted. With
    // steps 0, 2 and 5, row 0 uploaded, row 2 skipped and the stop at 5, the missing list becomes
    // 5, 2 and then sorts to 2, 5.
    for (const auto &skipped : skipped_) missing << skipped.first;
    std::sort(missing.begin(), missing.end());
    QString text = QStringLiteral("批量上传在%1中断。").arg(ModeFileNames::ModeCaption(row));
    text += uploaded_.isEmpty() ? QStringLiteral("没有模式上传成功；")
                                : QStringLiteral("已上传：%1；").arg(Rows(uploaded_));
    text += QStringLiteral("未上传：%1。").arg(Rows(missing));
    return text;
}
