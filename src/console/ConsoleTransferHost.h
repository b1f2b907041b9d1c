#pragma once

#include "console/InputBlocker.h"
#include "link/TransferHost.h"

#include <functional>

class ConsoleWindow;
class QWidget;

// What a bulk transfer asks of the console's windows, done by the console
// window (ConsoleWindow) and the application frame. The host exists before
// the windows (the link is built first); until Attach, and after the windows
// are gone, the window's part does nothing.
//
// Disabling keeps input away from the window (and the frame with its menus)
// without greying the controls; the exit button stays usable, so that the
// program can be left while the speaker does not answer.
//
// The undo history is the console window's (ConsoleWindow::UndoClear). The
// other windows (record level, rights, program manager) plug in through the
// hooks; without them the record window has nothing to close and the
// administrator check passes. While the program manager is open, its
// progress bar follows the console's (programManagerProgress).
class ConsoleTransferHost : public TransferHost {
public:
    static inline const QString kExitButton = QStringLiteral("cmdExit");

    ConsoleTransferHost();

    void Attach(ConsoleWindow *window, QWidget *windowWidget, QWidget *frame);
    void Detach() { Attach(nullptr, nullptr, nullptr); }

    void SetConsoleEnabled(bool enabled, bool withFrame) override;
    void SetProgressVisible(bool visible) override;
    void CloseRecordLevelWindow() override;
    void SetLevelSliderMaxima(const std::array<int32_t, 3> &maxima) override;
    AdminCheckResult AdminCheck() override;
    void ShowBassState(uint8_t bassMode, uint8_t bassAutoControl) override;
    void RefreshAllControls() override;
    void UndoClear() override;

    bool ConsoleEnabled() const;
    bool FrameEnabled() const;

    std::function<void()> closeRecordLevelWindow;
    std::function<AdminCheckResult()> adminCheck;
    std::function<void()> undoClear;
    std::function<void(bool)> programManagerProgress; // while that window is open

private:
    ConsoleWindow *window_ = nullptr;
    QWidget *windowWidget_ = nullptr;
    QWidget *frame_ = nullptr;
    InputBlocker blocker_;
};
