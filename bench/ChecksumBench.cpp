// Checksum throughput over 1 GiB in memory, each goal beside its reference in
// the same run:
//   SHA-256 through the document's reading (slices, spans)
//                                      vs OpenSSL's EVP SHA-256 over the
//                                         buffer in one call     (>= 0.9 x)
//   CRC-32                             >= 5 GB/s
//   XXH3-64                            vs memchr of an absent byte (>= 0.8 x)
//   all seven in one pass, for information, beside the sum of their times
//   one by one
// Times are the best of a few runs, references and candidates interleaved,
// since the machine is shared. Size: first argument or
// BYTELOOM_CHECKSUM_BENCH_MIB (MiB, default 1024).
// Run: build/release/bench/ChecksumBench [MiB]
#include "core/bytes/ByteSource.h"
#include "core/checksum/ChecksumCalculator.h"

#include "BenchSupport.h"
#include "RatioReport.h"

#include <openssl/evp.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using byteloom::ChecksumCalculator;
using byteloom::ChecksumKind;
using byteloom::ChecksumOutcome;
using byteloom::FlatBytes;

constexpr int kRounds = 3;
constexpr double kCrcGoalBytesPerSecond = 5e9;

using byteloom::bench::BestTimes;

// Random-looking bytes without the byte 0xFF, which memchr looks for.
std::vector<std::uint8_t> MakeBuffer(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (auto& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        byte = static_cast<std::uint8_t>(state % 255);
    }
    return bytes;
}

std::size_t Sum(const FlatBytes& bytes, std::span<const ChecksumKind> kinds)
{
    const auto result = ChecksumCalculator::Compute(bytes, 0, bytes.Size(), {}, kinds);
    if (result.Outcome != ChecksumOutcome::Computed || result.Values.empty()) {
        std::fprintf(stderr, "the checksum run failed\n");
        std::exit(2);
    }
    return result.Values.front().Hex.size();
}

}  // namespace

int main(int argc, char** argv)
{
    const char* sizeText = argc > 1 ? argv[1] : std::getenv("BYTELOOM_CHECKSUM_BENCH_MIB");
    const long mebibytes = sizeText != nullptr ? std::strtol(sizeText, nullptr, 10) : 1024;
    const auto size = static_cast<std::size_t>(std::max(mebibytes, 1L)) * 1024 * 1024;
    const std::vector<std::uint8_t> buffer = MakeBuffer(size);
    const FlatBytes bytes(buffer.data(), static_cast<std::int64_t>(buffer.size()));
    const double gigabytes = static_cast<double>(size) / 1e9;

    constexpr std::array sha256 = {ChecksumKind::Sha256};
    constexpr std::array crc32 = {ChecksumKind::Crc32};
    constexpr std::array xxh3 = {ChecksumKind::Xxh3};
    // Results land here, so that no run can be left out as unused.
    volatile std::size_t sink = 0;
    const auto evpSha256 = [&] {
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int digestSize = 0;
        EVP_Digest(buffer.data(), buffer.size(), digest.data(), &digestSize, EVP_sha256(), nullptr);
        sink = digest[0];
    };
    const auto memchrAbsent = [&] {
        sink = std::memchr(buffer.data(), 0xFF, buffer.size()) != nullptr ? 1 : 0;
    };
    const std::vector<double> times = BestTimes({
        evpSha256,
        [&] { sink = Sum(bytes, sha256); },
        [&] { sink = Sum(bytes, crc32); },
        memchrAbsent,
        [&] { sink = Sum(bytes, xxh3); },
    }, kRounds);
    const double evpTime = times[0];
    const double sha256Time = times[1];
    const double crcTime = times[2];
    const double memchrTime = times[3];
    const double xxh3Time = times[4];

    // All seven at once, and each alone, for information.
    double aloneTotal = 0;
    for (const ChecksumKind kind : byteloom::kAllChecksumKinds) {
        const std::array one = {kind};
        aloneTotal += BestTimes({[&] { sink = Sum(bytes, one); }}, kRounds)[0];
    }
    const double allTime = BestTimes({[&] { sink = Sum(bytes, byteloom::kAllChecksumKinds); }}, kRounds)[0];

    std::printf("%.0f MiB in memory\n", static_cast<double>(size) / 1048576.0);
    std::printf("%-36s %8.2f GB/s\n", "OpenSSL EVP SHA-256, one call", gigabytes / evpTime);
    std::printf("%-36s %8.2f GB/s\n", "SHA-256", gigabytes / sha256Time);
    std::printf("%-36s %8.2f GB/s\n", "CRC-32", gigabytes / crcTime);
    std::printf("%-36s %8.2f GB/s\n", "memchr of an absent byte", gigabytes / memchrTime);
    std::printf("%-36s %8.2f GB/s\n", "XXH3-64", gigabytes / xxh3Time);
    std::printf("%-36s %8.2f s (%.2f s one by one)\n", "all seven in one pass", allTime, aloneTotal);

    const bool met = byteloom::bench::PrintRatios({
        {"SHA-256 time / EVP SHA-256 time", sha256Time / evpTime, 1.0 / 0.9},
        {"CRC-32: 5 GB/s / measured", kCrcGoalBytesPerSecond / (static_cast<double>(size) / crcTime), 1.0},
        {"XXH3 time / memchr time", xxh3Time / memchrTime, 1.0 / 0.8},
    });
    return met ? 0 : 1;
}
