#pragma once

// What several benchmark programs need beside their own measurements.
#include "core/platform/SettingsStore.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace byteloom::bench {

// The seconds one call of `run` takes.
inline double Seconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best time of each of `runs` over `rounds` rounds, the runs taking
// turns so that a slow moment of the machine does not fall on one alone.
inline std::vector<double> BestTimes(const std::vector<std::function<void()>>& runs, int rounds)
{
    std::vector<double> best(runs.size(), INFINITY);
    for (int round = 0; round < rounds; ++round)
        for (std::size_t index = 0; index < runs.size(); ++index)
            best[index] = std::min(best[index], Seconds(runs[index]));
    return best;
}

// Where the benchmarks make their files: BYTELOOM_BENCH_DIR, or /tmp.
inline std::string BenchFolder()
{
    const char* folder = std::getenv("BYTELOOM_BENCH_DIR");
    return folder != nullptr ? folder : "/tmp";
}

inline std::int64_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    std::int64_t resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Runs `measure` in a forked child and hands back the figures it returns,
// through a pipe; none when the child failed.
template <typename Measure>
std::vector<double> InChild(Measure&& measure)
{
    std::fflush(stdout);
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const std::vector<double> figures = measure();
        std::fflush(stdout);
        const auto bytes = static_cast<ssize_t>(figures.size() * sizeof(double));
        _exit(write(channel[1], figures.data(), figures.size() * sizeof(double)) == bytes ? 0 : 1);
    }
    close(channel[1]);
    std::vector<double> figures;
    double figure = 0;
    while (read(channel[0], &figure, sizeof figure) == static_cast<ssize_t>(sizeof figure))
        figures.push_back(figure);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? figures : std::vector<double>();
}

// Settings that always give the defaults and keep nothing.
class DefaultSettings : public SettingsStore {
public:
    int ReadInt(const std::string&, const std::string&, int defaultValue) const override { return defaultValue; }
    void WriteInt(const std::string&, const std::string&, int) override {}
    std::string ReadString(const std::string&, const std::string&) const override { return {}; }
    void WriteString(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace byteloom::bench
