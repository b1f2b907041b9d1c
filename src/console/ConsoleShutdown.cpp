/*
 * Runs the stop sequence once: closing is set and pending events drained, the timers stop, and the
 * windows unload either at once or 700 ms after the stop message when an exchange is inside its
 * wait.
 */
#include "console/ConsoleShutdown.h"

#include "link/ConnectionManager.h"
#include "clock/Clock.h"
#include "link/ModeTransfer.h"
#include "model/MessageService.h"

ConsoleShutdown::ConsoleShutdown(ConnectionManager &link, ModeTransfer &transfer, Clock &clock,
                                 MessageService &messages, std::function<void()> stopWindowTimers,
                                 std::function<void()> unload)
    : link_(link), transfer_(transfer), clock_(clock), messages_(messages),
      stopWindowTimers_(std::move(stopWindowTimers)), unload_(std::move(unload)) {}

ConsoleShutdown::~ConsoleShutdown() = default;

bool ConsoleShutdown::Timer5Active() const {
    return Timer5 && Timer5->IsActive();
}

void ConsoleShutdown::Exit() {
    if (started_) return;
    started_ = true;
    link_.SetClosing();
    clock_.RunPending();
    if (stopWindowTimers_) stopWindowTimers_();
    link_.StopBaseTick();
    transfer_.StopStartSyncTimer();
    if (link_.InWait()) {
        messages_.Warning(kStopText);
        // Warning returns before the timer starts, so the 700 ms count from then; Timer5 stays
        // null unless this path runs, which Timer5Active checks.
        Timer5 = clock_.CreateTimer(
            [this] {
                Timer5->Stop();
                unload_();
            },
            TimerMode::SingleShot);
        Timer5->Start(kTimer5Ms);
        return;
    }
    unload_();
}
