// A whole venue at once: "--hosts FILE backup DIR" and "identify" against 32
// speaker simulators on 127.0.0.2 ... 127.0.0.33, each answering after a few
// milliseconds as a speaker on a network does. The goal: with as many jobs
// as speakers the wall time stays close to the slowest single speaker, not
// the sum. Counters: wall_ms (the whole run), slowest_ms (the longest single
// speaker inside the run) and ratio = wall_ms / slowest_ms.

#include "CliCommand.h"
#include "DeviceCommands.h"
#include "HostsCommand.h"
#include "SpeakerDevice.h"
#include "SpeakerServer.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kVenueSize = 32;
constexpr int kReplyDelayMs = 5;

struct Venue {
    Venue() {
        for (int i = 0; i < kVenueSize; ++i) {
            SpeakerOptions options;
            options.replyDelayMs = kReplyDelayMs;
            devices.push_back(std::make_unique<SpeakerDevice>(options));
            servers.push_back(std::make_unique<SpeakerServer>(*devices.back()));
            const QHostAddress address(QStringLiteral("127.0.0.%1").arg(2 + i));
            if (!servers.back()->Listen(address, 0)) return;
            addresses << QStringLiteral("%1:%2").arg(address.toString()).arg(servers.back()->Port());
        }
    }
    std::vector<std::unique_ptr<SpeakerDevice>> devices;
    std::vector<std::unique_ptr<SpeakerServer>> servers;
    QStringList addresses;
};

Venue &TheVenue() {
    static Venue venue;
    return venue;
}

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// speakers: how many of the venue take part; jobs: how many at once.
void RunVenue(benchmark::State &state, const QStringList &command) {
    Venue &venue = TheVenue();
    const int speakers = int(state.range(0));
    const int jobs = int(state.range(1));
    if (venue.addresses.size() < speakers) {
        state.SkipWithError("a simulator could not listen on its loopback address");
        return;
    }
    const QStringList addresses = venue.addresses.mid(0, speakers);
    QTemporaryDir dir;
    int run = 0;
    double wallSum = 0, slowestSum = 0;
    for (auto _ : state) {
        QStringList args = command;
        if (args.value(0) == QLatin1String("backup"))
            args << QDir(dir.path()).filePath(QStringLiteral("run%1").arg(run++));
        std::atomic<int64_t> slowestNs = 0;
        const SpeakerJob job = [&](const QString &address, const QStringList &c, CliStreams &io) {
            const auto start = std::chrono::steady_clock::now();
            const int code = RunOverTcp(address, c, io);
            const int64_t ns = (std::chrono::steady_clock::now() - start).count();
            for (int64_t seen = slowestNs; ns > seen && !slowestNs.compare_exchange_weak(seen, ns);) {
            }
            return code;
        };
        QString out, err;
        QTextStream o(&out), e(&err);
        CliStreams io{o, e};
        const auto start = std::chrono::steady_clock::now();
        const int code = RunOnHosts(addresses, jobs, args, job, io);
        wallSum += Ms(std::chrono::steady_clock::now() - start);
        slowestSum += double(slowestNs.load()) / 1e6;
        if (code != kExitOk) {
            o.flush();
            state.SkipWithError(qPrintable(QStringLiteral("a speaker failed: ") + out));
            return;
        }
    }
    const double n = double(state.iterations());
    state.counters["wall_ms"] = wallSum / n;
    state.counters["slowest_ms"] = slowestSum / n;
    state.counters["ratio"] = slowestSum > 0 ? wallSum / slowestSum : 0;
}

void BM_VenueIdentify(benchmark::State &state) {
    RunVenue(state, {QStringLiteral("identify")});
}

void BM_VenueBackup(benchmark::State &state) {
    RunVenue(state, {QStringLiteral("backup")});
}

// {speakers, jobs}: one speaker alone, the venue with the default jobs, the
// venue all at once.
BENCHMARK(BM_VenueIdentify)
    ->Args({1, 1})
    ->Args({kVenueSize, kDefaultJobs})
    ->Args({kVenueSize, kVenueSize})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_VenueBackup)
    ->Args({1, 1})
    ->Args({kVenueSize, kDefaultJobs})
    ->Args({kVenueSize, kVenueSize})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace
