/*
 * Tracks the images with two indexes. A snapshot writes the slot above undoIndex_, shifting the
 * array down when it is full. StepBack snapshots the current state, then moves two slots below it.
 * StepForward returns the slot two above. For example, with an edit snapshot in slot 4, an undo
 * writes the current state to 5, returns 4 and leaves undoIndex_ at 3. A redo then returns 5 and
 * sets undoIndex_ to 4, and redo ends because undoTop_ 5 is below 4 + 2.
 */
#include "model/UndoHistory.h"

#include "model/ParamModel.h"

#include <algorithm>
#include <stdexcept>

UndoHistory::UndoHistory() : images_(std::make_unique<std::array<UndoImage, kSlots>>()) {}

void UndoHistory::UndoSnapshot(const ParamModel &model, SnapshotCause cause) {
    int target;
    // When the history is full, slot 29 is rewritten after the shift, so undoIndex_ stays 29 and
    // the oldest image is lost.
    if (undoIndex_ >= kSlots - 1) {
        UndoShift();
        undoIndex_ = kSlots - 1;
        target = kSlots - 1;
    } else {
        target = ++undoIndex_;
    }
    model.RecordUndoImage((*images_)[target]);
    if (cause == SnapshotCause::NewEdit)
        undoTop_ = undoIndex_;
    else if (undoTop_ < undoIndex_)
        undoTop_ = undoIndex_;
}

void UndoHistory::UndoShift() {
    auto &images = *images_;
    std::move(images.begin() + 1, images.end(), images.begin());
}

bool UndoHistory::NoteEdit(const ParamModel &model) {
    if (groupOpen_) return false;
    groupOpen_ = true;
    UndoSnapshot(model, SnapshotCause::NewEdit);
    return true;
}

void UndoHistory::UndoClear() {
    undoIndex_ = -1;
    undoTop_ = -1;
    groupOpen_ = false;
}

std::optional<int> UndoHistory::StepBack(const ParamModel &model) {
    if (!CanUndo()) return std::nullopt;
    groupOpen_ = false;
    UndoSnapshot(model, SnapshotCause::BeforeUndo);
    const int slot = --undoIndex_;
    --undoIndex_;
    return slot;
}

std::optional<int> UndoHistory::StepForward() {
    if (!CanRedo()) return std::nullopt;
    groupOpen_ = false;
    const int slot = undoIndex_ + 2;
    ++undoIndex_;
    return slot;
}

const UndoImage &UndoHistory::Image(int slot) const {
    if (slot < 0 || slot >= kSlots) throw std::out_of_range("undo slot out of range");
    return (*images_)[slot];
}
