#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test binary gets a QApplication so that widget, timer and socket
// tests share one entry point; headless unless the caller chose a platform.
int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Saved connection settings never go to the user's own file, also when a
    // test binary is run by hand rather than through ctest.
    QTemporaryDir settingsDir;
    if (qEnvironmentVariableIsEmpty("TAVIMORA_SETTINGS") && settingsDir.isValid())
        qputenv("TAVIMORA_SETTINGS", settingsDir.filePath("settings.ini").toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
