#pragma once

#include "model/UndoHistory.h"
#include "model/UndoNotes.h"

#include <memory>

class BulkEditHost;
class CommandSender;
class ConnectionManager;
class Clock;
class Timer;
class ParamModel;

// Undo and redo of the console's edits: the history (model/UndoHistory)
// with its gesture time-out, and the write-back of an image into the store
// with the sends it needs.
//
// Edit paths call UndoSnapshot before a one-off change of a per-bass-mode
// parameter (combo boxes, switches, input selector, page reset) and
// UndoNoteEdit before every write of a gesture (sliders, plot drags and
// keys): a gesture is a run of edits less than kMoveTimeoutMs apart and
// costs one snapshot and one undo step (UndoNotes, the interface the edit
// path ParamEditor calls). Neither is called for addresses of
// 2048 and above. UndoClear empties the history; the console calls it on
// load, on a bass-mode switch and on both auto-control buttons, and
// TransferHost::UndoClear (reads from the speaker, mode writes, opened mode
// files) leads here too.
//
// Undo and Redo are what cmdUndo and cmdRedo run; the shortcuts kUndoKeys
// and kRedoKeys run exactly the same. While online each changed address is
// sent at once, one WriteParam frame each, and the first failed send ends
// the write-back (the exchange has reported it; later addresses keep their
// values); the index moves and the controls are refreshed in every case.
// The console window is disabled while the store is written and enabled
// again whatever happens.
class UndoRedo : public UndoNotes {
public:
    static constexpr int kMoveTimeoutMs = 1000; // tmrMoveTimeout
    // Key sequences (QKeySequence text) that act as the buttons.
    static constexpr const char *kUndoKeys[] = {"Ctrl+Z"};
    static constexpr const char *kRedoKeys[] = {"Ctrl+Y", "Ctrl+Shift+Z"};

    // Everything handed in outlives this object. The gesture time-out runs
    // on `clock`.
    UndoRedo(ParamModel &model, CommandSender &sender, ConnectionManager &link, Clock &clock,
             BulkEditHost &host);
    ~UndoRedo() override;

    // Records the current state as a new undo step (ends the redo steps).
    void UndoSnapshot() override;
    // The undo part of one gesture edit, before the store is written: a
    // snapshot when no gesture is open, and the time-out restarted.
    void UndoNoteEdit() override;
    void Undo();
    void Redo();
    void UndoClear();
    // Shutdown: stops the gesture time-out; an open gesture stays one step.
    void StopTimers();

    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }

    // Writes an image back into the edit slot as an undo step does (window
    // disabled, changed addresses sent while online, stop at the first
    // failed send) without touching the history or refreshing the
    // controls. False when a send failed.
    bool RestoreImage(const UndoImage &image);

    const UndoHistory &History() const { return history_; }

private:
    void ShowState();

    ParamModel &model_;
    CommandSender &sender_;
    ConnectionManager &link_;
    BulkEditHost &host_;
    UndoHistory history_;
    std::unique_ptr<Timer> tmrMoveTimeout_;
    bool restoring_ = false;
};
