/*
 * Hosts the plot as a Qt widget. The constructor wires a clock, the renderer, the animation and
 * the editor. Input events go straight to PlotEditor, and the animation's redraw callback has
 * PlotRenderer draw the layers whose final one paintEvent copies. PageCurves calls back through
 * the CurveView methods, which end gestures, stop or restart the fade and redraw the other curves.
 */
#include "plot/CurvePlot.h"

#include "clock/QtClock.h"
#include "curves/PageCurves.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

// Members are built in declaration order: ownClock_ comes before clock_, which binds to it, and
// renderer_ and animation_ come before editor_, which takes both.
CurvePlot::CurvePlot(const ParamModel &model, PageCurves &curves, ParamEditor &edits,
                     const SkinSet &skins, Clock *clock, QWidget *parent)
    : QWidget(parent), curves_(curves), ownClock_(clock ? nullptr : std::make_unique<QtClock>()),
      clock_(clock ? *clock : *ownClock_), renderer_(model, curves, skins),
      animation_(clock_, [this] { Redraw(); }),
      editor_(curves, edits, animation_, renderer_.Geometry(), clock_) {
    // Strong focus lets the plot receive the arrow, Home and End keys. The opaque flag holds
    // because paintEvent covers every rect it is asked for.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    curves_.SetView(this);
}

// Unregisters so that PageCurves stops calling a view that is going away.
CurvePlot::~CurvePlot() {
    curves_.SetView(nullptr);
}

void CurvePlot::Redraw() {
    renderer_.DrawPlot(animation_.Look());
    animation_.NoteDrawn();
    update();
}

void CurvePlot::PulseTick() {
    if (!animation_.PulseTick() || !renderer_.SelectedMarkerShown()) return;
    const bool markersOnly = renderer_.DrawPulse(animation_.Look());
    animation_.NoteDrawn();
    if (markersOnly)
        update(renderer_.PulseRect());
    else
        update();
}

void CurvePlot::PageCurvesRebuilt(bool keepTimersOff) {
    editor_.EndGesture();
    animation_.Halt();
    renderer_.DrawOtherCurves();
    // A rebuild that wants the timers off leaves them stopped by Halt and skips the redraw.
    if (keepTimersOff) return;
    animation_.StartIdle();
    animation_.RequestRedraw();
}

void CurvePlot::PointUpdated(bool selectionChanged) {
    if (selectionChanged) renderer_.DrawOtherCurves();
    animation_.Restart();
}

void CurvePlot::paintEvent(QPaintEvent *event) {
    QPainter p(this);
    // Only what needs repainting: a pulse repaints one marker's square.
    if (renderer_.HasLayers()) {
        const QImage &image = renderer_.FinalLayer();
        const QRectF r(event->rect());
        // For example, at a ratio of 2 the widget rect at (10, 10) sized 20x20 copies the image
        // pixels at (20, 20) sized 40x40.
        const qreal dpr = image.devicePixelRatio(); // the source is in the image's pixels
        p.drawImage(r, image, QRectF(r.topLeft() * dpr, r.size() * dpr));
    } else {
        p.fillRect(rect(), Qt::black);
    }
}

void CurvePlot::resizeEvent(QResizeEvent *) {
    // Too small (a minimised console) keeps the previous layers and curves.
    if (!PlotRenderer::Drawable(width(), height())) return;
    // The curves are resized before the renderer. When the renderer reports no resize, its layers
    // stay as they were and nothing is redrawn.
    curves_.Resize(width()); // the layers are drawn on the new grid
    if (!renderer_.Resize(width(), height(), devicePixelRatioF())) return;
    curves_.DrawPageWave(curves_.Page(), curves_.EffectEqGroup(), true);
    Redraw();
}

void CurvePlot::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        editor_.MousePress(event->position(), event->button() == Qt::RightButton);
}

void CurvePlot::contextMenuEvent(QContextMenuEvent *event) {
    event->accept();
    if (!contextMenu_ || editor_.Dragging() || editor_.QDragging()) return;
    // A mouse-opened menu over a point is suppressed, while a keyboard-opened one pops up
    // regardless of the pointer.
    if (event->reason() == QContextMenuEvent::Mouse && editor_.PickAt(event->pos()) >= 0) return;
    contextMenu_->popup(event->globalPos());
}

void CurvePlot::mouseMoveEvent(QMouseEvent *event) {
    editor_.MouseMove(event->position());
}

void CurvePlot::mouseReleaseEvent(QMouseEvent *) {
    editor_.MouseRelease();
}

void CurvePlot::keyPressEvent(QKeyEvent *event) {
    editor_.KeyPress(event->key(), event->isAutoRepeat());
}

void CurvePlot::keyReleaseEvent(QKeyEvent *event) {
    editor_.KeyRelease(event->key(), event->isAutoRepeat());
}

void CurvePlot::wheelEvent(QWheelEvent *event) {
    // Only the vertical wheel turn is passed on, and the event is accepted even when PlotEditor
    // ignores it.
    editor_.Wheel(event->angleDelta().y(), event->modifiers().testFlag(Qt::ControlModifier));
    event->accept();
}

void CurvePlot::focusOutEvent(QFocusEvent *event) {
    // Without this, a held arrow key whose release goes to another widget would leave the
    // long-press timer moving the frequency.
    editor_.CancelHeldKey();
    QWidget::focusOutEvent(event);
}
