#include "controls/SkinFont.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// One entry point for every benchmark: sockets and timers need an event
// loop, drawing needs a GUI application and the skin fonts; no display is
// used.
int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallSkinFonts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
