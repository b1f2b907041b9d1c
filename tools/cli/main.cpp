#include "CliRegistry.h"
#include "DeviceCommands.h"
#include "FileCommands.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);

    CliRegistry registry;
    RegisterFileCommands(registry);
    RegisterDeviceCommands(registry);

    QTextStream out(stdout);
    QTextStream err(stderr);
    CliStreams io{out, err};
    return registry.Run(QCoreApplication::arguments().mid(1), io);
}
