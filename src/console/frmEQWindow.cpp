// Geometry and window handling of the console window: the layout that
// follows the window's size, the drag handles, and resizing from the
// 5-pixel border bands of the borderless window.

#include "console/ConsoleServices.h"
#include "console/PagePanel.h"
#include "console/frmEQ.h"
#include "clock/Clock.h"
#include "controls/C_ProgressBar.h"
#include "controls/MBtnFlag.h"
#include "plot/CurvePlot.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

namespace {
// Offsets from the bottom bar's right end: MBtnFlag3, cmdModeCopy,
// cmdBassMode (0), (1), cmdBassAutoControl2 (0), (1).
constexpr int kMicCopyFromRight = 296, kModeCopyFromRight = 225;
constexpr int kBassModeFromRight[2] = {154, 116};
constexpr int kAutoFromRight[2] = {78, 40};
constexpr int kBarHeight = 25;
constexpr int kPlotGap = 2;

// The window's rectangle on the screen. Inside the application frame the
// console is a child: the border bands are its own edges, while drags and
// resizes move the frame (window()); on its own both are the same window.
QRect ScreenRect(const QWidget &w) {
    return QRect(w.mapToGlobal(QPoint(0, 0)), w.size());
}
} // namespace

void frmEQ::LayoutWindow() {
    const int w = width(), h = height();
    Picture2_->setGeometry(0, 0, w, 66);
    cmdMinForm_->move(w - 52, 8);
    cmdExit_->move(w - 28, 8);
    // The plot fills the scale width less 15 and the scale height less 355;
    // the bottom bar sits directly below it.
    const int plotTop = kPanelAt.y() + page_table::kPanelHeight + kPlotGap;
    const QRect plot(7, plotTop, w - 15, h - 355);
    Picture1_->setGeometry(plot);
    const int barWidth = w - 15;
    Picture4_->setGeometry(7, plot.bottom() + 1, barWidth, kBarHeight);
    MBtnFlag3_->move(barWidth - kMicCopyFromRight, MBtnFlag3_->y());
    cmdModeCopy_->move(barWidth - kModeCopyFromRight, cmdModeCopy_->y());
    for (int k = 0; k < 2; ++k) {
        cmdBassMode_[k]->move(barWidth - kBassModeFromRight[k], cmdBassMode_[k]->y());
        cmdBassAutoControl2_[k]->move(barWidth - kAutoFromRight[k], cmdBassAutoControl2_[k]->y());
    }
    const QSize bar = C_ProgressBar1_->sizeHint();
    C_ProgressBar1_->setGeometry(plot.left() + (plot.width() - bar.width()) / 2,
                                 plot.top() + (plot.height() - bar.height()) / 2, bar.width(),
                                 bar.height());
}

void frmEQ::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    LayoutWindow();
    // The plot recomputes its grid and curves when its own size changes.
}

void frmEQ::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    FirstActivate();
}

void frmEQ::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FirstActivate();
}

void frmEQ::StartEdgeTracking() {
    moveWindow_ = s_.clock.CreateTimer([this] { TrackEdge(QCursor::pos()); });
    moveWindow_->Start(kMoveWindowMs);
}

void frmEQ::TrackEdge(QPoint global) {
    // A drag or resize in progress keeps the state it started with.
    if (dragOffset_ || userResizing_) return;
    const bool shown = isVisible() && !window()->isMinimized();
    edge_ = shown ? EdgeStateAt(ScreenRect(*this), global) : EdgeState::Move;
    ShowEdgeCursor(edge_);
}

void frmEQ::ShowEdgeCursor(EdgeState state) {
    // For the whole application, so that it shows over any of its windows.
    if (state == EdgeState::Move) {
        if (edgeCursorSet_) QGuiApplication::restoreOverrideCursor();
        edgeCursorSet_ = false;
    } else if (edgeCursorSet_) {
        QGuiApplication::changeOverrideCursor(EdgeCursor(state));
    } else {
        QGuiApplication::setOverrideCursor(EdgeCursor(state));
        edgeCursorSet_ = true;
    }
}

void frmEQ::StopEdgeTracking() {
    if (moveWindow_) moveWindow_->Stop();
    ShowEdgeCursor(EdgeState::Move);
}

void frmEQ::StartWindowDrag(QPoint globalPos) {
    if (QWindow *win = window()->windowHandle(); win && win->startSystemMove()) return;
    dragOffset_ = globalPos - window()->pos();
    grabMouse();
}

void frmEQ::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    edge_ = EdgeStateAt(ScreenRect(*this), event->globalPosition().toPoint());
    const Qt::Edges edges = EdgeResizeEdges(edge_);
    if (!edges) return QWidget::mousePressEvent(event);
    userResizing_ = true;
    if (QWindow *win = window()->windowHandle(); win && win->startSystemResize(edges)) return;
    // Without a system resize the window follows the pointer itself.
    resizeFrom_ = window()->geometry();
    resizePress_ = event->globalPosition().toPoint();
}

void frmEQ::mouseMoveEvent(QMouseEvent *event) {
    const QPoint global = event->globalPosition().toPoint();
    if (dragOffset_) {
        window()->move(global - *dragOffset_);
        return;
    }
    if (userResizing_ && resizeFrom_) {
        QRect r = *resizeFrom_;
        const QPoint d = global - resizePress_;
        const Qt::Edges edges = EdgeResizeEdges(edge_);
        const int minW = window()->minimumWidth(), minH = window()->minimumHeight();
        if (edges & Qt::LeftEdge) r.setLeft(std::min(r.left() + d.x(), r.right() - minW + 1));
        if (edges & Qt::RightEdge) r.setRight(std::max(r.right() + d.x(), r.left() + minW - 1));
        if (edges & Qt::TopEdge) r.setTop(std::min(r.top() + d.y(), r.bottom() - minH + 1));
        if (edges & Qt::BottomEdge) r.setBottom(std::max(r.bottom() + d.y(), r.top() + minH - 1));
        window()->setGeometry(r);
        return;
    }
    // Between two ticks of tmrMoveWindow, so that the pointer follows at once.
    TrackEdge(global);
}

void frmEQ::mouseReleaseEvent(QMouseEvent *event) {
    if (dragOffset_) {
        dragOffset_.reset();
        releaseMouse();
    }
    resizeFrom_.reset();
    userResizing_ = false;
    QWidget::mouseReleaseEvent(event);
}

bool frmEQ::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Picture2_) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton) {
                // The header's own border bands resize; the rest drags.
                const QPoint global = me->globalPosition().toPoint();
                if (EdgeStateAt(ScreenRect(*this), global) != EdgeState::Move) {
                    QMouseEvent forwarded(me->type(), mapFromGlobal(global), me->globalPosition(),
                                          me->button(), me->buttons(), me->modifiers());
                    mousePressEvent(&forwarded);
                } else {
                    StartWindowDrag(global);
                }
                return true;
            }
        } else if (event->type() == QEvent::MouseMove && !dragOffset_) {
            TrackEdge(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        }
    }
    return QWidget::eventFilter(watched, event);
}
