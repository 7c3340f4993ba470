#pragma once

// The scan loops shared by the SSE2 and AVX2 kernels. Each kernel file
// includes this after defining its vector type, so every function here is
// compiled for that file's instruction set; the anonymous namespace keeps
// the AVX2 copies from standing in for the SSE2 ones at link time.

#include "core/search/MatchKernel.h"

#include <cstring>

namespace byteloom {
namespace {

// Verification work, in bytes compared (plus a fixed cost per candidate),
// that a scan may spend beyond this many times the bytes it has passed before
// it hands over to the linear fallback.
constexpr std::int64_t kWorkPerScannedByte = 4;
constexpr std::int64_t kWorkAllowance = 256 * 1024;
constexpr std::int64_t kCandidateCost = 8;

inline bool VerifyAt(const PreparedPattern& pattern, const std::uint8_t* at, std::int64_t& work)
{
    const std::int64_t length = pattern.Length;
    std::int64_t k = 0;
    for (; k + 8 <= length; k += 8) {
        std::uint64_t bytes = 0;
        std::uint64_t mask = 0;
        std::uint64_t want = 0;
        std::memcpy(&bytes, at + k, 8);
        std::memcpy(&mask, pattern.FoldMask + k, 8);
        std::memcpy(&want, pattern.Folded + k, 8);
        if ((bytes | mask) != want) {
            work += k + 8 + kCandidateCost;
            return false;
        }
    }
    for (; k < length; ++k) {
        if ((at[k] | pattern.FoldMask[k]) != pattern.Folded[k]) {
            work += k + 1 + kCandidateCost;
            return false;
        }
    }
    work += length + kCandidateCost;
    return true;
}

inline bool PairMatchesAt(const PreparedPattern& pattern, const std::uint8_t* at)
{
    const std::int64_t first = pattern.First;
    const std::int64_t second = pattern.Second;
    return (at[first] | pattern.FoldMask[first]) == pattern.Folded[first] &&
           (at[second] | pattern.FoldMask[second]) == pattern.Folded[second];
}

inline bool TooMuchWork(std::int64_t work, std::int64_t scanned)
{
    return work > kWorkPerScannedByte * scanned + kWorkAllowance;
}

// Candidates are starts s in [begin, last]. Vec::PairBits(p1, p2) gives one
// bit per start of a block of Vec::kWidth starts whose two filter bytes match.
template <class Vec>
KernelScan ScanForward(const PreparedPattern& pattern, const std::uint8_t* data, std::int64_t begin, std::int64_t end)
{
    const std::int64_t last = end - pattern.Length;
    if (last < begin)
        return {};
    // Repeated searches after a match often find the next one right away.
    std::int64_t work = 0;
    if (PairMatchesAt(pattern, data + begin) && VerifyAt(pattern, data + begin, work))
        return {begin, -1};

    const Vec probe(pattern);
    const std::uint8_t* first = data + pattern.First;
    const std::uint8_t* second = data + pattern.Second;
    constexpr std::int64_t width = Vec::kWidth;
    std::int64_t s = begin + 1;
    // Bits of the block at `base`, lowest start first.
    auto visit = [&](std::int64_t base, std::uint32_t bits, KernelScan& result) {
        while (bits != 0) {
            const std::int64_t start = base + __builtin_ctz(bits);
            if (VerifyAt(pattern, data + start, work)) {
                result.Found = start;
                return true;
            }
            if (TooMuchWork(work, start - begin)) {
                result.ResumeAt = start + 1;
                return true;
            }
            bits &= bits - 1;
        }
        return false;
    };
    KernelScan result;
    for (; s + 2 * width - 1 <= last; s += 2 * width) {
        const std::uint32_t low = probe.PairBits(first + s, second + s);
        const std::uint32_t high = probe.PairBits(first + s + width, second + s + width);
        if ((low | high) == 0)
            continue;
        if (visit(s, low, result) || visit(s + width, high, result))
            return result;
    }
    for (; s + width - 1 <= last; s += width) {
        if (visit(s, probe.PairBits(first + s, second + s), result))
            return result;
    }
    for (; s <= last; ++s) {
        if (PairMatchesAt(pattern, data + s) && VerifyAt(pattern, data + s, work))
            return {s, -1};
    }
    return {};
}

template <class Vec>
KernelScan ScanBackward(const PreparedPattern& pattern, const std::uint8_t* data, std::int64_t begin, std::int64_t end)
{
    const std::int64_t last = end - pattern.Length;
    if (last < begin)
        return {};
    std::int64_t work = 0;
    if (PairMatchesAt(pattern, data + last) && VerifyAt(pattern, data + last, work))
        return {last, -1};

    const Vec probe(pattern);
    const std::uint8_t* first = data + pattern.First;
    const std::uint8_t* second = data + pattern.Second;
    constexpr std::int64_t width = Vec::kWidth;
    // Starts still to check: [begin, top].
    std::int64_t top = last - 1;
    auto visit = [&](std::int64_t base, std::uint32_t bits, KernelScan& result) {
        while (bits != 0) {
            const int highest = 31 - __builtin_clz(bits);
            const std::int64_t start = base + highest;
            if (VerifyAt(pattern, data + start, work)) {
                result.Found = start;
                return true;
            }
            if (TooMuchWork(work, last - start)) {
                result.ResumeAt = start;
                return true;
            }
            bits &= ~(1u << highest);
        }
        return false;
    };
    KernelScan result;
    for (; top - 2 * width + 1 >= begin; top -= 2 * width) {
        const std::int64_t lowBase = top - 2 * width + 1;
        const std::int64_t highBase = lowBase + width;
        const std::uint32_t high = probe.PairBits(first + highBase, second + highBase);
        const std::uint32_t low = probe.PairBits(first + lowBase, second + lowBase);
        if ((low | high) == 0)
            continue;
        if (visit(highBase, high, result) || visit(lowBase, low, result))
            return result;
    }
    for (; top - width + 1 >= begin; top -= width) {
        const std::int64_t base = top - width + 1;
        if (visit(base, probe.PairBits(first + base, second + base), result))
            return result;
    }
    for (; top >= begin; --top) {
        if (PairMatchesAt(pattern, data + top) && VerifyAt(pattern, data + top, work))
            return {top, -1};
    }
    return {};
}

}  // namespace
}  // namespace byteloom
