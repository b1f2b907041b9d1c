/*
 * Runs the application frame. The constructor wires the menu actions, the transport switch and the
 * offline-changes flag, and creates a ConsoleShutdown whose callbacks stop the console window's
 * timers and call Unload. Load must follow construction: it builds the console window through the
 * injected factory, drops the link so the frame starts offline on mode 0, installs the host's
 * admin check and starts the sync timer. The program manager and rights windows are single
 * instances kept in guarded pointers and recorded in opened_, which Unload closes newest first.
 * Closing the frame goes through RequestExit, and the close is accepted only once Unload has run.
 */
#include "console/mdiMain.h"

#include "console/CmdPassword.h"
#include "console/ConsoleObjects.h"
#include "console/ConsoleShutdown.h"
#include "console/ConsoleWindow.h"
#include "console/MainMenus.h"
#include "console/OfflineWork.h"
#include "console/TransportSwitch.h"
#include "console/frmIPSet.h"
#include "console/frmProgram2.h"
#include "console/frmProgramManager.h"
#include "controls/WindowIcon.h"
#include "library/AdminCheck.h"
#include "library/PasswordExchange.h"
#include "link/DeviceLink.h"
#include "model/MessageService.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>

mdiMain::mdiMain(ConsoleObjects &objects, WindowFactory createWindow, QWidget *parent)
    : QMainWindow(parent), objects_(objects), createWindow_(std::move(createWindow)) {
    setObjectName(QStringLiteral("mdiMain"));
    // The "[*]" placeholder lets setWindowModified show the unsaved-changes marker in the title.
    setWindowTitle(kCaption + QStringLiteral("[*]"));
    menus_ = new MainMenus(*menuBar(), *this);
    connect(menus_->Cmd_USB(), &QAction::triggered, this, &mdiMain::Cmd_USB_Click);
    connect(menus_->Cmd_WIFI(), &QAction::triggered, this, &mdiMain::Cmd_WIFI_Click);
    connect(menus_->cmdSetIP(), &QAction::triggered, this, &mdiMain::cmdSetIP_Click);
    connect(menus_->CmdProgramSetup(), &QAction::triggered, this, &mdiMain::CmdProgramSetup_Click);
    connect(menus_->CmdStartupSettings(), &QAction::triggered, this,
            &mdiMain::CmdStartupSettings_Click);
    connect(menus_->CmdPrePassManager(), &QAction::triggered, this,
            &mdiMain::CmdPrePassManager_Click);
    connect(menus_, &MainMenus::ToneChosen, this, [this](int index) {
        // A tone chosen before the console window exists, or after unload, is ignored.
        if (mainReady_ && window_) window_->KeyShiftChosen(index);
    });
    TransportSwitch &transports = objects_.Transports();
    connect(&transports, &TransportSwitch::ActiveChanged, menus_, &MainMenus::ShowTransport);

    DeviceLink &device = objects_.Device();
    shutdown_ = std::make_unique<ConsoleShutdown>(
        device.Link(), device.Transfer(), objects_.Environment().clock,
        objects_.Environment().messages,
        [this] {
            if (window_) window_->StopTimers();
        },
        [this] { Unload(); });
    objects_.Offline().Changes().Changed = [this](bool unsaved) { ShowUnsaved(unsaved); };
    ShowUnsaved(objects_.Offline().Unsaved());
}

// The admin check and the Changed callback both capture this frame, so they are cleared before it
// goes.
mdiMain::~mdiMain() {
    // The window goes with the frame; the transfer host must not outlive it.
    objects_.Host().Detach();
    objects_.Host().adminCheck = nullptr;
    objects_.Offline().Changes().Changed = nullptr;
}

void mdiMain::ShowUnsaved(bool unsaved) {
    setWindowModified(unsaved);
}

void mdiMain::Load() {
    SetWindowIcon(*this, objects_.Services().skins);
    menus_->ShowTransport(objects_.Environment().settings.Transport());
    CreateWindow();
    ReportLibraryFolder();
    objects_.Transports().Load();

    ConnectionManager &link = objects_.Device().Link();
    link.DropLink(); // the load ends offline, on mode 0
    objects_.Device().Transfer().CurrentMode = 0;
    // The window's load rebuilt the defaults: nothing there to save.
    objects_.Offline().Changes().MarkSaved();
    objects_.Host().adminCheck = [this] { return RunAdminCheck(); };
    connect(&link, &ConnectionManager::ConnectStatusChanged, this, [this](int status) {
        if (window_) window_->ShowConnectStatus(status);
    });
    // The current status is shown directly, because the signal reports only later changes.
    window_->ShowConnectStatus(link.ConnectStatus());
    objects_.Device().Transfer().StartSyncTimer();
}

void mdiMain::CreateWindow() {
    mainReady_ = true;
    windowWidget_ = createWindow_(objects_.Services(), this);
    window_ = dynamic_cast<ConsoleWindow *>(windowWidget_);
    Q_ASSERT(window_);
    // The window lays itself out for the screen; the frame takes that place
    // and size, with the menu bar on top.
    const QSize wanted = windowWidget_->testAttribute(Qt::WA_Resized) ? windowWidget_->size()
                                                                      : windowWidget_->sizeHint();
    const QPoint at = windowWidget_->pos();
    const bool placed = windowWidget_->testAttribute(Qt::WA_Moved);
    setCentralWidget(windowWidget_);
    resize(wanted.width(), wanted.height() + menuBar()->sizeHint().height());
    // The position is copied only if the window was placed explicitly; otherwise the frame keeps
    // the platform's placement.
    if (placed) move(at);
    objects_.Host().Attach(window_, windowWidget_, this);
    // By name: the window's class is not known here.
    const bool wired =
        connect(windowWidget_, SIGNAL(exitRequested()), this, SLOT(OnExitRequested())) &&
        connect(windowWidget_, SIGNAL(minimiseRequested()), this, SLOT(OnMinimiseRequested())) &&
        connect(windowWidget_, SIGNAL(connectStatusClicked()), this,
                SLOT(OnConnectStatusClicked()));
    // Q_ASSERT checks only in debug builds; the cast to void keeps release builds free of an
    // unused-variable warning.
    Q_ASSERT(wired);
    (void)wired;
    // Optional: the key menu. The effect and recording windows the console
    // window opens itself.
    const QMetaObject *meta = windowWidget_->metaObject();
    // The signal is looked up first, so a window without a key menu causes no failed connection at
    // runtime.
    if (meta->indexOfSignal("keyMenuRequested(QPoint)") >= 0)
        connect(windowWidget_, SIGNAL(keyMenuRequested(QPoint)), this,
                SLOT(OnKeyMenuRequested(QPoint)));
}

void mdiMain::OnKeyMenuRequested(QPoint globalPos) {
    if (mainReady_) menus_->cmdSetTone()->popup(globalPos);
}

void mdiMain::ReportLibraryFolder() {
    const ModeLibraryFolder &library = objects_.Library();
    // The folder description always goes to stdout, flushed at once, and is also shown as a
    // warning when the folder is not usable.
    std::printf("%s\n", qPrintable(library.Describe()));
    std::fflush(stdout);
    if (!library.Usable()) objects_.Environment().messages.Warning(library.Describe());
}

void mdiMain::OnExitRequested() {
    RequestExit();
}

void mdiMain::RequestExit() {
    // The offline MayLeave check is consulted only before shutdown starts and only when the admin
    // check has not forced the close. If it refuses, nothing happens.
    if (!shutdown_->Started() && !mustClose_ && !objects_.Offline().MayLeave()) return;
    shutdown_->Exit();
}

void mdiMain::OnMinimiseRequested() {
    showMinimized();
}

void mdiMain::OnConnectStatusClicked() {
    objects_.Device().Link().ConnectStatusClicked();
}

void mdiMain::Cmd_USB_Click() {
    objects_.Transports().ChooseUsb();
    // The menu shows the transport that is actually active after the choice, not the one clicked.
    menus_->ShowTransport(objects_.Transports().Active());
}

void mdiMain::Cmd_WIFI_Click() {
    objects_.Transports().ChooseWifi();
    menus_->ShowTransport(objects_.Transports().Active());
}

void mdiMain::cmdSetIP_Click() {
    // Modal and on the stack: exec returns only when the dialog closes, and the dialog is
    // destroyed at the end of this handler.
    frmIPSet dialog(objects_.Environment().settings, objects_.Environment().messages,
                    objects_.Transports().Wifi(), &objects_.Device().Link(), this);
    SetWindowIcon(dialog, objects_.Services().skins);
    dialog.exec();
}

void mdiMain::CmdProgramSetup_Click() {
    if (!mainReady_) return;
    // At mode 11 the program manager is refused with a warning.
    if (objects_.Device().Transfer().CurrentMode == kModeEleven) {
        objects_.Environment().messages.Warning(kProgramManagerRefusal);
        return;
    }
    // One program manager at a time: the menu brings an open one forward.
    if (!programManager_ || programManager_->Closed()) {
        programManager_ = new frmProgramManager(objects_, this);
        TrackWindow(programManager_);
        programManager_->Open();
    }
    programManager_->show();
    programManager_->raise();
    programManager_->activateWindow();
}

frmProgramManager *mdiMain::ProgramManager() const {
    return programManager_ && !programManager_->Closed() ? programManager_.data() : nullptr;
}

void mdiMain::CmdStartupSettings_Click() {
    if (mainReady_ && !(window_ && window_->OpenStartupSettings())) NotYet();
}

void mdiMain::CmdPrePassManager_Click() {
    if (!mainReady_) return;
    // One rights window: the menu brings an open one to the front. A closed
    // one is on its way out (deleted later) and is not shown again.
    if (rights_ && !rights_->isVisible()) rights_ = nullptr;
    if (!rights_) {
        rights_ = new frmProgram2(objects_.Services(), this);
        TrackWindow(rights_);
    }
    rights_->show();
    rights_->raise();
    rights_->activateWindow();
}

frmProgram2 *mdiMain::RightsWindow() const {
    return rights_;
}

// The exchange and the dialog lambda refer to locals and live only during check.Run. The second
// callback sets mustClose_, so RequestExit skips the offline check, and then closes the frame.
AdminCheckResult mdiMain::RunAdminCheck() {
    MessageService &messages = objects_.Environment().messages;
    PasswordExchange exchange(objects_.Device());
    AdminCheck check(
        objects_.Model(), exchange, messages,
        [&] {
            CmdPassword dialog(exchange, messages, this);
            SetWindowIcon(dialog, objects_.Services().skins);
            dialog.InputType = 1;
            return dialog.Ask();
        },
        [this] {
            mustClose_ = true;
            close();
        });
    return check.Run();
}

void mdiMain::NotYet() {
    objects_.Environment().messages.Information(kNotYetText);
}

void mdiMain::TrackWindow(QWidget *window) {
    opened_.append(window);
}

void mdiMain::closeEvent(QCloseEvent *event) {
    // Closing the frame is the exit button's shutdown; it closes the frame
    // once the windows are unloaded (at once, or after Timer5).
    if (!unloaded_) RequestExit();
    // RequestExit may unload at once, setting unloaded_, in which case this same close is
    // accepted; otherwise the close is ignored and the frame waits for Unload.
    if (unloaded_)
        event->accept();
    else
        event->ignore();
}

// Runs at most once. Windows close newest first, and entries already deleted are skipped.
// unloaded_ is set before close(), so the re-entered closeEvent accepts. Unloaded is emitted last.
void mdiMain::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    if (window_) window_->StopTimers();
    for (qsizetype i = opened_.size() - 1; i >= 0; --i)
        if (opened_[i]) opened_[i]->close();
    opened_.clear();
    objects_.Transports().Unload();
    mainReady_ = false;
    close();
    emit Unloaded();
}
