/*
 * Paints a list row as separate columns. The style first draws the row's background, selection and
 * focus with the text removed. Each string of the row's kColumnsRole is then drawn left-aligned
 * and elided inside its own cell, with a thin vertical rule before every column but the first.
 * Rows without that role are painted by the base delegate.
 */
#include "console/ColumnListDelegate.h"

#include <QApplication>
#include <QPainter>

namespace {

constexpr int kPad = 4;

} // namespace

ColumnListDelegate::ColumnListDelegate(QList<int> columnStarts, QObject *parent)
    : QStyledItemDelegate(parent), starts_(std::move(columnStarts)) {}

void ColumnListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStringList columns = index.data(kColumnsRole).toStringList();
    if (columns.isEmpty()) {
        // Rows without columns draw as plain items.
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Background, selection and focus as the style draws them, without text.
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    painter->save();
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QColor ink =
        opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    const QRect r = opt.rect;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        // With starts {100, 200} and three columns, column 0 spans 0 to 100, column 1 spans 100 to
        // 200 and column 2 runs from 200 to the row's right edge, all measured from the row's
        // left.
        const int left = r.left() + (c == 0 ? 0 : starts_.value(c - 1, 0));
        const int right = c < starts_.size() ? r.left() + starts_[c] : r.right();
        if (c > 0) {
            painter->setPen(opt.palette.color(QPalette::Disabled, QPalette::Text));
            painter->drawLine(left, r.top() + 2, left, r.bottom() - 2);
        }
        painter->setPen(ink);
        // The text sits kPad inside both edges, so a column 100 wide gives a cell 92 wide.
        const QRect cell(left + kPad, r.top(), right - left - 2 * kPad, r.height());
        painter->drawText(
            cell, Qt::AlignLeft | Qt::AlignVCenter,
            opt.fontMetrics.elidedText(columns[c].trimmed(), Qt::ElideRight, cell.width()));
    }
    painter->restore();
}
