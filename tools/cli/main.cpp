#include "CliRegistry.h"
#include "CurveCommands.h"
#include "DeviceCommands.h"
#include "FileCommands.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv) {
    // Drawing the plot needs a GUI application for its fonts, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    CliRegistry registry;
    RegisterFileCommands(registry);
    RegisterCurveCommands(registry);
    RegisterDeviceCommands(registry);

    QTextStream out(stdout);
    QTextStream err(stderr);
    CliStreams io{out, err};
    return registry.Run(QCoreApplication::arguments().mid(1), io);
}
