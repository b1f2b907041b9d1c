// tavimora: the tuning console. See ConsoleCommandLine.h for the options.

#include "console/ConsoleCommandLine.h"
#include "console/ConsoleProgram.h"
#include "controls/SkinFont.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavimora"));
    QApplication::setApplicationVersion(QStringLiteral(TAVIMORA_VERSION));

    // An error wins over help and version: the error and the usage go to stderr with exit code 2.
    const ConsoleCommandLine options = ConsoleCommandLine::Parse(QApplication::arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "tavimora: %s\n\n%s", qPrintable(options.error),
                     qPrintable(ConsoleCommandLine::Usage()));
        return 2;
    }
    if (options.help) {
        std::printf("%s", qPrintable(ConsoleCommandLine::Usage()));
        return 0;
    }
    if (options.version) {
        std::printf("tavimora %s\n", TAVIMORA_VERSION);
        return 0;
    }
    // Fonts are installed only after the options are handled, so --help and --version exit without
    // loading them.
    InstallSkinFonts();
    return RunConsole(options);
}
