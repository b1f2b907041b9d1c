/*
 * Logs each window request from undo, redo and the copies as a string in calls, so tests compare
 * the exact order. The undo-button state goes into two flags instead.
 */
#pragma once

#include "edit/BulkEditHost.h"

#include <QStringList>
#include <functional>

// Records what undo, redo and the copies asked of the window, in order.
class RecordingEditHost : public BulkEditHost {
public:
    void SetConsoleEnabled(bool enabled) override {
        calls << (enabled ? "enable" : "disable");
        // onDisable lets a test act at the moment the window is disabled, for example to start a
        // timer inside a restore's wait.
        if (!enabled && onDisable) onDisable();
    }
    void RefreshAllControls() override { calls << "refresh"; }
    void HighlightSelectedSlider() override { calls << "highlight"; }
    void ShowBassState(uint8_t bassMode, uint8_t bassAuto) override {
        calls << QString("bass %1 %2").arg(bassMode).arg(bassAuto);
    }
    void ShowUndoState(bool canUndo, bool canRedo) override {
        this->canUndo = canUndo;
        this->canRedo = canRedo;
    }

    QStringList calls;
    bool canUndo = false;
    bool canRedo = false;
    std::function<void()> onDisable;
};
