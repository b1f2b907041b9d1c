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

const QStringList kManyCommands = {QStringLiteral("identify"), QStringLiteral("names"),
                                   QStringLiteral("backup"), QStringLiteral("restore"),
                                   QStringLiteral("write-mode")};

// The command as one speaker runs it: a backup goes into a folder of its own.
QStringList CommandFor(const QStringList &command, const QString &address) {
    if (command.value(0) != QLatin1String("backup")) return command;
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString folder = address;
    folder.replace(unsafe, QStringLiteral("_"));
    return {command[0], QDir(command[1]).filePath(folder)};
}

QStringList Lines(const QString &text) {
    QStringList lines;
    for (const QString &l : text.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty()) lines << l.trimmed();
    return lines;
}

// What the speaker's line says after its verdict.
QString Detail(const QStringList &command, int code, const QString &out, const QString &err) {
    const QStringList outLines = Lines(out);
    if (code == kExitOk) {
        if (command.value(0) == QLatin1String("names"))
            return outLines.join(QStringLiteral(" | "));
        return outLines.isEmpty() ? QStringLiteral("完成") : outLines.last();
    }
    const QStringList errLines = Lines(err);
    if (!errLines.isEmpty()) return errLines.join(QStringLiteral("; "));
    return outLines.isEmpty() ? QStringLiteral("退出码 %1").arg(code) : outLines.last();
}

int Hosts(const QStringList &args, CliStreams &io) {
    if (args.size() < 2) return kExitUsage;
    const QString file = args[0];
    QStringList command = args.mid(1);
    int jobs = kDefaultJobs;
    if (command.value(0) == QLatin1String("--jobs")) {
        bool ok = false;
        jobs = command.value(1).toInt(&ok);
        if (!ok || jobs < 1 || jobs > kMaxJobs) {
            io.err << QStringLiteral("选项 --jobs 须为 1 … %1 的整数\n").arg(kMaxJobs);
            return kExitUsage;
        }
        command = command.mid(2);
    }
    if (!HostsCommandValid(command)) return kExitUsage;
    const std::optional<QStringList> hosts = ReadHostsFile(file, io.err);
    if (!hosts) return kExitFailure;
    return RunOnHosts(*hosts, jobs, command, RunOverTcp, io);
}

} // namespace

bool HostsCommandValid(const QStringList &command) {
    return kManyCommands.contains(command.value(0)) && DeviceCommandArgsValid(command);
}

std::optional<QStringList> ReadHostsFile(const QString &path, QTextStream &err) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err << QStringLiteral("无法读取音箱列表 %1: %2\n").arg(path, f.errorString());
        return std::nullopt;
    }
    QStringList hosts;
    std::set<QString> seen;
    int number = 0;
    for (const QString &raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        ++number;
        QString line = raw;
        if (const qsizetype hash = line.indexOf(QLatin1Char('#')); hash >= 0) line.truncate(hash);
        line = line.trimmed();
        if (line.startsWith(QChar(0xFEFF))) line = line.mid(1).trimmed();
        if (line.isEmpty()) continue;
        if (!SplitHostPort(line) || line.contains(QLatin1Char(' '))) {
            err << QStringLiteral("音箱列表 %1 第 %2 行不是 HOST:PORT: %3\n")
                       .arg(path)
                       .arg(number)
                       .arg(line);
            return std::nullopt;
        }
        if (!seen.insert(line).second) {
            err << QStringLiteral("音箱列表 %1 第 %2 行重复: %3\n").arg(path).arg(number).arg(line);
            return std::nullopt;
        }
        hosts << line;
    }
    if (hosts.isEmpty()) {
        err << QStringLiteral("音箱列表 %1 中没有音箱\n").arg(path);
        return std::nullopt;
    }
    return hosts;
}

int RunOnHosts(const QStringList &addresses, int jobs, const QStringList &command,
               const SpeakerJob &job, CliStreams &io) {
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(1, jobs));
    QObject context; // the calling thread's: results are printed here
    QEventLoop loop;
    int finished = 0;
    int failed = 0;
    const int total = int(addresses.size());
    for (const QString &address : addresses) {
        pool.start([&, address] {
            QString out, err;
            int code = kExitFailure;
            {
                QTextStream o(&out), e(&err);
                CliStreams own{o, e};
                try {
                    code = job(address, CommandFor(command, address), own);
                } catch (const std::exception &ex) {
                    e << QStringLiteral("内部错误: %1\n").arg(QString::fromLocal8Bit(ex.what()));
                }
            }
            QMetaObject::invokeMethod(
                &context,
                [&, address, code, out, err] {
                    if (code != kExitOk) ++failed;
                    io.out << address << (code == kExitOk ? QStringLiteral("  成功  ")
                                                          : QStringLiteral("  失败  "))
                           << Detail(command, code, out, err) << '\n';
                    io.out.flush();
                    if (++finished == total) loop.quit();
                },
                Qt::QueuedConnection);
        });
    }
    if (finished < total) loop.exec();
    pool.waitForDone();
    io.out << QStringLiteral("共 %1 台音箱: %2 台成功, %3 台失败\n")
                  .arg(total)
                  .arg(total - failed)
                  .arg(failed);
    return failed == 0 ? kExitOk : kExitFailure;
}

void RegisterHostsCommand(CliRegistry &registry) {
    registry.Add({QStringLiteral("--hosts"),
                  QStringLiteral("FILE [--jobs N] identify | names | backup DIR | "
                                 "restore DIR [--modes 1,3-5] | write-mode N FILE.sp"),
                  QStringLiteral("对列表 FILE 中的每台音箱 (每行一个 HOST:PORT, # 为注释) "
                                 "同时执行命令, 最多 N 台并行 (缺省 8); 每台一行结果和汇总, "
                                 "全部成功时退出码 0; backup 把每台备份到 DIR/<地址>_<端口>"),
                  Hosts});
}
