/*
 * Turns the argument list into a ConsoleCommandLine through QCommandLineParser. The checks run in
 * order, and the first failure stores its text in error and returns, leaving later fields at their
 * defaults. Numbers go through ParseNumber, which also enforces a range. Usage is the hand-written
 * help text that the caller prints.
 */
#include "console/ConsoleCommandLine.h"

#include <QCommandLineParser>

namespace {

// Fails for text that is not a number and for values outside lo ... hi; out stays unchanged on
// failure.
bool ParseNumber(const QString &text, int lo, int hi, int &out) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lo || value > hi) return false;
    out = value;
    return true;
}

} // namespace

QString ConsoleCommandLine::Usage() {
    return QStringLiteral(
        "Usage: tavimora [options]\n"
        "The tuning console. Without options it connects to the speaker with the\n"
        "user's own connection settings.\n"
        "\n"
        "Options:\n"
        "  --settings FILE     connection settings file to use (as TAVIMORA_SETTINGS)\n"
        "  --page N            page shown at start, 1 ... 8 (the tabs from the left)\n"
        "  --screenshot FILE   with --quit-after: save the whole window to this PNG\n"
        "  --quit-after MS     end after MS milliseconds through the normal shutdown;\n"
        "                      messages then go to stderr\n"
        "  --help              show this help\n"
        "  --version           show the version\n");
}

ConsoleCommandLine ConsoleCommandLine::Parse(const QStringList &args) {
    ConsoleCommandLine c;
    QCommandLineParser p;
    // A single dash works like two: "-page 3" reads as "--page 3".
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The descriptions are empty because the help text is Usage, not the parser's own.
    const QCommandLineOption settings("settings", QString(), "file");
    const QCommandLineOption page("page", QString(), "n");
    const QCommandLineOption screenshot("screenshot", QString(), "file");
    const QCommandLineOption quitAfter("quit-after", QString(), "ms");
    const QCommandLineOption help("help");
    const QCommandLineOption version("version");
    p.addOptions({settings, page, screenshot, quitAfter, help, version});
    // parse() is used rather than process(), which would print and exit on errors, --help or
    // --version.
    if (!p.parse(args)) {
        c.error = p.errorText();
        return c;
    }
    if (!p.positionalArguments().isEmpty()) {
        c.error = QStringLiteral("unexpected argument: %1").arg(p.positionalArguments().first());
        return c;
    }
    c.help = p.isSet(help);
    c.version = p.isSet(version);
    c.settingsFile = p.value(settings);
    c.screenshot = p.value(screenshot);
    // "--settings=" sets the option with an empty value.
    if (p.isSet(settings) && c.settingsFile.isEmpty()) {
        c.error = QStringLiteral("--settings needs a file name");
        return c;
    }
    if (p.isSet(page)) {
        int n = 0;
        if (!ParseNumber(p.value(page), 1, kPages, n)) {
            c.error = QStringLiteral("--page takes a number from 1 to %1").arg(kPages);
            return c;
        }
        // The tabs count from 1 and page counts from 0: --page 3 gives 2.
        c.page = n - 1;
    }
    if (p.isSet(quitAfter) &&
        !ParseNumber(p.value(quitAfter), 0, 24 * 3600 * 1000, c.quitAfterMs)) {
        c.error = QStringLiteral("--quit-after takes a number of milliseconds");
        return c;
    }
    // Relies on --quit-after being parsed above: without it, quitAfterMs is still -1.
    if (p.isSet(screenshot) && (c.screenshot.isEmpty() || c.quitAfterMs < 0)) {
        c.error = QStringLiteral("--screenshot needs a file name and --quit-after");
        return c;
    }
    return c;
}
