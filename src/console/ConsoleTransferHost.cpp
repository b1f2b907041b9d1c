/*
 * Routes bulk-transfer requests to the attached console window and to the optional hooks of the
 * other windows, and blocks input to the window and frame through one blocker that exempts the
 * exit button. With nothing attached the window calls are skipped while the hooks still run.
 */
#include "console/ConsoleTransferHost.h"

#include "console/ConsoleWindow.h"

#include <QWidget>

ConsoleTransferHost::ConsoleTransferHost() : blocker_({kExitButton}) {}

void ConsoleTransferHost::Attach(ConsoleWindow *window, QWidget *windowWidget, QWidget *frame) {
    // The old widgets are unblocked before being replaced, so a window swapped or detached
    // mid-transfer is not left blocked.
    blocker_.SetBlocked(windowWidget_, false);
    blocker_.SetBlocked(frame_, false);
    window_ = window;
    windowWidget_ = windowWidget;
    frame_ = frame;
}

void ConsoleTransferHost::SetConsoleEnabled(bool enabled, bool withFrame) {
    blocker_.SetBlocked(windowWidget_, !enabled);
    if (withFrame) blocker_.SetBlocked(frame_, !enabled);
}

bool ConsoleTransferHost::ConsoleEnabled() const {
    // True only when neither the window nor the frame is blocked; a transfer that disabled only
    // the window still reports false.
    return !blocker_.IsBlocked(windowWidget_) && !blocker_.IsBlocked(frame_);
}

bool ConsoleTransferHost::FrameEnabled() const {
    return !blocker_.IsBlocked(frame_);
}

void ConsoleTransferHost::SetProgressVisible(bool visible) {
    if (window_) window_->SetProgressVisible(visible);
    if (programManagerProgress) programManagerProgress(visible);
}

void ConsoleTransferHost::CloseRecordLevelWindow() {
    if (window_) window_->CloseRecordLevelWindow();
    if (closeRecordLevelWindow) closeRecordLevelWindow();
}

void ConsoleTransferHost::SetLevelSliderMaxima(const std::array<int32_t, 3> &maxima) {
    if (window_) window_->SetLevelSliderMaxima(maxima);
}

AdminCheckResult ConsoleTransferHost::AdminCheck() {
    return adminCheck ? adminCheck() : AdminCheckResult::Passed;
}

void ConsoleTransferHost::ShowBassState(uint8_t bassMode, uint8_t bassAutoControl) {
    if (window_) window_->ShowBassState(bassMode, bassAutoControl);
}

void ConsoleTransferHost::RefreshAllControls() {
    if (window_) window_->RefreshAllControls();
}

void ConsoleTransferHost::UndoClear() {
    if (window_) window_->UndoClear();
    if (undoClear) undoClear();
}
