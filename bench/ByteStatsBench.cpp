// Byte statistics throughput over 1 GiB in memory, beside its reference in
// the same run:
//   the histogram of the 256 byte values and the entropy of 2,000 blocks (a
//   strip as wide as a large window's), read through the span interface
//   slice by slice, as the pane measures
//                                      vs memchr of an absent byte over the
//                                         same bytes         (>= 0.5 x its throughput)
//   the same with 65,536 blocks, the most there can be, for information
// Times are the best of a few runs, references and candidates interleaved,
// since the machine is shared. Size: first argument or
// BYTELOOM_STATS_BENCH_MIB (MiB, default 1024).
// Run: build/release/bench/ByteStatsBench [MiB]
#include "core/bytes/ByteSource.h"
#include "core/stats/ByteStatistics.h"

#include "BenchSupport.h"
#include "RatioReport.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using byteloom::ByteStatistics;
using byteloom::ByteStatisticsOutcome;
using byteloom::FlatBytes;

constexpr int kRounds = 5;
constexpr std::int64_t kStripBlocks = 2000;

using byteloom::bench::BestTimes;

// Random-looking bytes without the byte 0xFF, which memchr looks for, with
// runs of zeros and of text between them as a program file has.
std::vector<std::uint8_t> MakeBuffer(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (std::size_t index = 0; index < size; ++index) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const std::size_t region = (index >> 20) % 8;
        if (region == 3)
            bytes[index] = 0;
        else if (region == 5)
            bytes[index] = static_cast<std::uint8_t>('a' + state % 26);
        else
            bytes[index] = static_cast<std::uint8_t>(state % 255);
    }
    return bytes;
}

double Measure(const FlatBytes& bytes, std::int64_t blocks)
{
    const auto result = ByteStatistics::Compute(bytes, 0, bytes.Size(), blocks, {});
    if (result.Outcome != ByteStatisticsOutcome::Computed || result.BlockCount() == 0) {
        std::fprintf(stderr, "the statistics run failed\n");
        std::exit(2);
    }
    return result.Entropy;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* sizeText = argc > 1 ? argv[1] : std::getenv("BYTELOOM_STATS_BENCH_MIB");
    const long mebibytes = sizeText != nullptr ? std::strtol(sizeText, nullptr, 10) : 1024;
    const auto size = static_cast<std::size_t>(std::max(mebibytes, 1L)) * 1024 * 1024;
    const std::vector<std::uint8_t> buffer = MakeBuffer(size);
    const FlatBytes bytes(buffer.data(), static_cast<std::int64_t>(buffer.size()));
    const double gigabytes = static_cast<double>(size) / 1e9;

    // Results land here, so that no run can be left out as unused.
    volatile double sink = 0;
    volatile int absent = 0xFF;
    const std::vector<double> times = BestTimes({
        [&] { sink = std::memchr(buffer.data(), absent, buffer.size()) != nullptr ? 1 : 0; },
        [&] { sink = Measure(bytes, kStripBlocks); },
        [&] { sink = Measure(bytes, ByteStatistics::kMaxBlocks); },
    }, kRounds);
    const double memchrTime = times[0];
    const double statisticsTime = times[1];
    const double manyBlocksTime = times[2];

    std::printf("%.0f MiB in memory\n", static_cast<double>(size) / 1048576.0);
    std::printf("%-44s %8.2f GB/s\n", "memchr of an absent byte", gigabytes / memchrTime);
    std::printf("%-44s %8.2f GB/s\n", "histogram + entropy of 2,000 blocks", gigabytes / statisticsTime);
    std::printf("%-44s %8.2f GB/s\n", "histogram + entropy of 65,536 blocks", gigabytes / manyBlocksTime);

    const bool met = byteloom::bench::PrintRatios({
        {"statistics time / memchr time", statisticsTime / memchrTime, 1.0 / 0.5},
    });
    return met ? 0 : 1;
}
