#pragma once

#include "edit/BulkEditHost.h"

#include <QObject>

#include <memory>
#include <span>

struct ConsoleServices;
struct ParamWrite;
class Timer;
class ModeCopy;
class ParamEditor;
class TransmitPump;
class UndoRedo;
class frmEQ;

// The console window's edit handlers: what each control and bottom-bar
// command does when the user operates it. Every parameter edit goes through
// the window's ParamEditor (StoreWrite into the edit slot, slot 0 for
// globals; curve point in step; undo noted by gesture for sliders, by
// snapshot for combo boxes, switches and the input selector, never for
// addresses of 2048 and above). What an edit leaves pending is handed at
// once to the transmit pump, which keeps every distinct address in the order
// first edited, so no edit of another address is lost between two ticks.
//
// Also owns the undo history (UndoRedo), the two copy commands (ModeCopy),
// the transmit pump (tmrTransIns) and the key-shift reset (timerToneReset),
// all on the console's clock, and wires the undo/redo/copy buttons and the
// keys Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z.
//
// Created by the window at the end of its load; the window outlives it.
class ConsoleEditor : public QObject, private BulkEditHost {
    Q_OBJECT

public:
    static constexpr int kToneResetMs = 500; // timerToneReset
    static constexpr int kKeyShiftAddr = 2598;
    static constexpr int kKeyShiftNone = 5; // "Key: 0"
    static constexpr int kBassModeAddr = 2590;
    static constexpr int kBassAutoAddr = 2591;
    static constexpr int kInputSelectAddr = 23;
    static constexpr int kFbxAddr = 2572, kFbx2Addr = 2573;
    static constexpr int kCommonMuteAddr = 2593;
    static constexpr int kReverbModeAddr = 810;

    ConsoleEditor(frmEQ &window, ConsoleServices &services, ParamEditor &edits);
    ~ConsoleEditor() override;

    UndoRedo &History() { return *undo_; }
    ModeCopy &Copies() { return *copies_; }
    TransmitPump &Pump() { return *pump_; }
    bool ToneResetActive() const;

    // Handlers, by the control arrays they serve.
    void SliderEdited(int i);
    void ComboEdited(int i);
    void SwitchEdited(int i);
    void InputSelected(int k);
    void FbxSelected(int k);
    void Fbx2Selected(int k);
    void ChannelMuteEdited(int i);
    void CommonMuteEdited(int i);
    void BypassEdited();
    void BassModeClicked(int k);
    void AutoControlToggled();
    void AutoControlChosen(int k);
    // A choice of the "变调菜单" pop-up: 0 ... 10 for "Key: -5" ... "Key: +5".
    void KeyShiftChosen(int k);
    void ResetPage();
    // Many writes at once (a filter import) as one undo step: each address
    // is edited through the window's edit path, so it is queued for the
    // pump like any edit while online; the controls are refreshed after.
    void ApplyWrites(std::span<const ParamWrite> writes);
    void Undo();
    void Redo();

    // Window unload: no more sends, no more key resets.
    void Unload();

private:
    void Wire();
    // Hands what the edit path left pending to the pump.
    void TakePending();
    void ApplyReverbPreset(int mode);
    bool SendNow(int addr);

    // BulkEditHost
    void SetConsoleEnabled(bool enabled) override;
    void RefreshAllControls() override;
    void HighlightSelectedSlider() override;
    void ShowBassState(uint8_t bassMode, uint8_t bassAutoControl) override;
    void ShowUndoState(bool canUndo, bool canRedo) override;

    frmEQ &w_;
    ConsoleServices &s_;
    ParamEditor &edits_;
    std::unique_ptr<TransmitPump> pump_;
    std::unique_ptr<UndoRedo> undo_;
    std::unique_ptr<ModeCopy> copies_;
    std::unique_ptr<Timer> toneReset_;
};
