#pragma once

#include "CliCommand.h"

#include <vector>

// The subcommands of tavimora-cli and the dispatch between them.
class CliRegistry {
public:
    void Add(CliCommand command);

    // args: everything after the program name. Returns the exit code.
    int Run(const QStringList &args, CliStreams &io) const;

    // The usage text with every command.
    QString Usage() const;

private:
    const CliCommand *Find(const QString &name) const;

    std::vector<CliCommand> commands_;
};
