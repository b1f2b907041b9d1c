/*
 * Tests running one device command on many speakers. RunHosts wraps RunOnHosts with string-backed
 * streams and returns the code, stdout and stderr. LineOf finds the output line of one address.
 * The tests cover an in-process run, where each job has its own ManualClock and InProcessSpeaker;
 * the parsing of hosts files by ReadHostsFile; and a full backup over TCP to SpeakerServer
 * instances, driven through RunCli with --hosts and --jobs.
 */
#include "CliRegistry.h"
#include "CliRun.h"
#include "DeviceCommands.h"
#include "DeviceSession.h"
#include "HostsCommand.h"
#include "InProcessSpeaker.h"
#include "SpeakerDevice.h"
#include "SpeakerServer.h"
#include "clock/ManualClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace {

CliOutcome RunHosts(const QStringList &addresses, int jobs, const QStringList &command,
                    const SpeakerJob &job) {
    QString out, err;
    int code = 0;
    {
        QTextStream o(&out), e(&err);
        CliStreams io{o, e};
        code = RunOnHosts(addresses, jobs, command, job, io);
    }
    return {code, out, err};
}

// The line of one speaker in a run's output.
QString LineOf(const CliOutcome &r, const QString &address) {
    for (const QString &line : r.Lines())
        if (line.startsWith(address + "  ")) return line;
    return {};
}

// Speakers in-process, one per address, each job on virtual time of its own:
// a silent speaker costs no real time.
TEST(CliHostsTest, OneSilentSpeakerFailsAloneAndTheOthersComplete) {
    // The addresses only key the devices map and label the output lines.
    const QStringList addresses = {"127.0.0.2:333", "127.0.0.3:333", "127.0.0.4:333",
                                   "127.0.0.5:333"};
    std::map<QString, std::unique_ptr<SpeakerDevice>> devices;
    for (int i = 0; i < addresses.size(); ++i) {
        devices[addresses[i]] = std::make_unique<SpeakerDevice>();
        devices[addresses[i]]->SetName(0, QStringLiteral("房%1").arg(i));
    }
    devices["127.0.0.3:333"]->Options().ignoreFirst = 1000; // never answers
    // running counts the jobs inside the lambda at one moment, and most keeps the highest count
    // seen, so the test can check that --jobs 2 is never exceeded.
    std::atomic<int> running = 0, most = 0;
    const SpeakerJob job = [&](const QString &address, const QStringList &command, CliStreams &io) {
        const int now = ++running;
        // A compare-and-swap loop raises most to now. When another job wins the race, seen is
        // reloaded and the loop retries until most is at least now.
        for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        ManualClock clock;
        InProcessSpeaker speaker(*devices.at(address), clock);
        DeviceSession session(clock, speaker, io.err);
        int code = kExitFailure;
        // Only a speaker that answers Identify runs the command. For the silent one, the message
        // goes to that job's err stream and ends up on its output line.
        if (session.Identify(3000))
            code = RunDeviceCommand(command, session, io, address);
        else
            io.err << "没有应答\n";
        --running;
        return code;
    };

    // Two jobs at a time for four hosts. One failing host makes the whole run exit with
    // kExitFailure.
    const CliOutcome r = RunHosts(addresses, 2, {"names"}, job);
    EXPECT_EQ(r.code, kExitFailure);
    // Five lines: one for each speaker plus the summary.
    ASSERT_EQ(r.Lines().size(), 5) << r.out.toStdString();
    EXPECT_EQ(LineOf(r, "127.0.0.3:333"), QStringLiteral("127.0.0.3:333  失败  没有应答"));
    for (const char *ok : {"127.0.0.2:333", "127.0.0.4:333", "127.0.0.5:333"})
        EXPECT_TRUE(LineOf(r, ok).startsWith(QString(ok) + QStringLiteral("  成功  1 房")))
            << r.out.toStdString();
    // Entry 1 shows the name set above, and the next entry follows after " | ".
    EXPECT_TRUE(LineOf(r, "127.0.0.4:333").contains(QStringLiteral("1 房2 | 2 模式2 | ")));
    EXPECT_EQ(r.Lines().last(), QStringLiteral("共 4 台音箱: 3 台成功, 1 台失败"));
    EXPECT_LE(most.load(), 2);
}

// Each row gives a file's text and either the hosts it yields or a fragment of why it is refused.
// Comments after #, blank lines, leading spaces, CRLF and a BOM are accepted. A missing port, port
// 0, two hosts on one line, a duplicate, and a file without hosts are refused.
TEST(CliHostsTest, HostsFilesAreCheckedLineByLine) {
    QTemporaryDir dir;
    struct Case {
        QByteArray text;
        QStringList hosts; // empty: refused
        QString why;
    };
    const Case cases[] = {
        {"# venue\n127.0.0.2:333\n\n 127.0.0.3:334  # room 2\r\n",
         {"127.0.0.2:333", "127.0.0.3:334"},
         {}},
        {"\xEF\xBB\xBF"
         "127.0.0.2:333\n",
         {"127.0.0.2:333"},
         {}},
        {"127.0.0.2:333\n127.0.0.2\n", {}, QStringLiteral("第 2 行不是 HOST:PORT")},
        {"127.0.0.2:0\n", {}, QStringLiteral("第 1 行")},
        {"127.0.0.2:333 127.0.0.3:333\n", {}, QStringLiteral("第 1 行")},
        {"127.0.0.2:333\n127.0.0.2:333\n", {}, QStringLiteral("第 2 行重复")},
        {"# nothing\n\n", {}, QStringLiteral("没有音箱")},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath("hosts.txt");
        QFile f(path);
        // Truncate makes each case replace the previous text in the same file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        QString err;
        QTextStream e(&err);
        const auto hosts = ReadHostsFile(path, e);
        // Flushes the stream so err holds the message before it is checked.
        e.flush();
        if (c.hosts.isEmpty()) {
            EXPECT_FALSE(hosts) << c.text.toStdString();
            EXPECT_TRUE(err.contains(c.why)) << err.toStdString();
        } else {
            ASSERT_TRUE(hosts) << err.toStdString();
            EXPECT_EQ(*hosts, c.hosts);
        }
    }
    QString err;
    QTextStream e(&err);
    // A missing hosts file gives no list at all.
    EXPECT_FALSE(ReadHostsFile(dir.filePath("missing.txt"), e));
}

// The command line end to end, over TCP to three simulators: every speaker
// backed up into a folder of its own.
TEST(CliHostsTest, BackupOfAVenueOverTcp) {
    std::vector<std::unique_ptr<SpeakerDevice>> devices;
    std::vector<std::unique_ptr<SpeakerServer>> servers;
    QTemporaryDir dir;
    QByteArray list = "# three rooms\n";
    QStringList addresses;
    for (int i = 0; i < 3; ++i) {
        devices.push_back(std::make_unique<SpeakerDevice>());
        servers.push_back(std::make_unique<SpeakerServer>(*devices.back()));
        // Port 0 lets the system pick a free port, so the hosts file is built from each server's
        // Port().
        ASSERT_TRUE(servers.back()->Listen(QHostAddress::LocalHost, 0));
        addresses << QStringLiteral("127.0.0.1:%1").arg(servers.back()->Port());
        list += addresses.back().toUtf8() + "\n";
    }
    const QString hosts = dir.filePath("venue.txt");
    QFile f(hosts);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(list);
    f.close();

    CliRegistry registry;
    RegisterDeviceCommands(registry);
    const QString target = dir.filePath("venue");
    // Each speaker must get a folder under target holding manifest.json. The folder is named after
    // the address with ':' replaced by '_'.
    const CliOutcome r = RunCli(registry, {"backup", target, "--hosts", hosts, "--jobs=2"});
    EXPECT_EQ(r.code, kExitOk) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.Lines().last(), QStringLiteral("共 3 台音箱: 3 台成功, 0 台失败"));
    for (const QString &a : addresses) {
        EXPECT_TRUE(LineOf(r, a).contains(QStringLiteral("成功  已备份"))) << r.out.toStdString();
        QString folder = a;
        folder.replace(':', '_');
        EXPECT_TRUE(QFile::exists(QDir(target).filePath(folder + "/manifest.json")))
            << folder.toStdString();
    }

    // The form before commands took their options anywhere still works.
    const CliOutcome names = RunCli(registry, {"--hosts", hosts, "--jobs", "2", "names"});
    EXPECT_EQ(names.code, kExitOk) << names.err.toStdString();
    EXPECT_EQ(names.Lines().last(), QStringLiteral("共 3 台音箱: 3 台成功, 0 台失败"));

    // Each misuse is a usage error with the error prefix: --hosts with no command, a command not
    // allowed with --hosts, --jobs 0, --jobs without --hosts, and --hosts together with --tcp.
    const struct {
        QStringList args;
        const char *says;
    } bad[] = {
        {{"--hosts", hosts}, "没有命令"},
        {{"--hosts", hosts, "read-mode", "1", "-o", "x"}, "read-mode 不能用于 --hosts"},
        {{"--hosts", hosts, "--jobs", "0", "names"}, "--jobs 须为 1 … 256"},
        {{"names", "--jobs", "2", "--tcp", addresses[0]}, "--jobs 只用于 --hosts"},
        {{"names", "--hosts", hosts, "--tcp", addresses[0]}, "只能用其一"},
    };
    for (const auto &c : bad) {
        const CliOutcome u = RunCli(registry, c.args);
        EXPECT_EQ(u.code, kExitUsage) << c.args.join(' ').toStdString();
        EXPECT_TRUE(u.err.startsWith(QStringLiteral("错误: "))) << u.err.toStdString();
        EXPECT_TRUE(u.err.contains(QString::fromUtf8(c.says))) << u.err.toStdString();
    }
    // A hosts file that does not exist is a failure, not a usage error.
    const CliOutcome missing = RunCli(registry, {"--hosts", dir.filePath("none"), "identify"});
    EXPECT_EQ(missing.code, kExitFailure);
}

} // namespace
