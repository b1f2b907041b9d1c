#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1; // the command ran and failed (bad file, no reply ...)
constexpr int kExitUsage = 2;   // the command line itself was wrong
// diff: the files could not be compared (1 there means "they differ").
constexpr int kExitTrouble = 3;

// Where a command writes: results to out, messages to err. Files written to
// "-o -" go to rawOut (standard output in the program; tests catch them).
struct CliStreams {
    QTextStream &out;
    QTextStream &err;
    std::function<void(const QByteArray &)> rawOut = {};
    // Whether err is a terminal (progress lines are shown only there).
    bool errIsTerminal = false;
};

// Writes bytes to standard output (rawOut, else the process's stdout after
// what out holds so far).
void WriteRawOut(CliStreams &io, const QByteArray &bytes);

// One subcommand. run gets the arguments after the command name; returning
// kExitUsage makes the dispatcher print the command's usage line.
struct CliCommand {
    QString name;
    QString usage;   // arguments, e.g. "-o FILE.sp"
    QString summary; // one line for the command list
    std::function<int(const QStringList &args, CliStreams &io)> run;
    QString example = {}; // a complete command line, without the program name
};
