#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace byteloom::bench {

// One checked figure: a time (or size) of ours over its reference's, and the
// most it may be.
struct Ratio {
    std::string what;
    double ratio = NAN;  // NaN when a side was not measured
    double limit = 0;
};

// Prints the ratios with their limits as the program's last lines and tells
// whether every one was met; one that could not be measured is missed.
[[nodiscard]] inline bool PrintRatios(const std::vector<Ratio>& ratios)
{
    bool allMet = true;
    std::printf("\n");
    for (const Ratio& ratio : ratios) {
        const bool measured = std::isfinite(ratio.ratio);
        const bool met = measured && ratio.ratio <= ratio.limit;
        allMet = allMet && met;
        if (measured)
            std::printf("%-48s %7.3f  (limit %.2f) %s\n", ratio.what.c_str(), ratio.ratio, ratio.limit,
                        met ? "ok" : "MISSED");
        else
            std::printf("%-48s %7s  (limit %.2f) MISSED\n", ratio.what.c_str(), "not run", ratio.limit);
    }
    std::fflush(stdout);
    return allMet;
}

// The console table as usual, keeping each benchmark's real time per
// iteration: the median when it is repeated, else its one run. A run that
// failed keeps no time.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name =
                run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                m_times[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_times[name] = run.GetAdjustedRealTime();
        }
    }

    // The ratio of two benchmarks' times, by their names without the
    // iteration or repetition suffixes ("DocumentLoad", "BM_Paint/1024").
    [[nodiscard]] Ratio Compare(const std::string& what, const std::string& measured, const std::string& reference,
                                double limit) const
    {
        const auto a = m_times.find(measured);
        const auto b = m_times.find(reference);
        if (a == m_times.end() || b == m_times.end() || b->second <= 0)
            return {what, NAN, limit};
        return {what, a->second / b->second, limit};
    }

private:
    std::map<std::string, double> m_times;
};

}  // namespace byteloom::bench
