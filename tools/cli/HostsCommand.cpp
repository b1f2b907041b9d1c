/*
 * Runs one device command against a list of speakers in parallel and prints one line per speaker
 * plus a total. ReadHostsFile checks and collects the addresses, and RunOnHosts starts one pool
 * task per address, each running the job with text streams of its own. Each task posts its exit
 * code and captured output back to the calling thread, where Detail shrinks them to one line.
 * Counters and printing are touched only on the calling thread, through queued calls on a context
 * object, so the loop runs until every task has reported.
 */
#include "HostsCommand.h"

#include "CliRegistry.h"
#include "DeviceCommands.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <set>

namespace {

// The command as one speaker runs it: a backup goes into a folder of its own.
QStringList CommandFor(const QStringList &command, const QString &address) {
    if (command.value(0) != QLatin1String("backup")) return command;
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString folder = address;
    folder.replace(unsafe, QStringLiteral("_"));
    return {command[0], QDir(command[1]).filePath(folder)};
}

// The lines of a speaker's output, each on one line of the summary: tabs
// as spaces, and without the error mark the verdict already gives.
QStringList Lines(const QString &text) {
    static const QString mark = QStringLiteral("错误: ");
    QStringList lines;
    for (QString l : text.split(QLatin1Char('\n'))) {
        l = l.trimmed().replace(QLatin1Char('\t'), QLatin1Char(' '));
        if (l.startsWith(mark)) l = l.mid(mark.size());
        if (!l.isEmpty()) lines << l;
    }
    return lines;
}

// What the speaker's line says after its verdict.
QString Detail(const QStringList &command, int code, const QString &out, const QString &err) {
    const QStringList outLines = Lines(out);
    if (code == kExitOk) {
        // A successful names run keeps all its lines joined by " | "; other successes show only
        // the last output line, or 完成 when there was none.
        if (command.value(0) == QLatin1String("names")) return outLines.join(QStringLiteral(" | "));
        return outLines.isEmpty() ? QStringLiteral("完成") : outLines.last();
    }
    // A failure prefers the error lines joined by "; ", then the last output line, and last of all
    // the bare exit code.
    const QStringList errLines = Lines(err);
    if (!errLines.isEmpty()) return errLines.join(QStringLiteral("; "));
    return outLines.isEmpty() ? QStringLiteral("退出码 %1").arg(code) : outLines.last();
}

} // namespace

std::optional<QStringList> ReadHostsFile(const QString &path, QTextStream &err) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err << QStringLiteral("错误: 无法读取音箱列表 %1: %2\n").arg(path, f.errorString());
        return std::nullopt;
    }
    QStringList hosts;
    std::set<QString> seen;
    // Every line is counted, blank and comment lines included, so the number in a message matches
    // the line in the file.
    int number = 0;
    for (const QString &raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        ++number;
        QString line = raw;
        // A '#' anywhere cuts the rest of the line, so "a:1 # rack" keeps just "a:1".
        if (const qsizetype hash = line.indexOf(QLatin1Char('#')); hash >= 0) line.truncate(hash);
        line = line.trimmed();
        // A leading byte order mark is dropped together with any space after it.
        if (line.startsWith(QChar(0xFEFF))) line = line.mid(1).trimmed();
        if (line.isEmpty()) continue;
        if (!SplitHostPort(line) || line.contains(QLatin1Char(' '))) {
            err << QStringLiteral("错误: 音箱列表 %1 第 %2 行不是 HOST:PORT: %3\n")
                       .arg(path)
                       .arg(number)
                       .arg(line);
            return std::nullopt;
        }
        // Duplicates are found on the trimmed text, so "a:1" and "A:1" count as different
        // addresses.
        if (!seen.insert(line).second) {
            err << QStringLiteral("错误: 音箱列表 %1 第 %2 行重复: %3\n")
                       .arg(path)
                       .arg(number)
                       .arg(line);
            return std::nullopt;
        }
        hosts << line;
    }
    if (hosts.isEmpty()) {
        err << QStringLiteral("错误: 音箱列表 %1 中没有音箱\n").arg(path);
        return std::nullopt;
    }
    return hosts;
}

int RunOnHosts(const QStringList &addresses, int jobs, const QStringList &command,
               const SpeakerJob &job, CliStreams &io) {
    QThreadPool pool;
    // A jobs value of zero or less is raised to 1.
    pool.setMaxThreadCount(std::max(1, jobs));
    // It lives on the calling thread, so the queued lambdas posted to it run here, inside
    // loop.exec().
    QObject context; // the calling thread's: results are printed here
    QEventLoop loop;
    int finished = 0;
    int failed = 0;
    const int total = int(addresses.size());
    for (const QString &address : addresses) {
        // Only the address is copied. Everything else is captured by reference, which stays valid
        // because this function does not return before pool.waitForDone().
        pool.start([&, address] {
            QString out, err;
            // Preset to failure, so a job that throws counts as a failed speaker.
            int code = kExitFailure;
            {
                QTextStream o(&out), e(&err);
                CliStreams own{o, e};
                try {
                    code = job(address, CommandFor(command, address), own);
                } catch (const std::exception &ex) {
                    e << QStringLiteral("错误: 内部错误: %1\n")
                             .arg(QString::fromLocal8Bit(ex.what()));
                }
            }
            QMetaObject::invokeMethod(
                &context,
                [&, address, code, out, err] {
                    if (code != kExitOk) ++failed;
                    io.out << address
                           << (code == kExitOk ? QStringLiteral("  成功  ")
                                               : QStringLiteral("  失败  "))
                           << Detail(command, code, out, err) << '\n';
                    io.out.flush();
                    if (++finished == total) loop.quit();
                },
                Qt::QueuedConnection);
        });
    }
    // Queued results can only arrive inside the loop, so finished is still 0 here. The check only
    // keeps an empty address list from running a loop that nothing would quit.
    if (finished < total) loop.exec();
    // Waits until every task has fully returned before the pool and the locals its lambdas refer
    // to are destroyed.
    pool.waitForDone();
    io.out << QStringLiteral("共 %1 台音箱: %2 台成功, %3 台失败\n")
                  .arg(total)
                  .arg(total - failed)
                  .arg(failed);
    return failed == 0 ? kExitOk : kExitFailure;
}
