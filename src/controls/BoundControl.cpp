/*
 * Refresh marks the cached layers stale and redraws at once only while visible; showEvent and
 * painting draw stale layers through EnsureLayers.
 */
#include "controls/BoundControl.h"

void BoundControl::SetAddr(int addr) {
    addr_ = addr;
    AddrChanged();
}

void BoundControl::Refresh() {
    layersStale_ = true;
    if (isVisible()) EnsureLayers();
    update();
}

void BoundControl::EnsureLayers() {
    if (!layersStale_) return;
    layersStale_ = false;
    MakeLayers();
}

void BoundControl::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    EnsureLayers();
}
