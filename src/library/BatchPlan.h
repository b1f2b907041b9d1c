#pragma once

#include "library/SlotAssignments.h"

#include <QString>

#include <vector>

// The batch upload ("批量上传到设备中") as a plan and its outcome: every device
// row with an assigned file, in row order, with the file's path in the
// library folder; then, as the run goes, which rows were uploaded and which
// were skipped (the file gone or refused) with the reason. The messages say
// which rows did not reach the speaker, so that a batch never ends short
// without saying so. No widgets, no link: the window runs the steps.
class BatchPlan {
public:
    static inline const QString kDoneText = QStringLiteral("已完成操作! ");

    struct Step {
        int Row;
        QString File; // base name, as assigned
        QString Path;
    };

    static BatchPlan Make(const SlotAssignments &assigned, const QString &folder);

    const std::vector<Step> &Steps() const { return steps_; }

    void Uploaded(int row);
    // The file of row could not be read; reason names it.
    void Skipped(int row, const QString &reason);

    bool AnySkipped() const { return !skipped_.empty(); }

    // One line per skipped row with its reason, under a heading.
    QString SkippedText() const;
    // "已完成操作! ", followed by SkippedText() when rows were skipped.
    QString FinalMessage() const;

    // After the run stopped at `row` because the speaker did not take the
    // write: which rows were uploaded before, which were not.
    QString StoppedMessage(int row) const;

private:
    std::vector<Step> steps_;
    QList<int> uploaded_;
    std::vector<std::pair<int, QString>> skipped_;
};
