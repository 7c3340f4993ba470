// Find All against counting the same matches with the matcher alone, in the
// same run: 1 GiB in memory holding 1,000,000 matches of a 2-byte pattern.
// Find All lists them (slices, progress callback, batches, a growing list);
// the reference calls the same matcher's FindFirst from one byte past each
// match and only counts. Goal: Find All <= 2 x the count.
// Times are the best of a few runs, interleaved, since the machine is shared.
// Size: first argument in MiB (default 1024).
// Run: build/release/bench/FindAllBench [MiB]
#include "core/bytes/ByteSource.h"
#include "core/findall/FindAllSearch.h"
#include "core/search/PatternMatcher.h"

#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t kMiB = 1024 * 1024;
constexpr std::int64_t kMatches = 1'000'000;
constexpr int kRuns = 5;
constexpr double kGoal = 2.0;
constexpr std::uint8_t kPattern[] = {0xAB, 0xCD};

template <typename Run>
double Seconds(Run&& run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Bytes below 0x80 (neither pattern byte) with the pattern planted evenly.
void Fill(std::uint8_t* data, std::int64_t size)
{
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (std::int64_t at = 0; at < size; at += 8) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const std::uint64_t word = state & 0x7F7F7F7F7F7F7F7FULL;
        for (std::int64_t k = 0; k < 8 && at + k < size; ++k)
            data[at + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    const std::int64_t step = size / kMatches;
    for (std::int64_t match = 0; match < kMatches; ++match) {
        data[match * step] = kPattern[0];
        data[match * step + 1] = kPattern[1];
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::int64_t size = (argc > 1 ? std::atoll(argv[1]) : 1024) * kMiB;
    if (size < 4 * kMatches) {
        std::fprintf(stderr, "FindAllBench: at least 4 MiB\n");
        return 2;
    }
    void* memory = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                        -1, 0);
    if (memory == MAP_FAILED) {
        std::perror("FindAllBench: mmap");
        return 2;
    }
    auto* data = static_cast<std::uint8_t*>(memory);
    Fill(data, size);
    const byteloom::FlatBytes bytes(data, size);
    const byteloom::PatternMatcher matcher(kPattern, false);

    double countBest = 1e9;
    double findAllBest = 1e9;
    std::int64_t counted = 0;
    std::size_t listed = 0;
    bool limitReached = false;
    for (int run = 0; run < kRuns; ++run) {
        countBest = std::min(countBest, Seconds([&] {
                                 counted = 0;
                                 std::int64_t from = 0;
                                 while (const auto found = matcher.FindFirst(data, from, size)) {
                                     ++counted;
                                     from = *found + 1;
                                 }
                             }));
        findAllBest = std::min(findAllBest, Seconds([&] {
                                   byteloom::MatchList matches;
                                   const auto outcome = byteloom::FindAllSearch(matcher).Run(
                                       bytes, matches, [](std::size_t) {},
                                       [](std::int64_t, std::int64_t) { return true; });
                                   listed = matches.size();
                                   limitReached = outcome.LimitReached;
                               }));
    }
    munmap(memory, static_cast<std::size_t>(size));

    const double ratio = findAllBest / countBest;
    const double gib = static_cast<double>(size) / (1024.0 * kMiB);
    std::printf("%.2f GiB, %lld matches of a 2-byte pattern (best of %d)\n", gib, static_cast<long long>(counted),
                kRuns);
    std::printf("  count with the matcher   %8.1f ms  %6.2f GB/s\n", countBest * 1e3,
                static_cast<double>(size) / countBest / 1e9);
    std::printf("  Find All (listed %zu)  %8.1f ms  %6.2f GB/s\n", listed, findAllBest * 1e3,
                static_cast<double>(size) / findAllBest / 1e9);
    std::printf("  Find All / count         %8.2f x   (goal <= %.1f x)\n", ratio, kGoal);
    bool met = ratio <= kGoal;
    if (counted != kMatches || static_cast<std::int64_t>(listed) != kMatches || limitReached) {
        std::printf("  MISS: %lld counted and %zu listed, %lld expected\n", static_cast<long long>(counted), listed,
                    static_cast<long long>(kMatches));
        met = false;
    }
    std::printf("%s\n", met ? "goal met" : "GOAL MISSED");
    return met ? 0 : 1;
}
