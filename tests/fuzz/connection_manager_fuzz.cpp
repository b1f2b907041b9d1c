// The connection manager on the manual clock, driven by op streams: chunks
// from the speaker, ticks, link switches, drops, closing, and exchanges whose
// replies come from the input, also exchanges and switches that happen
// inside another exchange's wait. Every wait ends within its transmissions'
// time-outs, no exchange transmits its frame more than nine times, the
// indicator always shows the link's state, nothing is reported while
// closing, and after closing nothing is left running.
//
// Input: a stream of ops. The low 3 bits of an op byte name it, the high 5
// bits are its argument a:
//   0 chunk       a bytes follow, delivered as transport data
//   1 time        the clock moves a * 25 ms
//   2 switch      click on the connection indicator
//   3 drop        the link is dropped (change of transport)
//   4 exchange    a frame of a + 1 bytes follows (taken from the input)
//   5 reply plan  what the speaker sends after the next unplanned
//                 transmission, a & 3: 0 raw bytes (length byte, bytes),
//                 1 a frame around a payload (length byte, payload),
//                 2 the identification (variant byte), 3 nothing; after
//                 (a >> 2) * 150 ms
//   6 later       after a * 50 ms, inside whatever runs then: the next byte
//                 picks a switch, a drop, a nested exchange or closing
//   7 closing

#include "FuzzInput.h"
#include "clock/ManualClock.h"
#include "link/ConnectionManager.h"
#include "link/Transport.h"
#include "link/WireFormat.h"
#include "model/ParamModel.h"
#include "model/RecordingMessageService.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

namespace {

void Check(bool ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "connection manager: %s\n", what);
        abort();
    }
}

// The speaker's side as the input scripts it: each transmission takes the
// next planned answer, delivered later through the clock like real data.
class ScriptedSpeaker : public Transport {
public:
    explicit ScriptedSpeaker(Clock &clock) : clock_(clock) {}

    struct Answer {
        QByteArray bytes; // empty: no answer
        int delayMs = 0;
    };
    void Plan(Answer answer) { plans_.push_back(std::move(answer)); }

    bool SendBytes(const QByteArray &bytes) override {
        sent_.push_back(bytes);
        if (plans_.empty()) return true;
        Answer a = std::move(plans_.front());
        plans_.pop_front();
        if (!a.bytes.isEmpty())
            Later(a.delayMs, [this, bytes = a.bytes] { emit DataArrived(bytes); });
        return true;
    }

    // Runs fn after ms, from the clock's timers.
    void Later(int ms, std::function<void()> fn) {
        auto timer = clock_.CreateTimer(std::move(fn), TimerMode::SingleShot);
        timer->Start(ms);
        timers_.push_back(std::move(timer));
    }

    int CountSent(const QByteArray &frame) const {
        int n = 0;
        for (const QByteArray &s : sent_) n += s == frame;
        return n;
    }
    void StopAll() { timers_.clear(); }

private:
    Clock &clock_;
    std::deque<Answer> plans_;
    std::vector<QByteArray> sent_;
    std::vector<std::unique_ptr<Timer>> timers_;
};

QByteArray Framed(const QByteArray &payload) {
    std::vector<uint8_t> f = {kFrameStart, uint8_t(payload.size() + 3)};
    f.insert(f.end(), payload.begin(), payload.end());
    f.push_back(FrameChecksum(f));
    return QByteArray(reinterpret_cast<const char *>(f.data()), qsizetype(f.size()));
}

QByteArray Identification(uint8_t variant) {
    return Framed(QByteArray("_TVR-07") + char(variant));
}

ParamModel &Model() {
    static ParamModel *model = [] {
        auto *m = new ParamModel; // lives as long as the fuzzer
        m->BuildDefaults();
        return m;
    }();
    return *model;
}

struct Run {
    ManualClock clock;
    RecordingMessageService messages;
    ConnectionManager link{clock, messages, Model()};
    ScriptedSpeaker speaker{clock};
    int exchangesStarted = 0;
    int messagesWhenClosing = -1;

    Run() {
        clock.SetRunLimitMs(60 * 1000);
        link.AttachTransport(speaker);
        link.SetActiveTransport(&speaker);
    }

    void CheckState() {
        const int expected = link.LinkOff()  ? ConnectionManager::kStatusSwitchedOff
                             : link.Online() ? ConnectionManager::kStatusOnline
                                             : ConnectionManager::kStatusOffline;
        Check(link.ConnectStatus() == expected, "the indicator does not show the link's state");
        Check(!(link.Online() && link.LinkOff()), "online while switched off");
        Check(link.InWait() || !link.TimeOuterActive(), "time-out running outside a wait");
        if (link.Closing()) {
            if (messagesWhenClosing < 0) messagesWhenClosing = int(messages.Messages().size());
            Check(int(messages.Messages().size()) == messagesWhenClosing,
                  "a message was shown while closing");
        }
        for (const auto &m : messages.Messages())
            Check(m.text == ConnectionManager::TimeoutText() && m.icon == MessageIcon::Warning,
                  "an unexpected message");
    }

    void Exchange(const QByteArray &frame) {
        const int startedBefore = ++exchangesStarted;
        const int sentBefore = speaker.CountSent(frame);
        const int64_t start = clock.NowMs();
        const bool ok = link.ExchangeFrame(
            std::span(reinterpret_cast<const uint8_t *>(frame.constData()), size_t(frame.size())));
        // Exchanges started inside this one's waits may each take their own
        // full run of transmissions.
        const int exchanges = exchangesStarted - startedBefore + 1;
        Check(clock.NowMs() - start <= int64_t(exchanges) * ConnectionManager::kMaxTransmissions *
                                           ConnectionManager::kReplyTimeoutMs,
              "an exchange waited longer than its transmissions' time-outs");
        Check(speaker.CountSent(frame) - sentBefore <=
                  exchanges * ConnectionManager::kMaxTransmissions,
              "a frame was transmitted more than nine times");
        Check(!ok || link.ReplyOk(), "success without a reply");
        Check(!link.Waiting() || link.Closing(), "a wait ended while still waiting");
        CheckState();
    }

    void Event(uint8_t which, FuzzInput &in) {
        switch (which & 3) {
        case 0:
            link.ConnectStatusClicked();
            break;
        case 1:
            link.DropLink();
            break;
        case 2:
            Exchange(in.Bytes(1 + (which >> 2)));
            break;
        case 3:
            link.SetClosing();
            break;
        }
        CheckState();
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    static QCoreApplication *app = new QCoreApplication(*argc, *argv);
    (void)app;
    (void)Model();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput in(data, size);
    auto run = std::make_unique<Run>();
    Run &r = *run;
    while (!in.AtEnd()) {
        const uint8_t op = in.Byte();
        const int a = op >> 3;
        switch (op & 7) {
        case 0: {
            const QByteArray chunk = in.Bytes(size_t(a));
            r.link.ReceiveBytes(std::span(reinterpret_cast<const uint8_t *>(chunk.constData()),
                                          size_t(chunk.size())));
            break;
        }
        case 1:
            r.clock.Advance(a * 25);
            break;
        case 2:
            r.link.ConnectStatusClicked();
            break;
        case 3:
            r.link.DropLink();
            break;
        case 4:
            r.Exchange(in.Bytes(size_t(a) + 1));
            break;
        case 5: {
            ScriptedSpeaker::Answer answer;
            answer.delayMs = (a >> 2) * 150;
            switch (a & 3) {
            case 0:
                answer.bytes = in.Bytes(in.Byte() % 64);
                break;
            case 1:
                answer.bytes = Framed(in.Bytes(in.Byte() % 64));
                break;
            case 2:
                answer.bytes = Identification(in.Byte());
                break;
            }
            r.speaker.Plan(std::move(answer));
            break;
        }
        case 6: {
            const uint8_t which = in.Byte();
            const QByteArray nested = in.Bytes(1 + (which >> 2));
            r.speaker.Later(a * 50, [&r, which, nested] {
                FuzzInput inner(reinterpret_cast<const uint8_t *>(nested.constData()),
                                size_t(nested.size()));
                // A nested exchange sends the bytes given with it.
                r.Event(which, inner);
            });
            break;
        }
        case 7:
            r.link.SetClosing();
            break;
        }
        r.CheckState();
    }

    // Shutdown as the frame does it: nothing of the link may run afterwards.
    r.link.SetClosing();
    r.link.StopBaseTick();
    r.speaker.StopAll();
    Check(!r.link.InWait() && !r.link.TimeOuterActive(), "a wait survived the shutdown");
    Check(!r.clock.NextDueMs().has_value(), "a timer still runs after the shutdown");
    return 0;
}
