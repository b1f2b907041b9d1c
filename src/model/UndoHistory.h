#pragma once

#include "model/UndoImage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class ParamModel;

// The undo and redo history: up to 30 full images (UndoImage) of the
// per-bass-mode addresses of the slot being edited, and where the user
// stands in them. Pure bookkeeping: it reads the store for snapshots and
// says which image to write back; writing it back (and sending it) is the
// caller's (see edit/UndoRedo).
//
// UndoIndex is the slot most recently written or stepped to (-1 when
// empty), UndoTop the highest slot reachable by redo (-1 when empty).
// Undo is possible while UndoIndex >= 0, redo while UndoTop >= UndoIndex + 2.
//
// A snapshot taken for a new edit ends the redo steps (UndoTop = UndoIndex),
// so that a redo can never jump over the newest edit and lose it; the
// snapshot that Undo takes of the current state keeps them.
//
// The images live on the heap (30 x 2048 records) for the object's life.
class UndoHistory {
public:
    static constexpr int kSlots = 30;

    // Why a snapshot is taken: for a new edit (ends the redo steps), or by
    // Undo to keep the current state for a redo.
    enum class SnapshotCause { NewEdit, BeforeUndo };

    UndoHistory();

    int32_t UndoIndex() const { return undoIndex_; }
    int32_t UndoTop() const { return undoTop_; }
    // True while an edit gesture is under way (NoteEdit opened it and the
    // gesture time-out has not closed it yet).
    bool UndoGroupOpen() const { return groupOpen_; }

    bool CanUndo() const { return undoIndex_ >= 0; }
    bool CanRedo() const { return undoTop_ >= undoIndex_ + 2; }

    // Records the edit slot of the store as the newest image; when the
    // history is full the oldest image is dropped (UndoShift).
    void UndoSnapshot(const ParamModel &model, SnapshotCause cause = SnapshotCause::NewEdit);

    // Drops the oldest image: every image moves down one slot; slot 29
    // keeps its old contents until the next snapshot overwrites it.
    void UndoShift();

    // The history's part of a gesture edit: the first edit of a gesture
    // opens the group and takes a snapshot; the following ones take none.
    // True when a snapshot was taken.
    bool NoteEdit(const ParamModel &model);

    // Ends the current gesture, so that the next edit takes a snapshot.
    void CloseGroup() { groupOpen_ = false; }

    // Empties the history (the images stay, unreachable) and ends the
    // current gesture.
    void UndoClear();

    // One undo step: snapshots the current state (for redo), then moves
    // back. Returns the slot whose image is to be written back, nothing when
    // there is nothing to undo. Ends the current gesture.
    std::optional<int> StepBack(const ParamModel &model);

    // One redo step: returns the slot whose image is to be written back,
    // nothing when there is nothing to redo. Ends the current gesture.
    std::optional<int> StepForward();

    // The image in slot 0 ... 29 (std::out_of_range otherwise).
    const UndoImage &Image(int slot) const;

private:
    std::unique_ptr<std::array<UndoImage, kSlots>> images_;
    int32_t undoIndex_ = -1;
    int32_t undoTop_ = -1;
    bool groupOpen_ = false;
};
