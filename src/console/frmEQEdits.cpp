// The console window's side of the edit path: its undo notes go to the
// history the edit handlers own.

#include "console/ConsoleEditor.h"
#include "console/frmEQ.h"
#include "edit/UndoRedo.h"

void frmEQ::UndoNoteEdit() {
    if (editor_) editor_->History().UndoNoteEdit();
}

void frmEQ::UndoSnapshot() {
    if (editor_) editor_->History().UndoSnapshot();
}

void frmEQ::UndoClear() {
    if (editor_) editor_->History().UndoClear();
}

void frmEQ::KeyShiftChosen(int index) {
    editor_->KeyShiftChosen(index);
}

void frmEQ::StopEditTimers() {
    if (editor_) editor_->History().StopTimers();
}
