#pragma once

#include "CliRegistry.h"

// Runs a tavimora-cli command line through a registry and keeps what it
// wrote to each stream.
struct CliOutcome {
    int code;
    QString out, err;
};

inline CliOutcome RunCli(const CliRegistry &registry, const QStringList &args) {
    CliOutcome r{0, {}, {}};
    QTextStream o(&r.out), e(&r.err);
    CliStreams io{o, e};
    r.code = registry.Run(args, io);
    o.flush();
    e.flush();
    return r;
}
