#pragma once

#include "clock/Clock.h"
#include "curves/CurveView.h"
#include "plot/PlotAnimation.h"
#include "plot/PlotEditor.h"
#include "plot/PlotRenderer.h"

#include <QWidget>

#include <memory>

class ParamEditor;
class ParamModel;
class QMenu;
class PageCurves;
class SkinSet;

// The console's frequency-response plot: draws the page's curves through
// PlotRenderer's layers and lets the user edit the points on it; its edits
// go through the console's ParamEditor, where the transmit pump takes them.
// The widget only translates Qt events; paintEvent copies the finished
// layer. The model, curves, editor and skins must outlive it.
class CurvePlot : public QWidget, public CurveView {
public:
    static constexpr int kDefaultWidth = 1006;
    static constexpr int kDefaultHeight = 154;

    CurvePlot(const ParamModel &model, PageCurves &curves, ParamEditor &edits, const SkinSet &skins,
              Clock *clock = nullptr, QWidget *parent = nullptr);
    // clock runs the redraw, fade, long-press and wheel timers (a QtClock of
    // the plot's own when null).
    ~CurvePlot() override;

    // CurveView
    void PageCurvesRebuilt(bool keepTimersOff) override;
    void PointUpdated(bool selectionChanged) override;

    // One tick of the console's 50 ms base timer: the selected marker pulses.
    // Without one on show the plot is not redrawn (an idle console would
    // otherwise repaint it four times a second for nothing).
    // A flip redraws only the markers, and repaints only the selected one.
    void PulseTick();

    // Shutdown: every timer of the plot stops (redraw, idle, fade, long
    // press, wheel step).
    void StopTimers() {
        animation_.Halt();
        editor_.StopTimers();
    }

    // The menu a right click away from every point pops up (null: none).
    // A right press on a point is the point's right-drag, never the menu.
    // The menu must outlive the plot or be unset first.
    void SetContextMenu(QMenu *menu) { contextMenu_ = menu; }
    QMenu *ContextMenu() const { return contextMenu_; }

    const PlotRenderer &Renderer() const { return renderer_; }
    const PlotAnimation &Animation() const { return animation_; }
    const PlotEditor &Editor() const { return editor_; }

    QSize sizeHint() const override { return {kDefaultWidth, kDefaultHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void Redraw();

    PageCurves &curves_;
    std::unique_ptr<Clock> ownClock_; // a QtClock when none was handed in
    Clock &clock_;                    // every timer of the plot
    PlotRenderer renderer_;
    PlotAnimation animation_;
    PlotEditor editor_;
    QMenu *contextMenu_ = nullptr;
};
