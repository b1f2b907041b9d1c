#pragma once

// The two calls by which edits reach the undo history. UndoRedo (edit)
// implements them; the edit path (ParamEditor) calls them before it writes
// the store, and only for per-bass-mode addresses.
class UndoNotes {
public:
    virtual ~UndoNotes() = default;

    // A slider or plot movement is about to write the store: one snapshot at
    // the start of a gesture, which the history ends after a quiet second.
    virtual void UndoNoteEdit() = 0;

    // A discrete change (combo box, switch button, input selector) is about
    // to write the store: a snapshot every time.
    virtual void UndoSnapshot() = 0;
};
