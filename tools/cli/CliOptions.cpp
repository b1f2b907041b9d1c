/*
 * Parses a subcommand's arguments against a CliOptionRule. Positional arguments and flags are
 * taken as they come, while every option with a value is first collected by name and only checked
 * afterwards: integers against their range, with fallbacks and value names, words against their
 * choices, and free texts defaulting to empty. Each error writes one line starting with "错误:" to
 * err and yields nullopt. The dispatcher has already run SplitOptionValues, so "--opt=value"
 * arrives as two arguments. The name lists feed the usage text.
 */
#include "CliOptions.h"

#include "model/PageNames.h"

#include <algorithm>

namespace {

constexpr int kPages = 8;

bool Is(const char *name, const QString &arg) {
    return arg == QLatin1String(name);
}

QString Error(const QString &text) {
    return QStringLiteral("错误: ") + text + QLatin1Char('\n');
}

// A number, or the name of a value in low ... high.
std::optional<int> IntValue(const IntOption &o, const QString &text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok) return value;
    if (o.valueName)
        for (int v = o.low; v <= o.high; ++v)
            if (o.valueName(v) == text) return v;
    return std::nullopt;
}

// Gives "0 name0, 1 name1, …" for values 0 … count − 1.
QString NameList(int count, QString (*name)(int)) {
    QStringList items;
    for (int v = 0; v < count; ++v) items << QStringLiteral("%1 %2").arg(v).arg(name(v));
    return items.join(QStringLiteral(", "));
}

} // namespace

std::optional<int> IntOptionValue(const IntOption &option, const QString &text) {
    const std::optional<int> value = IntValue(option, text);
    // An out-of-range number is refused just like text that is neither a number nor a name.
    if (!value || *value < option.low || *value > option.high) return std::nullopt;
    return value;
}

QStringList SplitOptionValues(const QStringList &args) {
    QStringList out;
    for (const QString &a : args) {
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        // Splits at the first '=' only, and only when a name of at least one character follows
        // "--": "--tcp=a=b" gives "--tcp", "a=b", while "-o=x" and "--=x" stay whole.
        if (a.startsWith(QLatin1String("--")) && eq > 2) {
            out << a.left(eq) << a.mid(eq + 1);
        } else {
            out << a;
        }
    }
    return out;
}

QString PageNameList() {
    return NameList(kPages, PageNames::KindName);
}

QString SlotNameList() {
    return NameList(2, PageNames::SlotName);
}

std::optional<CliArgs> ParseCliArgs(const QStringList &args, const CliOptionRule &rule,
                                    QTextStream &err) {
    CliArgs out;
    std::map<QString, QString> given;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // A lone "-" counts as a positional argument. Any positional argument beyond rule.files is
        // an error.
        if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            if (out.files.size() >= rule.files) {
                err << Error(QStringLiteral("多余的参数: %1").arg(a));
                return std::nullopt;
            }
            out.files << a;
            continue;
        }
        if (std::any_of(rule.flags.begin(), rule.flags.end(),
                        [&](const char *f) { return Is(f, a); })) {
            out.flags.insert(a);
            continue;
        }
        // "-o" is an option only for commands that write a file; elsewhere it is unknown.
        const bool known = (rule.wantsOutput && a == QLatin1String("-o")) ||
                           std::any_of(rule.ints.begin(), rule.ints.end(),
                                       [&](const IntOption &o) { return Is(o.name, a); }) ||
                           std::any_of(rule.words.begin(), rule.words.end(),
                                       [&](const WordOption &o) { return Is(o.name, a); }) ||
                           std::any_of(rule.texts.begin(), rule.texts.end(),
                                       [&](const TextOption &o) { return Is(o.name, a); });
        if (!known) {
            err << Error(QStringLiteral("未知选项: %1").arg(a));
            return std::nullopt;
        }
        // The next argument is taken as the value even when it starts with '-'; "--page -1"
        // reaches the range check. An empty next argument counts as missing.
        if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
            err << Error(QStringLiteral("选项 %1 缺少值").arg(a));
            return std::nullopt;
        }
        // A repeated option is refused even when it has the same value.
        if (given.count(a)) {
            err << Error(QStringLiteral("选项 %1 重复").arg(a));
            return std::nullopt;
        }
        given[a] = args[++i];
    }
    if (out.files.size() < rule.files) {
        if (rule.positionalName)
            err << Error(
                QStringLiteral("缺少参数: %1").arg(QString::fromUtf8(rule.positionalName)));
        else
            err << Error(out.files.isEmpty() && rule.files == 1 ? QStringLiteral("缺少配置文件")
                                                                : QStringLiteral("缺少参数"));
        return std::nullopt;
    }
    if (rule.wantsOutput) {
        if (!given.count(QStringLiteral("-o"))) {
            err << Error(QStringLiteral("缺少输出文件 -o (-o - 为标准输出)"));
            return std::nullopt;
        }
        out.output = given[QStringLiteral("-o")];
    }
    for (const IntOption &o : rule.ints) {
        const QString name = QString::fromLatin1(o.name);
        int value = o.fallback;
        if (auto it = given.find(name); it != given.end()) {
            // Text that is neither a number nor a name becomes low − 1, so it fails the range
            // check below with the full message. A fallback below low means the option is
            // required.
            value = IntValue(o, it->second).value_or(o.low - 1);
        } else if (o.fallback < o.low) {
            err << Error(QStringLiteral("缺少选项 %1").arg(name));
            return std::nullopt;
        }
        if (value < o.low || value > o.high) {
            QString names;
            if (o.valueName)
                names =
                    QStringLiteral(" (或名称: %1)")
                        .arg(
                            NameList(o.high + 1, o.valueName).section(QStringLiteral(", "), o.low));
            err << Error(QStringLiteral("选项 %1 须为 %2 … %3 的整数%4")
                             .arg(name)
                             .arg(o.low)
                             .arg(o.high)
                             .arg(names));
            return std::nullopt;
        }
        out.values[name] = value;
    }
    for (const WordOption &o : rule.words) {
        const QString name = QString::fromLatin1(o.name);
        // Without the option, the first choice is used.
        QString value = o.choices.value(0);
        if (auto it = given.find(name); it != given.end()) value = it->second;
        if (!o.choices.contains(value)) {
            err << Error(QStringLiteral("选项 %1 须为 %2 之一")
                             .arg(name, o.choices.join(QStringLiteral(", "))));
            return std::nullopt;
        }
        out.wordValues[name] = value;
    }
    for (const TextOption &o : rule.texts) {
        const QString name = QString::fromLatin1(o.name);
        // An absent text option is stored as empty, so CliArgs::Text finds every declared text
        // option.
        out.textValues[name] = given.count(name) ? given[name] : QString();
    }
    return out;
}
