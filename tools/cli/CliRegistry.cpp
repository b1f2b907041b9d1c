/*
 * Dispatches a command line to the registered commands. The arguments are split at '=' and scanned
 * once for help, version and the first argument that names a command; the rest go to that
 * command's run. Help wins over version and version over running. A missing or unknown command
 * prints the whole usage on err and returns the usage code, as does a command that returns it,
 * after its own message. The same usage text serves --help.
 */
#include "CliRegistry.h"

#include "CliOptions.h"

#include <cstdio>

#ifndef TAVIMORA_VERSION
#define TAVIMORA_VERSION "0"
#endif

void WriteRawOut(CliStreams &io, const QByteArray &bytes) {
    if (io.rawOut) {
        io.rawOut(bytes);
        return;
    }
    // Flushing out first keeps text already printed ahead of the raw bytes on standard output.
    io.out.flush();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void CliRegistry::Add(CliCommand command) {
    commands_.push_back(std::move(command));
}

const CliCommand *CliRegistry::Find(const QString &name) const {
    for (const CliCommand &c : commands_)
        if (c.name == name) return &c;
    return nullptr;
}

QString CliRegistry::Usage(const CliCommand &c) const {
    QString text = QStringLiteral("  %1 %2\n      %3\n").arg(c.name, c.usage, c.summary);
    if (!c.example.isEmpty()) text += QStringLiteral("      例: %1 %2\n").arg(kProgram, c.example);
    return text;
}

QString CliRegistry::Usage() const {
    QString text = QStringLiteral("用法: %1 <命令> [参数和选项]\n"
                                  "选项可写在命令之前或之后, 写成 --选项 值 或 --选项=值; "
                                  "-o - 输出到标准输出。\n命令:\n")
                       .arg(kProgram);
    for (const CliCommand &c : commands_) text += Usage(c);
    text += QStringLiteral("  --help [命令]\n      显示本说明\n"
                           "  --version\n      显示版本\n");
    text += QStringLiteral("页面 (--page): %1\n").arg(PageNameList());
    text += QStringLiteral("份 (--slot): %1\n").arg(SlotNameList());
    text += QStringLiteral("模式号: 1 … 11, 与音箱上显示的一致\n");
    return text;
}

int CliRegistry::Run(const QStringList &given, CliStreams &io) const {
    const QStringList args = SplitOptionValues(given);
    bool help = false, version = false;
    const CliCommand *command = nullptr;
    QStringList rest;
    for (const QString &a : args) {
        // A bare "help" counts only before a command is found; after it, "help" is passed on as an
        // argument.
        if (a == QLatin1String("--help") || a == QLatin1String("-h") ||
            (a == QLatin1String("help") && !command)) {
            help = true;
        } else if (a == QLatin1String("--version")) {
            version = true;
        } else if (!command && Find(a)) {
            command = Find(a);
        } else {
            rest << a;
        }
    }
    if (help) {
        io.out << (command ? QStringLiteral("用法:\n") + Usage(*command) : Usage());
        return kExitOk;
    }
    if (version) {
        io.out << QStringLiteral("%1 %2\n").arg(kProgram, QStringLiteral(TAVIMORA_VERSION));
        return kExitOk;
    }
    if (!command) {
        if (args.isEmpty())
            io.err << Usage();
        else
            io.err << QStringLiteral("错误: 没有命令或未知命令: %1\n").arg(args.join(QLatin1Char(' ')))
                   << Usage();
        return kExitUsage;
    }
    const int code = command->run(rest, io);
    // The command's own error line comes first, then its usage.
    if (code == kExitUsage) io.err << QStringLiteral("用法:\n") << Usage(*command);
    return code;
}
