/*
 * Shows a read-only list of parameter differences between two sides, grouped by page, with a
 * one-line summary above and copy and close buttons below. The constructor builds the widgets and
 * layout once; each Show replaces the summary, the copy text, the column headers and every item,
 * so the window reflects only the last pages passed. CopyText puts the text built by the last Show
 * on the clipboard, which is empty before any Show.
 */
#include "console/frmDiff.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The console's dark look, with its amber for pages and the selection.
const char *const kStyle = R"(
frmDiff { background: #1c1e22; }
QLabel { color: #d6d6d6; }
QTreeWidget { background: #23262b; alternate-background-color: #272a30; color: #d6d6d6;
              border: 1px solid #3a3e44; selection-background-color: #3a3e44;
              selection-color: #ffb03a; }
QHeaderView::section { background: #2e3136; color: #d6d6d6; border: none;
                       border-right: 1px solid #3a3e44; padding: 3px 6px; }
QPushButton { background: #2e3136; color: #d6d6d6; border: 1px solid #3a3e44;
              border-radius: 3px; padding: 4px 16px; }
QPushButton:hover { color: #ffb03a; }
QPushButton:pressed { background: #23262b; }
QScrollBar:vertical { background: #23262b; width: 12px; margin: 0; }
QScrollBar:horizontal { background: #23262b; height: 12px; margin: 0; }
QScrollBar::handle { background: #3a3e44; border-radius: 4px; min-height: 24px; min-width: 24px; }
QScrollBar::handle:vertical { margin: 2px 2px; }
QScrollBar::handle:horizontal { margin: 2px 2px; }
QScrollBar::handle:hover { background: #4a4f56; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)";

// The same colour as selection-color in kStyle, used for the page rows' text.
const QColor kPageColour(255, 176, 58);

} // namespace

frmDiff::frmDiff(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmDiff"));
    setWindowTitle(QStringLiteral("参数差异"));
    setStyleSheet(QString::fromLatin1(kStyle));
    // A plain QWidget subclass paints the stylesheet's frmDiff background only with this attribute
    // set.
    setAttribute(Qt::WA_StyledBackground);
    resize(640, 420);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblSummary"));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("lstDiff"));
    list_->setColumnCount(3);
    list_->setRootIsDecorated(false);
    list_->setAlternatingRowColors(true);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The parameter column takes the spare width while the last column does not stretch; Show
    // sizes the A and B columns to their contents.
    list_->header()->setSectionResizeMode(ParamColumn, QHeaderView::Stretch);
    list_->header()->setStretchLastSection(false);
    copy_ = new QPushButton(QStringLiteral("复制文本"), this);
    copy_->setObjectName(QStringLiteral("cmdCopy"));
    close_ = new QPushButton(QStringLiteral("关闭"), this);
    close_->setObjectName(QStringLiteral("cmdClose"));
    connect(copy_, &QPushButton::clicked, this, &frmDiff::CopyText);
    // close only hides the window, since WA_DeleteOnClose is not set, so a later Show can reuse
    // it.
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy_);
    buttons->addWidget(close_);
    // Passing this makes the layout the window's own; the button row nests as its third item,
    // pushed right by the stretch.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(list_);
    layout->addLayout(buttons);
}

void frmDiff::Show(const std::vector<PageDifferences> &pages, const QString &nameA,
                   const QString &nameB) {
    // A comparison's sides need no names; files and the console do.
    const auto side = [](const QString &letter, const QString &name) {
        // An empty name leaves just the letter; otherwise a full-width colon joins them, as in
        // "A：x.sp".
        return name.isEmpty() ? letter : letter + QStringLiteral("：") + name;
    };
    const QString headerA = side(QStringLiteral("A"), nameA);
    const QString headerB = side(QStringLiteral("B"), nameB);
    const QString sides = headerA + QStringLiteral("    ") + headerB;
    // count is ParamDiff's total of differences; zero selects the equal text instead of the count.
    const int count = ParamDiff::Count(pages);
    summary_->setText(
        sides + QStringLiteral("    ") +
        (count == 0 ? QStringLiteral("两者相同") : QStringLiteral("共 %1 处不同").arg(count)));
    // The copy text repeats the sides line and then ParamDiff's wording of the same pages, so
    // clipboard and view agree.
    text_ = sides + QLatin1Char('\n') + ParamDiff::Text(pages);

    // clear deletes the previous items; the headers are set again because the side names change
    // between calls.
    list_->clear();
    list_->setHeaderLabels({QStringLiteral("参数"), headerA, headerB});
    QFont pageFont = list_->font();
    pageFont.setBold(true);
    for (const PageDifferences &page : pages) {
        auto *group = new QTreeWidgetItem(list_, {page.pageName});
        group->setFirstColumnSpanned(true);
        group->setFont(ParamColumn, pageFont);
        group->setForeground(ParamColumn, kPageColour);
        // With only ItemIsEnabled a page row cannot be selected, so the single selection always
        // lands on a value row.
        group->setFlags(Qt::ItemIsEnabled);
        for (const ParamDifference &param : page.params) {
            const QString name = ParamDiff::Name(param);
            for (const ValueChange &change : param.changes) {
                const QString what =
                    change.label.isEmpty() ? name : name + QLatin1Char(' ') + change.label;
                auto *row = new QTreeWidgetItem(group, {what, change.a, change.b});
                // The parameter's address rides on the first column under Qt::UserRole for callers
                // that read the selected row.
                row->setData(ParamColumn, Qt::UserRole, param.addr);
            }
        }
    }
    // Expanding after filling shows every row, and sizing only A and B leaves the stretched
    // parameter column the rest of the width.
    list_->expandAll();
    for (int c : {AColumn, BColumn}) list_->resizeColumnToContents(c);
}

QString frmDiff::Summary() const {
    return summary_->text();
}

void frmDiff::CopyText() const {
    QApplication::clipboard()->setText(text_);
}
