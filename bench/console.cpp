// The console as a whole: start-up to the first painted frame (in process),
// and the running program's memory and idle CPU while online with the
// speaker simulator (the real tavimora and tavimora-speaker as processes,
// over loopback, with an isolated settings file).

#include "FakeHidBackend.h"
#include "SpeakerProcess.h"
#include "clock/QtClock.h"
#include "console/ConsoleObjects.h"
#include "console/ConsoleProgram.h"
#include "console/mdiMain.h"
#include "controls/SkinSet.h"
#include "link/ConnectionSettings.h"
#include "model/RecordingDialogService.h"
#include "model/RecordingMessageService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

// Sees the first paint of the frame's console window and ends the wait for it.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(Clock &clock) : clock_(clock) {}
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
            clock_.Wake();
        }
        return false;
    }

private:
    Clock &clock_;
};

// The first start in the process is the cold one: it decodes the skins the
// first page shows (later starts find them in the program's one set).
double firstStartMs = 0;

void BM_StartupToFirstPaint(benchmark::State &state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        QtClock clock;
        RecordingMessageService messages;
        RecordingDialogService dialogs;
        ConnectionSettings settings(dir.filePath("settings.ini")); // USB: nothing on the network
        FakeHidBackend usb;
        usb.plugged = false;
        QElapsedTimer timer;
        timer.start();
        ConsoleObjects objects(ConsoleEnvironment{clock, messages, dialogs, settings, usb,
                                                  NetworkCheck::CanOpenSocket, dir.path(),
                                                  dir.filePath("user")});
        mdiMain frame(objects, ConsoleWindowFactory());
        frame.Load();
        PaintWatch watch(clock);
        frame.WindowWidget()->installEventFilter(&watch);
        frame.show();
        if (!clock.RunUntil([&] { return watch.painted; }, 10000)) {
            state.SkipWithError("the console window was never painted");
            break;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (firstStartMs == 0) firstStartMs = double(timer.nsecsElapsed()) / 1e6;
        frame.WindowWidget()->removeEventFilter(&watch);
    }
    // Skins are decoded on first use: how many the start-up and the first
    // page needed, of all there are (the program's one set, so what the
    // first iteration decoded).
    state.counters["skins_decoded"] = LoadSkins().DecodedCount();
    state.counters["skins_shipped"] = SkinSet::kLastSkinId - SkinSet::kFirstId + 1;
    state.counters["first_start_ms"] = firstStartMs;
}
BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

#if defined(TAVIMORA_CONSOLE_PATH) && defined(TAVIMORA_SPEAKER_PATH)

// utime + stime of a process, in clock ticks; its resident set in kB.
bool ProcessUsage(qint64 pid, long long &ticks, long long &rssKb) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!stat.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly)) return false;
    const QByteArray s = stat.readAll();
    const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return false;
    ticks = fields[11].toLongLong() + fields[12].toLongLong(); // utime, stime
    static const QRegularExpression rss("VmRSS:\\s+(\\d+) kB");
    const QRegularExpressionMatch m = rss.match(QString::fromLatin1(status.readAll()));
    rssKb = m.hasMatch() ? m.captured(1).toLongLong() : 0;
    return true;
}

void BM_RunningConsoleOnline(benchmark::State &state) {
    constexpr int kSettleMs = 3000;
    constexpr int kIdleMs = 5000;
    QTemporaryDir dir;
    SpeakerProcess speaker(QStringLiteral(TAVIMORA_SPEAKER_PATH));
    if (!speaker.Start()) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    {
        ConnectionSettings settings(dir.filePath("settings.ini"));
        speaker.PointConsoleAt(settings);
    }
    double rssMb = 0, cpuPercent = 0;
    for (auto _ : state) {
        QProcess console;
        console.start(TAVIMORA_CONSOLE_PATH,
                      {"--settings", dir.filePath("settings.ini"), "--quit-after",
                       QString::number(kSettleMs + kIdleMs + 1000)});
        console.waitForStarted(10000);
        QThread::msleep(kSettleMs);
        long long t0 = 0, t1 = 0, rss = 0;
        if (!ProcessUsage(console.processId(), t0, rss)) {
            state.SkipWithError("cannot read the console's usage");
            return;
        }
        QThread::msleep(kIdleMs);
        ProcessUsage(console.processId(), t1, rss);
        console.waitForFinished(30000);
        rssMb = double(rss) / 1024.0;
        cpuPercent = 100.0 * double(t1 - t0) / double(sysconf(_SC_CLK_TCK)) / (kIdleMs / 1000.0);
    }
    state.counters["rss_mb"] = rssMb;
    state.counters["idle_cpu_percent"] = cpuPercent;
}
BENCHMARK(BM_RunningConsoleOnline)->Unit(benchmark::kSecond)->Iterations(1);

#endif

} // namespace
