#include "CliRegistry.h"
#include "CurveCommands.h"
#include "DeviceCommands.h"
#include "FileCommands.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char **argv) {
    // Drawing the plot needs a GUI application for its fonts, not a display;
    // every other command stays a plain console program.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::strcmp(argv[1], "plot") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    CliRegistry registry;
    RegisterFileCommands(registry);
    RegisterCurveCommands(registry);
    RegisterDeviceCommands(registry);

    QTextStream out(stdout);
    QTextStream err(stderr);
    CliStreams io{out, err};
    return registry.Run(QCoreApplication::arguments().mid(1), io);
}
