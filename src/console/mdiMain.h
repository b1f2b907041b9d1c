#pragma once

#include "link/ConnectionSettings.h"
#include "link/TransferHost.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>

class ConsoleObjects;
struct ConsoleServices;
class ConsoleShutdown;
class ConsoleWindow;
class MainMenus;
class frmProgram2;
class frmProgramManager;

// The application frame, captioned "Tavimora": the menu bar, the console
// window inside it, the transport chosen at start-up and from the menu, the
// other windows opened from the menus, and the shutdown.
//
// The console window is made by the factory handed in (frmEQ in the program,
// a stand-in in tests). It must be a QWidget that implements ConsoleWindow
// and emits exitRequested(), minimiseRequested() and connectStatusClicked();
// keyMenuRequested(QPoint) pops up the key menu there (the effect and
// recording windows the console window opens itself). The frame takes the place and size the window
// gave itself (else its size hint) plus the menu bar.
//
// Start-up (Load): program icon; the saved transport with its check mark;
// the console window (MainReady set); the library folder reported in one
// line on stdout, and with a message when it could not be created; the
// transports loaded; the start sync armed; the link indicator shown.
//
// The administrator check of every read of the speaker's mode runs here: in
// administrator mode, when the speaker refuses the built-in candidate, the
// confirmation dialog CmdPassword asks; a user who does not confirm gets
// the three-line message and the frame closes, which ends the program.
//
// The title carries the unsaved mark of offline edits (Qt's "[*]", shown
// as "Tavimora*"). Leaving by the exit button or by closing the frame with
// unsaved offline edits first asks (OfflineWork::MayLeave) and may stay; a
// refused administrator check and scripted runs leave without asking.
//
// Unload: the window's timers stopped, the windows opened from the menus
// closed (the most recent first), the transports unloaded, MainReady cleared,
// the frame hidden, then Unloaded() (the program ends there with code 0).
// The objects themselves are destroyed by their owner after the event loops
// have returned, so nothing still on the stack loses its window.
class mdiMain : public QMainWindow {
    Q_OBJECT
public:
    using WindowFactory = std::function<QWidget *(ConsoleServices &, QWidget *parent)>;

    static inline const QString kCaption = QStringLiteral("Tavimora");
    static inline const QString kProgramManagerRefusal =
        QStringLiteral("当前模式号为11，无法进入程序管理设置！");
    static inline const QString kNotYetText = QStringLiteral("此功能尚未提供。");
    static constexpr int kModeEleven = 10; // CurrentMode counts from 0

    mdiMain(ConsoleObjects &objects, WindowFactory createWindow, QWidget *parent = nullptr);
    ~mdiMain() override;

    void Load();

    bool MainReady() const { return mainReady_; }
    ConsoleWindow *Window() const { return window_; }
    // The open program manager, null while closed.
    frmProgramManager *ProgramManager() const;
    QWidget *WindowWidget() const { return windowWidget_; }
    MainMenus &Menus() const { return *menus_; }
    ConsoleShutdown &Shutdown() const { return *shutdown_; }

    // Menu handlers.
    void Cmd_USB_Click();
    void Cmd_WIFI_Click();
    void cmdSetIP_Click();
    void CmdProgramSetup_Click();
    void CmdStartupSettings_Click();
    void CmdPrePassManager_Click();

    // A non-modal window opened from the frame, closed at unload.
    void TrackWindow(QWidget *window);

    // The rights window while it is open, else null.
    frmProgram2 *RightsWindow() const;

    // AdminCheck of the transfer host (see above).
    AdminCheckResult RunAdminCheck();

signals:
    void Unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void OnExitRequested();
    void ShowUnsaved(bool unsaved);
    void OnMinimiseRequested();
    void OnConnectStatusClicked();
    void OnKeyMenuRequested(QPoint globalPos);

private:
    void CreateWindow();
    void ReportLibraryFolder();
    void NotYet();
    void Unload();
    // The exit button's and the frame's close: asks about offline edits, then
    // the shutdown.
    void RequestExit();

    ConsoleObjects &objects_;
    WindowFactory createWindow_;
    MainMenus *menus_ = nullptr;
    std::unique_ptr<ConsoleShutdown> shutdown_;
    ConsoleWindow *window_ = nullptr;
    QWidget *windowWidget_ = nullptr;
    QList<QPointer<QWidget>> opened_; // in opening order
    QPointer<frmProgram2> rights_;
    QPointer<frmProgramManager> programManager_;
    bool mainReady_ = false;
    bool unloaded_ = false;
    bool mustClose_ = false; // refused administrator check: no question
};
