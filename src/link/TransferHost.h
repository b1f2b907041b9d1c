#pragma once

#include <array>
#include <cstdint>

// Outcome of the administrator check that ends every read of a mode into
// the live store.
enum class AdminCheckResult {
    Passed,         // guest mode, or the password was confirmed
    ExchangeFailed, // the Password exchange got no reply (already reported)
    Refused,        // the user failed the check; the application is closing
};

// What a bulk mode transfer asks of the windows around it. The console
// implements it; the command-line tool and the tests have their own.
class TransferHost {
public:
    virtual ~TransferHost() = default;

    // Disables or enables the console window, and with withFrame the
    // application frame as well, against edits during a transfer.
    virtual void SetConsoleEnabled(bool enabled, bool withFrame) = 0;

    // Shows or hides the console window's progress bar, and the program
    // manager's while that window is open.
    virtual void SetProgressVisible(bool visible) = 0;

    // Closes the record-level window, which shows values about to change.
    virtual void CloseRecordLevelWindow() = 0;

    // Maxima of the console's first three sliders (MyScrollBar 0, 1, 2),
    // which the speaker reports at addresses 22, 278 and 812.
    virtual void SetLevelSliderMaxima(const std::array<int32_t, 3> &maxima) = 0;

    // Asks for the administrator password when RightsMode is set.
    virtual AdminCheckResult AdminCheck() = 0;

    // Shows BassMode and BassAutoControl on their buttons.
    virtual void ShowBassState(uint8_t bassMode, uint8_t bassAutoControl) = 0;

    // Writes the store back into every control and recomputes the curves.
    virtual void RefreshAllControls() = 0;

    // Empties the undo and redo history.
    virtual void UndoClear() = 0;

    // A block of the running transfer went through: done of total. For
    // hosts that show counts (the command-line tool on a terminal).
    virtual void BlockDone(int done, int total) {
        (void)done;
        (void)total;
    }
};
