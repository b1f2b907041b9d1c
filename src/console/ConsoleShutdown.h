#pragma once

#include <QString>

#include <functional>
#include <memory>

class ConnectionManager;
class Clock;
class Timer;
class MessageService;
class ModeTransfer;

// The orderly end of the program, started by the console's exit button (or
// by closing the frame):
//
// 1. Closing is set (no more time-out messages, waits end at once) and the
//    pending events run.
// 2. The window's timers, the link's base tick and the start sync stop.
// 3. When an exchange is inside its wait, the stop message is shown and,
//    once it is confirmed, Timer5 unloads the windows 700 ms later; the
//    interrupted exchange meanwhile runs out its transmissions without
//    waiting and fails without a message.
// 4. Otherwise the windows are unloaded at once.
//
// There is no confirmation. Exit runs once: presses during the stop message
// or Timer5 change nothing.
class ConsoleShutdown {
public:
    static constexpr int kTimer5Ms = 700;
    static inline const QString kStopText =
        QStringLiteral("正在停止通信进程，请点击下面的确认，软件会自动关闭。");

    // stopWindowTimers and unload are the window's and the frame's parts.
    ConsoleShutdown(ConnectionManager &link, ModeTransfer &transfer, Clock &clock,
                    MessageService &messages, std::function<void()> stopWindowTimers,
                    std::function<void()> unload);
    ~ConsoleShutdown();

    void Exit();

    bool Started() const { return started_; }
    bool Timer5Active() const;

private:
    ConnectionManager &link_;
    ModeTransfer &transfer_;
    Clock &clock_;
    MessageService &messages_;
    std::function<void()> stopWindowTimers_;
    std::function<void()> unload_;
    std::unique_ptr<Timer> Timer5;
    bool started_ = false;
};
