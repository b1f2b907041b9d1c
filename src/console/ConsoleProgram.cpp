/*
 * Assembles the console as users run it: real Qt services and the hidapi bus form the environment,
 * the long-lived objects are built over it, and the frame with its console window runs the event
 * loop. An optional timed quit saves a screenshot and runs the normal shutdown, turning a failed
 * screenshot into exit code 1.
 */
#include "console/ConsoleProgram.h"

#include "console/ConsoleCommandLine.h"
#include "console/ConsoleObjects.h"
#include "console/ConsoleShutdown.h"
#include "console/ConsoleWindow.h"
#include "console/QtDialogService.h"
#include "console/QtMessageService.h"
#include "console/frmEQ.h"
#include "console/mdiMain.h"
#include "link/ConnectionSettings.h"
#include "clock/QtClock.h"
#include "link/usb/HidapiBackend.h"
#include "link/usb/QuietHidBackend.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

namespace {

// Grabs the frame as it is on screen, menu bar included.
bool SaveScreenshot(QWidget &frame, const QString &file) {
    if (frame.grab().save(file, "PNG")) return true;
    std::fprintf(stderr, "tavimora: cannot write the screenshot %s\n", qPrintable(file));
    return false;
}

} // namespace

mdiMain::WindowFactory ConsoleWindowFactory() {
    return [](ConsoleServices &services, QWidget *parent) -> QWidget * {
        return new frmEQ(services, parent);
    };
}

int RunConsole(const ConsoleCommandLine &options) {
    QtClock clock;
    QtMessageService messages;
    QtDialogService dialogs;
    ConnectionSettings settings(options.settingsFile);
    HidapiBackend hidapi;
    QuietHidBackend usb(hidapi, clock);
    const ConsoleEnvironment environment{
        clock,
        messages,
        dialogs,
        settings,
        usb,
        NetworkCheck::CanOpenSocket,
        QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
    // Declared before the frame, so the objects are destroyed after it, and the locals above
    // outlive both.
    ConsoleObjects objects(environment);
    mdiMain frame(objects, ConsoleWindowFactory());
    // The frame's unload ends the event loop with code 0.
    QObject::connect(&frame, &mdiMain::Unloaded, [] { QCoreApplication::exit(0); });
    frame.Load();
    if (options.page >= 0) frame.Window()->SelectPage(options.page);
    frame.show();

    bool screenshotFailed = false;
    if (options.quitAfterMs >= 0) {
        // The frame is the timer's context, and the lambda's references to locals stay valid
        // because exec below returns before they go out of scope.
        QTimer::singleShot(options.quitAfterMs, &frame, [&] {
            messages.SetUnattended(true);
            if (!options.screenshot.isEmpty())
                screenshotFailed = !SaveScreenshot(frame, options.screenshot);
            frame.Shutdown().Exit();
        });
    }
    const int code = QApplication::exec();
    return screenshotFailed ? 1 : code;
}
