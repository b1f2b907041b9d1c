// Soak run: the console (frame and window, in this process, offscreen) online
// with the speaker simulator (tavimora-speaker on 127.0.0.2, its own process)
// over loopback for a set time, under random edits on the sliders, page
// switches, undo and redo, and whole-mode transfers (a stored mode read and
// written back, the current mode read again). It reports, at the start and
// at the end and every tenth of the run between, resident memory, heap in
// use, open file descriptors, live QObjects and the clock's live and running
// timers; nothing may grow without bound. Not a test: a long run for the
// record.
//
//   tav_soak [--seconds N] [--seed S]      (default 60 s)
//
// Isolated: its own settings file (WIFI to the simulator, a loopback
// discovery target), a fake USB bus with nothing plugged in, a scratch
// library folder.

#include "FakeHidBackend.h"
#include "SpeakerProcess.h"
#include "clock/QtClock.h"
#include "console/ConsoleObjects.h"
#include "console/ConsoleProgram.h"
#include "console/PagePanel.h"
#include "console/frmEQ.h"
#include "console/mdiMain.h"
#include "controls/MScrollBar.h"
#include "controls/SkinFont.h"
#include "link/ConnectionManager.h"
#include "link/ConnectionSettings.h"
#include "link/DeviceLink.h"
#include "link/ModeTransfer.h"
#include "model/RecordingDialogService.h"
#include "model/RecordingMessageService.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <malloc.h>
#include <random>
#include <set>

// Qt's hook table (what object inspectors use): called for every QObject
// made and destroyed.
extern "C" Q_DECL_IMPORT quintptr qtHookData[];

namespace {

constexpr int kAddQObjectHook = 3;
constexpr int kRemoveQObjectHook = 4;
std::atomic<long> liveQObjects{0};
void ObjectAdded(QObject *) {
    ++liveQObjects;
}
void ObjectRemoved(QObject *) {
    --liveQObjects;
}

// The program's clock, counting the timers it hands out.
class CountingClock : public Clock {
public:
    struct Counts {
        long live = 0;
        long running = 0;
    };

    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout, TimerMode mode) override {
        return std::make_unique<CountedTimer>(inner_.CreateTimer(std::move(onTimeout), mode),
                                              *this);
    }
    bool RunUntil(const std::function<bool()> &done, int timeoutMs) override {
        return inner_.RunUntil(done, timeoutMs);
    }
    void Wake() override { inner_.Wake(); }
    void RunPending() override { inner_.RunPending(); }
    int64_t NowMs() const override { return inner_.NowMs(); }

    Counts Now() const {
        Counts c;
        for (const CountedTimer *t : timers_) {
            ++c.live;
            c.running += t->IsActive();
        }
        return c;
    }

private:
    class CountedTimer : public Timer {
    public:
        CountedTimer(std::unique_ptr<Timer> inner, CountingClock &clock)
            : inner_(std::move(inner)), clock_(clock) {
            clock_.timers_.insert(this);
        }
        ~CountedTimer() override { clock_.timers_.erase(this); }
        void Start(int intervalMs) override { inner_->Start(intervalMs); }
        void Stop() override { inner_->Stop(); }
        bool IsActive() const override { return inner_->IsActive(); }
        int Interval() const override { return inner_->Interval(); }

    private:
        std::unique_ptr<Timer> inner_;
        CountingClock &clock_;
    };

    QtClock inner_;
    std::set<const CountedTimer *> timers_;
};

struct Sample {
    double seconds = 0;
    long rssKb = 0;
    long heapKb = 0;
    long fds = 0;
    long qobjects = 0;
    CountingClock::Counts timers;
    long edits = 0, pages = 0, undos = 0, transfers = 0, messages = 0;
};

long RssKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    static const QRegularExpression rss("VmRSS:\\s+(\\d+) kB");
    const QRegularExpressionMatch m = rss.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLong() : 0;
}

long OpenFds() {
    return long(QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

void Print(const char *label, const Sample &s) {
    std::printf("%-6s %6.1f s  rss %6.1f MB  heap %6.1f MB  fds %3ld  qobjects %6ld  timers %3ld "
                "(%2ld running)  edits %5ld  pages %4ld  undo/redo %4ld  transfers %3ld  "
                "messages %ld\n",
                label, s.seconds, double(s.rssKb) / 1024, double(s.heapKb) / 1024, s.fds,
                s.qobjects, s.timers.live, s.timers.running, s.edits, s.pages, s.undos, s.transfers,
                s.messages);
    std::fflush(stdout);
}

// One key step on a slider, as a user makes it over the thumb.
void StepSlider(MScrollBar &s, bool up) {
    const QPoint at(s.width() / 2, s.height() / 2);
    QEnterEvent enter(at, at, s.mapToGlobal(at));
    QApplication::sendEvent(&s, &enter);
    const Qt::Key key = up ? Qt::Key_Up : Qt::Key_Down;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&s, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&s, &release);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&s, &leave);
}

void Key(QWidget &w, Qt::Key key, Qt::KeyboardModifiers mods) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(&w, &release);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHookData[kAddQObjectHook] = reinterpret_cast<quintptr>(&ObjectAdded);
    qtHookData[kRemoveQObjectHook] = reinterpret_cast<quintptr>(&ObjectRemoved);
    QApplication app(argc, argv);
    InstallSkinFonts();

    int seconds = 60;
    unsigned seed = 1;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--seconds")
            seconds = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--seed")
            seed = args[i + 1].toUInt();
        else {
            std::fprintf(stderr, "usage: tav_soak [--seconds N] [--seed S]\n");
            return 2;
        }
    }

    SpeakerProcess speaker(QStringLiteral(TAVIMORA_SPEAKER_PATH));
    if (!speaker.Start()) {
        std::fprintf(stderr, "soak: the simulator did not start\n");
        return 1;
    }

    QTemporaryDir dir;
    ConnectionSettings settings(dir.filePath("settings.ini"));
    speaker.PointConsoleAt(settings);

    CountingClock clock;
    RecordingMessageService messages;
    RecordingDialogService dialogs;
    FakeHidBackend usb;
    usb.plugged = false;
    ConsoleObjects objects(ConsoleEnvironment{clock, messages, dialogs, settings, usb,
                                              NetworkCheck::CanOpenSocket, dir.path(),
                                              dir.filePath("user")});
    mdiMain frame(objects, ConsoleWindowFactory());
    frame.Load();
    frame.show();
    auto *window = qobject_cast<frmEQ *>(frame.WindowWidget());
    ConnectionManager &link = objects.Device().Link();
    ModeTransfer &transfer = objects.Device().Transfer();
    if (!window || !clock.RunUntil([&] { return link.Online() && !transfer.Busy(); }, 15000)) {
        std::fprintf(stderr, "soak: the console did not come online\n");
        return 1;
    }
    // Every page shown once first: a page's first showing decodes its skins
    // and builds its layers, once for the program's life, which is not
    // growth.
    for (int page = 0; page < 8; ++page) {
        window->SelectPage(page);
        clock.RunUntil([] { return false; }, 100);
    }
    window->SelectPage(0);
    clock.RunUntil([] { return false; }, 1000); // the start sync and first paints settle

    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    QElapsedTimer elapsed;
    elapsed.start();
    Sample counts;
    auto sample = [&] {
        Sample s = counts;
        s.seconds = double(elapsed.elapsed()) / 1000;
        s.rssKb = RssKb();
        s.heapKb = long(mallinfo2().uordblks / 1024);
        s.fds = OpenFds();
        s.qobjects = liveQObjects.load();
        s.timers = clock.Now();
        s.messages = messages.Texts().size();
        return s;
    };
    const Sample first = sample();
    Print("start", first);

    const qint64 endMs = qint64(seconds) * 1000;
    qint64 nextReport = endMs / 10;
    while (elapsed.elapsed() < endMs) {
        const int what = pick(100);
        if (what < 60) {
            // A slider of the page on show, a step up or down.
            const QList<MScrollBar *> sliders =
                window->PictureMode(window->CurrentPage())->findChildren<MScrollBar *>();
            QList<MScrollBar *> visible;
            for (MScrollBar *s : sliders)
                if (s->isVisible() && s->isEnabled()) visible << s;
            if (!visible.isEmpty()) {
                MScrollBar &slider = *visible[pick(int(visible.size()))];
                const float before = slider.Value();
                StepSlider(slider, pick(2) == 0);
                counts.edits += slider.Value() != before; // not at its end already
            }
        } else if (what < 75) {
            window->SelectPage(pick(8));
            ++counts.pages;
        } else if (what < 95) {
            Key(*window, Qt::Key_Z,
                pick(2) == 0 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            ++counts.undos;
        } else if (!transfer.Busy()) {
            const int mode = 1 + pick(10);
            if (pick(3) == 0)
                transfer.LoadModeFromDevice(0, true, Command::ReadCurrentBlock);
            else if (transfer.ReadModeToBuffer(mode))
                transfer.WriteModeFromBuffer(mode);
            ++counts.transfers;
        }
        // The pump, the link and the plot get their turn as between keystrokes.
        clock.RunUntil([] { return false; }, 5 + pick(40));
        if (!link.Online()) {
            std::fprintf(stderr, "soak: the link dropped at %.1f s\n",
                         double(elapsed.elapsed()) / 1000);
            clock.RunUntil([&] { return link.Online() && !transfer.Busy(); }, 15000);
        }
        if (elapsed.elapsed() >= nextReport && elapsed.elapsed() < endMs) {
            Print("", sample());
            nextReport += endMs / 10;
        }
    }
    clock.RunUntil([] { return false; }, 1500); // pending sends and fades run out
    const Sample last = sample();
    Print("end", last);
    std::printf("growth: rss %+.1f MB, heap %+.1f MB, fds %+ld, qobjects %+ld, timers %+ld\n",
                double(last.rssKb - first.rssKb) / 1024, double(last.heapKb - first.heapKb) / 1024,
                last.fds - first.fds, last.qobjects - first.qobjects,
                last.timers.live - first.timers.live);
    for (const QString &text : messages.Texts()) std::printf("message: %s\n", qPrintable(text));

    frame.close();
    return 0;
}
