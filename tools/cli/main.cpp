#include "CliRegistry.h"
#include "FileCommands.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);

    CliRegistry registry;
    RegisterFileCommands(registry);

    QTextStream out(stdout);
    QTextStream err(stderr);
    CliStreams io{out, err};
    return registry.Run(QCoreApplication::arguments().mid(1), io);
}
