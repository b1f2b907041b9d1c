#pragma once

#include <array>
#include <cstdint>

// The surface of the console window (frmEQ) that the application frame and
// the link's transfer hooks use. frmEQ implements it; the frame never reaches
// into the window's controls.
class ConsoleWindow {
public:
    virtual ~ConsoleWindow() = default;

    // Writes the store back into every control of the page on show and the
    // always-visible controls, then recomputes the curves.
    virtual void RefreshAllControls() = 0;

    // Maxima of the common level sliders MyScrollBar 0, 1, 2 (addresses 22,
    // 278 and 812 as reported by the speaker).
    virtual void SetLevelSliderMaxima(const std::array<int32_t, 3> &maxima) = 0;

    // BassMode and BassAutoControl shown on their button pairs.
    virtual void ShowBassState(uint8_t bassMode, uint8_t bassAutoControl) = 0;

    // The link indicator cmdConnectStatus: 1 online, 0 offline or searching,
    // 2 switched off.
    virtual void ShowConnectStatus(int state) = 0;

    // The progress bar C_ProgressBar1 during a bulk transfer.
    virtual void SetProgressVisible(bool visible) = 0;
    virtual void SetProgress(int value, int maximum) = 0;

    virtual int CurrentPage() const = 0;
    virtual void SelectPage(int page) = 0;

    // Shutdown: stops the window's repeating timers (tmrNoOper, tmrGradient,
    // tmrDrawWave, the wheel-delay timer, tmrMoveTimeout) before the stop
    // message can show; the rest (timerToneReset, tmrTransIns) die with the
    // window. Until those timers exist there is nothing to stop.
    virtual void StopTimers() {}

    // An item of the frame's key menu "变调菜单" (cmdSetTone) was chosen:
    // 0 ... 10 for "Key: -5" ... "Key: +5". The frame pops the menu up where
    // the window's keyMenuRequested(QPoint) asks; the key-shift handler comes
    // with the edit path.
    virtual void KeyShiftChosen(int index) { (void)index; }

    // The frame's menu "开机设置": opens the power-on settings window beside
    // the console; false when the window has none (the frame then says so).
    virtual bool OpenStartupSettings() { return false; }

    // A bulk transfer is about to start: the recording level window closes.
    virtual void CloseRecordLevelWindow() {}

    // The undo and redo history is emptied (after a mode was read or
    // written, or a file opened).
    virtual void UndoClear() {}
};
