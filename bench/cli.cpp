// `tavimora-cli plot` as a whole process against its yardstick, a minimal Qt
// program that draws a polyline and writes a PNG of the same size
// (bench/minimal/plot_png.cpp). The two run alternately in one benchmark so
// that the load of the machine falls on both alike; the counters give the
// median wall time of each, their ratio (goal: at most 1.6), the median CPU
// time of each (less swayed by a busy machine than the wall time, which
// also holds the cli's wait for the disk when it syncs the finished file)
// and the sizes of the files written.

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

#if defined(TAVIMORA_CLI_PATH) && defined(TAVIMORA_MINIMAL_PLOT_PATH)

namespace {

struct Run {
    double wallMs = -1; // negative: could not be started, or failed
    double cpuMs = 0;
};

// Runs a program to its end.
Run RunProgram(const std::vector<std::string> &args) {
    std::vector<char *> argv;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const auto ms = [](timeval t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count(),
            ms(usage.ru_utime) + ms(usage.ru_stime)};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_CliPlotBesideMinimalQt(benchmark::State &state) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const std::string mode = dir.filePath("defaults.sp").toStdString();
    const std::string cliPng = dir.filePath("cli.png").toStdString();
    const std::string minimalPng = dir.filePath("minimal.png").toStdString();
    if (RunProgram({TAVIMORA_CLI_PATH, "defaults", "-o", mode}).wallMs < 0) {
        state.SkipWithError("tavimora-cli defaults failed");
        return;
    }
    // The plot's default size with its title row: 1006 x 178.
    const std::vector<std::string> cli{TAVIMORA_CLI_PATH, "plot", mode, "--page", "0",
                                       "-o", cliPng};
    const std::vector<std::string> minimal{TAVIMORA_MINIMAL_PLOT_PATH, minimalPng, "1006", "178"};
    std::vector<double> cliMs, minimalMs, cliCpu, minimalCpu;
    for (auto _ : state) {
        const Run c = RunProgram(cli);
        const Run m = RunProgram(minimal);
        if (c.wallMs < 0 || m.wallMs < 0) {
            state.SkipWithError("a plot program failed");
            return;
        }
        cliMs.push_back(c.wallMs);
        minimalMs.push_back(m.wallMs);
        cliCpu.push_back(c.cpuMs);
        minimalCpu.push_back(m.cpuMs);
        state.SetIterationTime(c.wallMs / 1000.0);
    }
    const double cliMedian = Median(cliMs), minimalMedian = Median(minimalMs);
    state.counters["cli_ms"] = cliMedian;
    state.counters["minimal_qt_ms"] = minimalMedian;
    state.counters["ratio"] = minimalMedian > 0 ? cliMedian / minimalMedian : 0;
    const double cliCpuMedian = Median(cliCpu), minimalCpuMedian = Median(minimalCpu);
    state.counters["cli_cpu_ms"] = cliCpuMedian;
    state.counters["minimal_qt_cpu_ms"] = minimalCpuMedian;
    state.counters["cpu_ratio"] = minimalCpuMedian > 0 ? cliCpuMedian / minimalCpuMedian : 0;
    state.counters["cli_png_kb"] = double(QFileInfo(QString::fromStdString(cliPng)).size()) / 1024;
    state.counters["minimal_png_kb"] =
        double(QFileInfo(QString::fromStdString(minimalPng)).size()) / 1024;
}
BENCHMARK(BM_CliPlotBesideMinimalQt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

#endif
