#pragma once

#include "CliCommand.h"

#include <vector>

// The subcommands of tavimora-cli and the dispatch between them. The command
// is the first argument that names one; options may come before or after
// it, as "--opt value" or "--opt=value". "--help" (or "help", "-h") anywhere
// prints the usage on standard output, for one command when one is named;
// "--version" prints the version.
class CliRegistry {
public:
    static inline const QString kProgram = QStringLiteral("tavimora-cli");

    void Add(CliCommand command);

    // args: everything after the program name. Returns the exit code.
    int Run(const QStringList &args, CliStreams &io) const;

    // The usage text with every command, an example each, the page and slot
    // names.
    QString Usage() const;
    // One command's usage with its example.
    QString Usage(const CliCommand &command) const;

private:
    const CliCommand *Find(const QString &name) const;

    std::vector<CliCommand> commands_;
};
