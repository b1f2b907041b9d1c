#include "FrameFixture.h"

#include "console/ConsoleShutdown.h"
#include "console/MainMenus.h"
#include "console/frmProgramManager.h"
#include "link/ModeTransfer.h"
#include "model/ParamModel.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

class FrameTest : public FrameFixture {
protected:
    FrameTest() : FrameFixture(Options()) {
        // Values the defaults do not have, to see them arrive.
        device.Current().singing[0][device.Layout().PlaceOf(17)->offset + 1] = 77;
        device.Current().singing[10][device.Layout().PlaceOf(2590)->offset + 1] = 1;
    }
    static SpeakerOptions Options() {
        SpeakerOptions o;
        o.initialMode = 3;
        return o;
    }
    // From now on the speaker hears nothing.
    void MakeSpeakerDeaf() { usb.onWrite = nullptr; }
};

TEST_F(FrameTest, FrameCarriesTheMenusOfTheTable) {
    Start();
    EXPECT_EQ(frame->windowTitle(), "Tavimora[*]"); // the unsaved mark's place
    EXPECT_FALSE(frame->windowIcon().isNull());
    QStringList bar;
    for (QAction *a : frame->menuBar()->actions()) bar << a->text();
    EXPECT_EQ(bar, (QStringList{"连接类型", "程序管理", "开机设置", "权限与密码管理"}));
    QStringList connection;
    for (QAction *a : frame->Menus().ConnectionMenu()->actions())
        connection << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(connection, (QStringList{"USB连接", "WIFI连接", "-", "WIFI IP地址设置"}));
    QStringList keys;
    for (QAction *a : frame->Menus().cmdSetTone()->actions()) keys << a->text();
    EXPECT_EQ(keys, (QStringList{"Key: -5", "Key: -4", "Key: -3", "Key: -2", "Key: -1", "Key: 0",
                                 "Key: +1", "Key: +2", "Key: +3", "Key: +4", "Key: +5"}));
    // The window asks for the key menu at its key button.
    frame->show();
    emit window->keyMenuRequested(frame->mapToGlobal(QPoint(20, 20)));
    EXPECT_TRUE(frame->Menus().cmdSetTone()->isVisible());
    frame->Menus().cmdSetTone()->hide();
    frame->Menus().cmdToneID(7)->trigger();
    EXPECT_TRUE(window->calls.contains("key 7"));
}

TEST_F(FrameTest, ProgramManagerRefusedOnModeEleven) {
    Start();
    objects->Device().Transfer().CurrentMode = 10;
    frame->Menus().CmdProgramSetup()->trigger();
    EXPECT_EQ(messages.Texts(), QStringList{mdiMain::kProgramManagerRefusal});
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Warning);
    messages.Clear();
    objects->Device().Transfer().CurrentMode = 9;
    frame->Menus().CmdProgramSetup()->trigger();
    EXPECT_TRUE(messages.Texts().isEmpty());
    ASSERT_NE(frame->ProgramManager(), nullptr);
    EXPECT_TRUE(frame->ProgramManager()->isVisible());
    // A window of a later issue says so in one line.
    frame->Menus().CmdStartupSettings()->trigger();
    EXPECT_EQ(messages.Texts(), QStringList{mdiMain::kNotYetText});
}

// The speaker is found over USB, the start sync reads its current mode and
// the window gets the values: indicator, maxima, bass state, refresh.
TEST_F(FrameTest, StartSyncRefreshesTheWindow) {
    Start();
    EXPECT_EQ(window->connectStatus, ConnectionManager::kStatusOffline);
    GoOnline();
    EXPECT_EQ(window->connectStatus, ConnectionManager::kStatusOnline);
    EXPECT_EQ(objects->Device().Transfer().CurrentMode, 3);
    const ParamTable &store = objects->Model().ParamStore();
    EXPECT_EQ(store[0][17].Value, 77);
    const QStringList expected{"status 1",
                               "progress on",
                               QString("maxima %1 %2 %3")
                                   .arg(store[0][22].Value)
                                   .arg(store[0][278].Value)
                                   .arg(store[0][812].Value),
                               "bass 1 0",
                               "refresh",
                               "progress off"};
    EXPECT_EQ(window->calls.mid(window->calls.indexOf("status 1")), expected);
    EXPECT_TRUE(objects->Host().ConsoleEnabled());
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// Input is kept from the window and the menus during a transfer, except the
// exit button; nothing is greyed.
TEST_F(FrameTest, TransferBlocksInputButNotTheExitButton) {
    Start();
    frame->show();
    int exits = 0;
    QObject::connect(window, &StandInWindow::exitRequested, [&] { ++exits; });
    objects->Host().SetConsoleEnabled(false, true);
    EXPECT_FALSE(objects->Host().FrameEnabled());
    QTest::mouseClick(window->page, Qt::LeftButton);
    EXPECT_FALSE(window->calls.contains("page click"));
    EXPECT_TRUE(window->page->isEnabled());
    // The exit button stays usable (the shutdown itself is tried below).
    QObject::disconnect(window, &StandInWindow::exitRequested, frame.get(), nullptr);
    QTest::mouseClick(window->exit, Qt::LeftButton);
    EXPECT_EQ(exits, 1);
    objects->Host().SetConsoleEnabled(true, true);
    QTest::mouseClick(window->page, Qt::LeftButton);
    EXPECT_TRUE(window->calls.contains("page click"));
}

TEST_F(FrameTest, ExitWhileIdleUnloadsAtOnce) {
    Start();
    frame->show();
    GoOnline();
    emit window->exitRequested();
    EXPECT_TRUE(Link().Closing());
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(frame->MainReady());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(window->calls.contains("stop timers"));
    EXPECT_EQ(Transports().Wifi(), nullptr);
    EXPECT_TRUE(messages.Texts().isEmpty());
    // Nothing ticks any more: no watchdog message either.
    clock.Advance(10000);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// Exit while an exchange waits for the speaker: the stop message, the unload
// 700 ms after it was confirmed, and never the time-out message.
TEST_F(FrameTest, ExitDuringAWaitingExchange) {
    Start();
    frame->show();
    GoOnline();
    MakeSpeakerDeaf();
    auto press = clock.CreateTimer([&] { emit window->exitRequested(); }, TimerMode::SingleShot);
    press->Start(100);
    int64_t confirmedAt = -1;
    messages.SetWhileShown([&] { confirmedAt = clock.NowMs(); });
    const bool ok = objects->Device().SendCommand(Command::ReadCurrentMode, 0, 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(messages.Texts(), QStringList{ConsoleShutdown::kStopText});
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(unloads, 0);
    EXPECT_TRUE(frame->MainReady());
    clock.Advance(confirmedAt + ConsoleShutdown::kTimer5Ms - 1 - clock.NowMs());
    EXPECT_EQ(unloads, 0);
    clock.Advance(1);
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(frame->MainReady());
    // A second press during the stop changes nothing.
    emit window->exitRequested();
    clock.Advance(10000);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(messages.Texts(), QStringList{ConsoleShutdown::kStopText});
}

// The same while the start sync waits for its first block: the window takes
// no input during the transfer, but its exit button does.
TEST_F(FrameTest, ExitButtonWorksWhileTheStartSyncWaits) {
    Start();
    frame->show();
    while (!Link().Online()) clock.Advance(1);
    MakeSpeakerDeaf();
    auto press = clock.CreateTimer(
        [&] {
            ASSERT_FALSE(objects->Host().ConsoleEnabled()) << "the sync should be running";
            QTest::mouseClick(window->exit, Qt::LeftButton);
        },
        TimerMode::SingleShot);
    press->Start(ModeTransfer::kStartSyncMs + 300);
    clock.Advance(ModeTransfer::kStartSyncMs + 300 + ConsoleShutdown::kTimer5Ms);
    EXPECT_EQ(messages.Texts(), QStringList{ConsoleShutdown::kStopText});
    EXPECT_EQ(unloads, 1);
    // The transfer's closing steps ran: the window is usable and refreshed.
    EXPECT_TRUE(objects->Host().ConsoleEnabled());
    EXPECT_TRUE(window->calls.contains("progress off"));
    clock.Advance(10000);
    EXPECT_FALSE(messages.Texts().contains(ConnectionManager::TimeoutText()));
}

TEST_F(FrameTest, ClosingTheFrameIsTheExitButton) {
    Start();
    frame->show();
    EXPECT_TRUE(frame->close()); // idle: the shutdown unloads at once
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(Link().Closing());
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(FrameTest, ConnectionIndicatorClickSwitchesTheLink) {
    Start();
    GoOnline();
    emit window->connectStatusClicked();
    EXPECT_EQ(window->connectStatus, ConnectionManager::kStatusSwitchedOff);
    EXPECT_FALSE(Link().Online());
    emit window->connectStatusClicked();
    EXPECT_EQ(window->connectStatus, ConnectionManager::kStatusOffline);
    GoOnline();
}

} // namespace
