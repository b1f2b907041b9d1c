/*
 * Wires the undo history to the console. Edit paths record snapshots or gesture notes, and Undo
 * and Redo move the history's index and write the chosen image back through RestoreImage. Each
 * change of state is then shown through the host. The gesture timer closes the history's open
 * group once edits pause for kMoveTimeoutMs, and each gesture edit restarts it. restoring_ stays
 * set for the whole write-back, so snapshots, notes and further steps that arrive from events
 * during a send's wait are ignored.
 */
#include "edit/UndoRedo.h"

#include "edit/BulkEditHost.h"
#include "link/CommandSender.h"
#include "link/ConnectionManager.h"
#include "clock/Clock.h"
#include "model/ParamModel.h"

namespace {

// Keeps the console window disabled for its lifetime, also when an error
// leaves the write-back early.
class ConsoleDisabled {
public:
    // The constructor disables the window and the destructor enables it, so a return or exception
    // inside the write-back still re-enables it. Copying is deleted so that one object cannot
    // enable the window twice.
    explicit ConsoleDisabled(BulkEditHost &host) : host_(host) { host_.SetConsoleEnabled(false); }
    ~ConsoleDisabled() { host_.SetConsoleEnabled(true); }
    ConsoleDisabled(const ConsoleDisabled &) = delete;
    ConsoleDisabled &operator=(const ConsoleDisabled &) = delete;

private:
    BulkEditHost &host_;
};

} // namespace

UndoRedo::UndoRedo(ParamModel &model, CommandSender &sender, ConnectionManager &link,
                   Clock &clock, BulkEditHost &host)
    : model_(model), sender_(sender), link_(link), host_(host),
      // Its tick only ends the gesture; later ticks find it ended already.
      tmrMoveTimeout_(clock.CreateTimer([this] { history_.CloseGroup(); })) {}

UndoRedo::~UndoRedo() = default;

void UndoRedo::StopTimers() {
    tmrMoveTimeout_->Stop();
    // Closing the group here does what the stopped timer's tick would have done, so an open
    // gesture still ends as one step.
    history_.CloseGroup();
}

void UndoRedo::UndoSnapshot() {
    if (restoring_) return;
    history_.UndoSnapshot(model_);
    ShowState();
}

void UndoRedo::UndoNoteEdit() {
    if (restoring_) return;
    // The buttons' state is shown only when NoteEdit returns true, not on every edit of a gesture.
    // The time-out is restarted on every call.
    if (history_.NoteEdit(model_)) ShowState();
    tmrMoveTimeout_->Start(kMoveTimeoutMs);
}

void UndoRedo::Undo() {
    // A second step from inside a write-back's wait would interleave with it.
    if (restoring_) return;
    const auto slot = history_.StepBack(model_);
    // No slot means there is no step to take; then nothing is written, refreshed or shown.
    if (!slot) return;
    // The result is not checked: after a failed send the index has moved all the same, and the
    // controls are refreshed.
    RestoreImage(history_.Image(*slot));
    host_.RefreshAllControls();
    ShowState();
}

void UndoRedo::Redo() {
    if (restoring_) return;
    const auto slot = history_.StepForward();
    if (!slot) return;
    RestoreImage(history_.Image(*slot));
    host_.RefreshAllControls();
    ShowState();
}

void UndoRedo::UndoClear() {
    history_.UndoClear();
    ShowState();
}

bool UndoRedo::RestoreImage(const UndoImage &image) {
    // Flag sets restoring_ for this scope and clears it on any exit, so the guards in the other
    // methods hold through every send's wait.
    struct Flag {
        bool &f;
        explicit Flag(bool &flag) : f(flag) { f = true; }
        ~Flag() { f = false; }
    } running(restoring_);
    ConsoleDisabled disabled(host_);
    // The callback runs for each changed address, and true lets the write-back go on. Offline it
    // returns true without sending, so the store is still written. Online the send's result
    // decides, and false ends the write-back at that address. Each frame carries the model's
    // current BassMode.
    return model_.UndoRestore(image, [this](int addr) {
        return !link_.Online() || sender_.SendCommand(Command::WriteParam, model_.BassMode, addr);
    });
}

void UndoRedo::ShowState() {
    host_.ShowUndoState(history_.CanUndo(), history_.CanRedo());
}
