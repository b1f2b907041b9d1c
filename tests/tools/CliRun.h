/*
 * Runs a registry command in process and returns its exit code and everything it printed on out
 * and err, so a test needs no child process.
 */
#pragma once

#include "CliRegistry.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// What one run of a command printed and returned.
struct CliOutcome {
    int code;
    QString out, err;
    QStringList Lines() const { return out.split('\n', Qt::SkipEmptyParts); }
};

inline CliOutcome RunCli(const CliRegistry &registry, const QStringList &args) {
    QString out, err;
    int code = 0;
    {
        QTextStream o(&out), e(&err);
        CliStreams io{o, e};
        code = registry.Run(args, io);
    }
    return {code, out, err};
}
