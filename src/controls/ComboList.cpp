/*
 * Runs the pop-up list of a combo box by filtering its list view's events. Moving the pointer over
 * rows makes the row under it current, and a press or Enter reports the current row through
 * RowChosen. Escape closes the pop-up, and any button release, whether on the viewport or on the
 * frame itself, reports Released. Hiding the frame, however it closes, reports Closed.
 */
#include "controls/ComboList.h"

#include "controls/SkinFont.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

ComboList::ComboList(QWidget *owner) : QFrame(owner, Qt::Popup), view_(new QListWidget(this)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setFont(SkinFont());
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setUniformItemSizes(true);
    view_->viewport()->setMouseTracking(true);
    // Both the viewport and the view are filtered, because mouse events arrive at the viewport
    // while key presses arrive at the view.
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
    // Focus given to the frame goes to the list, so key presses reach the filter.
    setFocusProxy(view_);
    // The console's dark look; the amber row is the one under the pointer.
    view_->setStyleSheet(QStringLiteral(
        "QListWidget { background: #15171b; color: #d6dae0; border: 1px solid #4a4f58; "
        "outline: 0; }"
        "QListWidget::item { height: 13px; padding: 0 3px; border: 0; }"
        "QListWidget::item:selected { background: #5a4220; color: #ffd08a; }"));
}

void ComboList::SetItems(const QStringList &items) {
    view_->clear();
    view_->addItems(items);
}

int ComboList::CurrentRow() const {
    return view_->currentRow();
}

void ComboList::SetCurrentRow(int row) {
    view_->setCurrentRow(row);
}

int ComboList::RowAt(QPoint at) const {
    const QModelIndex index = view_->indexAt(at);
    return index.isValid() ? index.row() : -1;
}

bool ComboList::eventFilter(QObject *watched, QEvent *event) {
    if (watched == view_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const int row = RowAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (row >= 0 && row != CurrentRow()) SetCurrentRow(row);
            // The move is consumed, so the view's own hover and drag-selection handling never
            // runs; only the row under the pointer changes.
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const int row = RowAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            // A press below the last row chooses nothing but is still consumed.
            if (row >= 0) {
                SetCurrentRow(row);
                emit RowChosen(row);
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            emit Released();
            return true;
        default:
            return false;
        }
    }
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (CurrentRow() >= 0) emit RowChosen(CurrentRow());
            return true;
        }
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return false;
}

void ComboList::mouseReleaseEvent(QMouseEvent *event) {
    QFrame::mouseReleaseEvent(event);
    emit Released();
}

void ComboList::hideEvent(QHideEvent *event) {
    QFrame::hideEvent(event);
    emit Closed();
}
