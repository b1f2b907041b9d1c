#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <map>
#include <optional>
#include <set>
#include <span>

// The options of a command: a fixed number of positional arguments, integer
// options in a range (also given by name where the option has names, e.g.
// --page 音乐输入), flags without a value, word options from a fixed choice,
// free text options, and "-o FILE" where the command writes a file ("-o -":
// standard output). Options come before or after the positional arguments,
// as "--opt value" or "--opt=value" (the dispatcher splits the second form).
struct IntOption {
    const char *name;
    int low;
    int high;
    int fallback; // used when the option is not given; low - 1 makes it required
    // The name of a value (empty: no name); a value may be given by its name.
    QString (*valueName)(int value) = nullptr;
};

struct WordOption {
    const char *name;
    QStringList choices; // the first is the default
};

// A free text option, e.g. "--tcp HOST:PORT"; absent reads as empty.
struct TextOption {
    const char *name;
};

struct CliOptionRule {
    int files = 1; // positional arguments
    // What the positional arguments are, for the message when some are
    // missing (e.g. "备份文件夹 DIR"); empty: a mode file when there is one.
    const char *positionalName = nullptr;
    bool wantsOutput = false;
    std::span<const IntOption> ints{};
    std::span<const char *const> flags{};
    std::span<const WordOption> words{};
    std::span<const TextOption> texts{};
};

struct CliArgs {
    QStringList files;
    QString output;
    std::map<QString, int> values;
    std::map<QString, QString> wordValues;
    std::map<QString, QString> textValues;
    std::set<QString> flags;

    int operator[](const char *name) const { return values.at(QString::fromLatin1(name)); }
    bool Has(const char *flag) const { return flags.count(QString::fromLatin1(flag)) != 0; }
    QString Word(const char *name) const { return wordValues.at(QString::fromLatin1(name)); }
    QString Text(const char *name) const { return textValues.at(QString::fromLatin1(name)); }
    bool ToStdout() const { return output == QLatin1String("-"); }
};

// Reads the arguments after the command name; says what is wrong on err
// (one line starting with "错误:") and returns nullopt on a bad command line.
std::optional<CliArgs> ParseCliArgs(const QStringList &args, const CliOptionRule &rule,
                                    QTextStream &err);

// The value of an integer option given as text (a number or, where the
// option has names, a name), checked against its range; nullopt otherwise.
// For options whose absence means something of its own.
std::optional<int> IntOptionValue(const IntOption &option, const QString &text);

// "--opt=value" as "--opt", "value"; everything else as it is.
QStringList SplitOptionValues(const QStringList &args);

// The page names as options take them: "0 音乐输入, 1 话筒1/2, ...".
QString PageNameList();
// "0 唱歌, 1 劲舞".
QString SlotNameList();
