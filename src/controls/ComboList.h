#pragma once

#include <QFrame>

class QListWidget;

// The open list of an MComboBox: a pop-up window holding a list. The row
// under the pointer becomes the current row; a press on a row chooses it; a
// press outside, Escape or losing the focus closes it without a choice.
class ComboList : public QFrame {
    Q_OBJECT
public:
    explicit ComboList(QWidget *owner);

    QListWidget *View() const { return view_; }
    void SetItems(const QStringList &items);
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // The row at a point of the list's view, -1 outside the rows.
    int RowAt(QPoint at) const;

signals:
    void RowChosen(int row);
    void Closed();
    // A mouse button came up over the list or, while it holds the mouse,
    // anywhere else.
    void Released();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QListWidget *view_;
};
