#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <map>
#include <optional>
#include <set>
#include <span>

// The options of the file-based commands: a fixed number of file arguments,
// integer options in a range, flags without a value, word options from a
// fixed choice, and "-o FILE" where the command writes a file.
struct IntOption {
    const char *name;
    int low;
    int high;
    int fallback; // used when the option is not given; low - 1 makes it required
};

struct WordOption {
    const char *name;
    QStringList choices; // the first is the default
};

struct CliOptionSpec {
    int files = 1;
    bool wantsOutput = false;
    std::span<const IntOption> ints{};
    std::span<const char *const> flags{};
    std::span<const WordOption> words{};
};

struct CliArgs {
    QStringList files;
    QString output;
    std::map<QString, int> values;
    std::map<QString, QString> wordValues;
    std::set<QString> flags;

    int operator[](const char *name) const { return values.at(QString::fromLatin1(name)); }
    bool Has(const char *flag) const { return flags.count(QString::fromLatin1(flag)) != 0; }
    QString Word(const char *name) const { return wordValues.at(QString::fromLatin1(name)); }
};

// Reads the arguments after the command name; says what is wrong on err and
// returns nullopt on a bad command line.
std::optional<CliArgs> ParseCliArgs(const QStringList &args, const CliOptionSpec &spec,
                                    QTextStream &err);
