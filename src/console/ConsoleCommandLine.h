#pragma once

#include <QString>
#include <QStringList>

// The console's command line, for users and scripts:
//
//   --settings FILE      the connection settings file (as TAVIMORA_SETTINGS)
//   --page N             the page shown at start, 1 ... 8 as the tabs from the left
//   --screenshot FILE    with --quit-after: grab the whole frame to this PNG
//   --quit-after MS      after MS milliseconds end through the normal shutdown
//                        (messages then go to stderr, nobody is there to answer)
//   --help, --version
//
// Parsing never exits the process; the caller prints and returns.
struct ConsoleCommandLine {
    static constexpr int kPages = 8;

    QString settingsFile;
    int page = -1; // 0 ... 7, -1 when not given
    QString screenshot;
    int quitAfterMs = -1; // -1 when not given
    bool help = false;
    bool version = false;
    QString error; // empty when the line was understood

    // args as QCoreApplication::arguments() gives them (program name first).
    static ConsoleCommandLine Parse(const QStringList &args);
    static QString Usage();
};
