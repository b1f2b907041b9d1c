#include "CliRegistry.h"
#include "CurveCommands.h"
#include "DeviceCommands.h"
#include "FileCommands.h"
#include "FilterCommands.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

// Qt's own notes (font and platform set-up, runtime folders) are not the
// tool's messages: scripts read stderr for ours only. Set
// TAVIMORA_QT_MESSAGES to see them all.
void OnlySeriousQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("TAVIMORA_QT_MESSAGES"))
        qInstallMessageHandler(OnlySeriousQtMessages);
    // Drawing the plot needs a GUI application for its fonts, not a display;
    // every other command stays a plain console program.
    std::unique_ptr<QCoreApplication> app;
    bool plot = false;
    for (int i = 1; i < argc; ++i) plot = plot || std::strcmp(argv[i], "plot") == 0;
    if (plot) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    CliRegistry registry;
    RegisterFileCommands(registry);
    RegisterCurveCommands(registry);
    RegisterDeviceCommands(registry);
    RegisterFilterCommands(registry);

    QTextStream out(stdout);
    QTextStream err(stderr);
    CliStreams io{out, err};
    io.errIsTerminal = isatty(STDERR_FILENO) != 0;
    return registry.Run(QCoreApplication::arguments().mid(1), io);
}
