#pragma once

#include "model/ParamDiff.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

// The differences view "参数差异": every parameter in which two sets of
// settings differ (A and B of a comparison, the console and a mode file, two
// mode files), as model/ParamDiff.h words them: one group per page, one row
// per changed value with the parameter's name (and bass mode), the value's
// label and both values in display units. "复制文本" puts the same list, as
// `tavimora-cli diff` prints it, on the clipboard.
//
// A snapshot: it shows what it was given and does not follow later edits.
// A plain top-level window in the console's dark look, owned by its parent.
class frmDiff : public QWidget {
    Q_OBJECT
public:
    // Column of each row: parameter, A's value, B's value.
    enum Column { ParamColumn = 0, AColumn = 1, BColumn = 2 };

    explicit frmDiff(QWidget *parent = nullptr);

    // Shows pages; nameA and nameB say what A and B are ("调音台", a file's
    // name; empty for the two sides of an A/B comparison).
    void Show(const std::vector<PageDifferences> &pages, const QString &nameA,
              const QString &nameB);

    // The list: one top-level item per page, one child per changed value.
    QTreeWidget *List() const { return list_; }
    // "A：调音台    B：x.sp    共 3 处不同" ("两者相同" when equal).
    QString Summary() const;
    // What "复制文本" copies.
    QString Text() const { return text_; }
    void CopyText() const;

private:
    QLabel *summary_;
    QTreeWidget *list_;
    QPushButton *copy_;
    QPushButton *close_;
    QString text_;
};
