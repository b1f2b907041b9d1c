#include "CliOptions.h"

#include <algorithm>

namespace {

bool Is(const char *name, const QString &arg) {
    return arg == QLatin1String(name);
}

} // namespace

std::optional<CliArgs> ParseCliArgs(const QStringList &args, const CliOptionSpec &spec,
                                    QTextStream &err) {
    CliArgs out;
    std::map<QString, QString> given;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            if (out.files.size() >= spec.files) {
                err << QStringLiteral("多余的参数: %1\n").arg(a);
                return std::nullopt;
            }
            out.files << a;
            continue;
        }
        if (std::any_of(spec.flags.begin(), spec.flags.end(),
                        [&](const char *f) { return Is(f, a); })) {
            out.flags.insert(a);
            continue;
        }
        const bool known = (spec.wantsOutput && a == QLatin1String("-o")) ||
                           std::any_of(spec.ints.begin(), spec.ints.end(),
                                       [&](const IntOption &o) { return Is(o.name, a); }) ||
                           std::any_of(spec.words.begin(), spec.words.end(),
                                       [&](const WordOption &o) { return Is(o.name, a); });
        if (!known) {
            err << QStringLiteral("未知选项: %1\n").arg(a);
            return std::nullopt;
        }
        if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
            err << QStringLiteral("选项 %1 缺少值\n").arg(a);
            return std::nullopt;
        }
        if (given.count(a)) {
            err << QStringLiteral("选项 %1 重复\n").arg(a);
            return std::nullopt;
        }
        given[a] = args[++i];
    }
    if (out.files.size() < spec.files) {
        err << (out.files.isEmpty() ? QStringLiteral("缺少配置文件\n")
                                    : QStringLiteral("缺少文件参数\n"));
        return std::nullopt;
    }
    if (spec.wantsOutput) {
        if (!given.count(QStringLiteral("-o"))) {
            err << QStringLiteral("缺少输出文件 -o\n");
            return std::nullopt;
        }
        out.output = given[QStringLiteral("-o")];
    }
    for (const IntOption &o : spec.ints) {
        const QString name = QString::fromLatin1(o.name);
        int value = o.fallback;
        if (auto it = given.find(name); it != given.end()) {
            bool ok = false;
            value = it->second.toInt(&ok);
            if (!ok) value = o.low - 1;
        } else if (o.fallback < o.low) {
            err << QStringLiteral("缺少选项 %1\n").arg(name);
            return std::nullopt;
        }
        if (value < o.low || value > o.high) {
            err << QStringLiteral("选项 %1 须为 %2 … %3 的整数\n").arg(name).arg(o.low).arg(o.high);
            return std::nullopt;
        }
        out.values[name] = value;
    }
    for (const WordOption &o : spec.words) {
        const QString name = QString::fromLatin1(o.name);
        QString value = o.choices.value(0);
        if (auto it = given.find(name); it != given.end()) value = it->second;
        if (!o.choices.contains(value)) {
            err << QStringLiteral("选项 %1 须为 %2 之一\n")
                       .arg(name, o.choices.join(QStringLiteral(", ")));
            return std::nullopt;
        }
        out.wordValues[name] = value;
    }
    return out;
}
