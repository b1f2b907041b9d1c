#pragma once

#include <QList>
#include <QStyledItemDelegate>

// Draws a list row as columns at fixed offsets, so that the program
// manager's rows line up in any font. The columns come from the item's
// kColumnsRole (a QStringList); the item's display text stays the row as a
// whole (what tests and screen readers read). A thin rule separates the
// columns, where the row text has its "|".
class ColumnListDelegate : public QStyledItemDelegate {
public:
    static constexpr int kColumnsRole = Qt::UserRole + 1;

    // Left edges of columns 1 ... n (column 0 starts at the row's left edge).
    ColumnListDelegate(QList<int> columnStarts, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    QList<int> starts_;
};
