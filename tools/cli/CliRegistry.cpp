#include "CliRegistry.h"

namespace {
const QString kProgram = QStringLiteral("tavimora-cli");
}

void CliRegistry::Add(CliCommand command) {
    commands_.push_back(std::move(command));
}

const CliCommand *CliRegistry::Find(const QString &name) const {
    for (const CliCommand &c : commands_)
        if (c.name == name) return &c;
    return nullptr;
}

QString CliRegistry::Usage() const {
    QString text = QStringLiteral("用法: %1 <命令> [参数]\n命令:\n").arg(kProgram);
    for (const CliCommand &c : commands_)
        text += QStringLiteral("  %1 %2\n      %3\n").arg(c.name, c.usage, c.summary);
    text += QStringLiteral("  help\n      显示本说明\n");
    return text;
}

int CliRegistry::Run(const QStringList &args, CliStreams &io) const {
    if (args.isEmpty()) {
        io.err << Usage();
        return kExitUsage;
    }
    const QString &name = args.first();
    if (name == QLatin1String("help") || name == QLatin1String("--help") ||
        name == QLatin1String("-h")) {
        io.out << Usage();
        return kExitOk;
    }
    const CliCommand *command = Find(name);
    if (!command) {
        io.err << QStringLiteral("未知命令: %1\n").arg(name) << Usage();
        return kExitUsage;
    }
    const int code = command->run(args.mid(1), io);
    if (code == kExitUsage)
        io.err << QStringLiteral("用法: %1 %2 %3\n").arg(kProgram, command->name, command->usage);
    return code;
}
