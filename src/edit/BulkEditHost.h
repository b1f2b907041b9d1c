#pragma once

#include <cstdint>

// What undo, redo and the copies ask of the console window. The console
// implements it in a few lines; tests record the calls. Messages and
// questions go through the MessageService instead.
class BulkEditHost {
public:
    virtual ~BulkEditHost() = default;

    // Disables or enables the console window (no edits while an undo or
    // redo writes the store and sends).
    virtual void SetConsoleEnabled(bool enabled) = 0;

    // Writes the store back into every control and recomputes the curves.
    virtual void RefreshAllControls() = 0;

    // Marks the slider of the selected curve point again after a refresh.
    virtual void HighlightSelectedSlider() = 0;

    // Shows BassMode on the two bass-mode buttons (cmdBassMode 0 pressed for
    // singing, 1 for dancing) and BassAutoControl on its button.
    virtual void ShowBassState(uint8_t bassMode, uint8_t bassAutoControl) = 0;

    // Whether an undo and a redo step are possible, for cmdUndo/cmdRedo.
    // Called after every change of the history.
    virtual void ShowUndoState(bool canUndo, bool canRedo) = 0;
};
