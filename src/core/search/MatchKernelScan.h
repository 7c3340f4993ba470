#pragma once

// The scan loops shared by the kernels. Each kernel file includes this after
// defining its probe type, so every function here is compiled for that
// file's instruction set; the anonymous namespace keeps the AVX2 copies from
// standing in for the others at link time. Only compiler builtins are called
// here, never an inline library function that the linker could share.

#include "core/search/MatchKernel.h"

#include <cstring>

namespace byteloom {
namespace {

// Verification work of candidates that fail, in bytes compared (plus a fixed
// cost per candidate), that the scans may spend beyond this many times the
// starts they have passed before they hand over to the linear fallback (see
// ScanBudget).
constexpr std::int64_t kWorkPerScannedByte = 4;
constexpr std::int64_t kWorkAllowance = 256 * 1024;
constexpr std::int64_t kCandidateCost = 8;

// Only for a start whose two filter bytes match.
inline bool VerifyAt(const PreparedPattern& pattern, const std::uint8_t* at, std::int64_t& work)
{
    const std::int64_t length = pattern.Length;
    // The filter bytes are the whole of a pattern of one or two bytes.
    if (length <= 2)
        return true;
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
    // A match is no near miss: a listing goes on past its bytes.
    return true;
}

inline bool PairMatchesAt(const PreparedPattern& pattern, const std::uint8_t* at)
{
    const std::int64_t first = pattern.First;
    const std::int64_t second = pattern.Second;
    return (at[first] | pattern.FoldMask[first]) == pattern.Folded[first] &&
           (at[second] | pattern.FoldMask[second]) == pattern.Folded[second];
}

inline bool TooMuchWork(std::int64_t work, std::int64_t passed)
{
    return work > kWorkPerScannedByte * passed + kWorkAllowance;
}

// Candidates are starts s in [begin, last]. Probe::PairBits(p1, p2) gives one
// bit per start of a block of Probe::kWidth starts whose two filter bytes match.
template <class Probe>
KernelScan ScanForward(const PreparedPattern& pattern, const std::uint8_t* data, std::int64_t begin, std::int64_t end)
{
    const std::int64_t last = end - pattern.Length;
    if (last < begin)
        return {};
    // Repeated searches after a match often find the next one right away.
    std::int64_t work = 0;
    if (PairMatchesAt(pattern, data + begin) && VerifyAt(pattern, data + begin, work))
        return {begin, -1};

    const Probe probe(pattern);
    const std::uint8_t* first = data + pattern.First;
    const std::uint8_t* second = data + pattern.Second;
    constexpr std::int64_t width = Probe::kWidth;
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

// ScanForward's loop, going on after each match at its end instead of
// returning, so that a listing of many matches pays for one call.
template <class Probe>
KernelListing ListForward(const PreparedPattern& pattern, const std::uint8_t* data, std::int64_t begin,
                          std::int64_t end, ScanBudget& budget, std::int64_t* starts, std::int64_t room)
{
    KernelListing listing;
    listing.Next = begin;
    const std::int64_t length = pattern.Length;
    const std::int64_t last = end - length;
    if (last < begin)
        return listing;
    const Probe probe(pattern);
    const std::uint8_t* first = data + pattern.First;
    const std::uint8_t* second = data + pattern.Second;
    constexpr std::int64_t width = Probe::kWidth;
    std::int64_t work = 0;
    // The next start to look at.
    std::int64_t s = begin;
    enum class Step { Next, Stop };
    // Bits of the `span` starts from `base`, lowest start first. A match
    // drops the starts it covers; when it reaches past the block, the scan
    // goes on at its end.
    auto visit = [&](std::int64_t base, std::uint64_t bits, std::int64_t span) {
        while (bits != 0) {
            const std::int64_t start = base + __builtin_ctzll(bits);
            if (VerifyAt(pattern, data + start, work)) {
                starts[listing.Count++] = start;
                listing.Next = start + length;
                const std::int64_t covered = start + length - base;
                listing.Full = listing.Count == room;
                if (listing.Full || covered >= span) {
                    s = start + length;
                    return listing.Full ? Step::Stop : Step::Next;
                }
                bits &= ~std::uint64_t{0} << covered;
                continue;
            }
            if (TooMuchWork(budget.Work + work, budget.Passed + start - begin)) {
                listing.ResumeAt = start + 1;
                return Step::Stop;
            }
            bits &= bits - 1;
        }
        return Step::Next;
    };
    for (Step step = Step::Next; step != Step::Stop && s <= last;) {
        const std::int64_t base = s;
        if (base + 2 * width - 1 <= last) {
            s += 2 * width;
            const std::uint64_t low = probe.PairBits(first + base, second + base);
            const std::uint64_t high = probe.PairBits(first + base + width, second + base + width);
            if ((low | high) != 0)
                step = visit(base, low | high << width, 2 * width);
        } else if (base + width - 1 <= last) {
            s += width;
            step = visit(base, probe.PairBits(first + base, second + base), width);
        } else {
            ++s;
            step = PairMatchesAt(pattern, data + base) ? visit(base, 1u, 1) : Step::Next;
        }
    }
    const std::int64_t done = listing.ResumeAt >= 0 ? listing.ResumeAt : (s < last + 1 ? s : last + 1);
    budget.Work += work;
    budget.Passed += done - begin;
    return listing;
}

// The probe, given the same address twice, tells which bytes match the
// pattern's one byte value; every other byte ends a run.
template <class Probe>
KernelListing ListRuns(const PreparedPattern& pattern, const std::uint8_t* data, std::int64_t begin, std::int64_t end,
                       std::int64_t* starts, std::int64_t room)
{
    KernelListing listing;
    listing.Next = begin;
    const std::int64_t length = pattern.Length;
    if (end - begin < length)
        return listing;
    const Probe probe(pattern);
    constexpr std::int64_t width = Probe::kWidth;
    constexpr std::uint32_t kBlock = width == 32 ? ~0u : (1u << width) - 1;
    // Bytes from runStart on match, up to where the scan has come.
    std::int64_t runStart = begin;
    // The windows of the run that ends at runEnd; false when the room is full.
    auto take = [&](std::int64_t runEnd) {
        for (; runEnd - runStart >= length; runStart += length) {
            starts[listing.Count++] = runStart;
            listing.Next = runStart + length;
            if (listing.Count == room) {
                listing.Full = true;
                return false;
            }
        }
        return true;
    };
    std::int64_t s = begin;
    for (; s + width <= end; s += width) {
        for (std::uint32_t others = ~probe.PairBits(data + s, data + s) & kBlock; others != 0; others &= others - 1) {
            const std::int64_t other = s + __builtin_ctz(others);
            if (!take(other))
                return listing;
            runStart = other + 1;
        }
        // The windows of a run are taken as the scan passes them: when the
        // room fills in a long run, the next listing goes on from the last
        // window, not from wherever the run ends.
        if (!take(s + width))
            return listing;
    }
    for (; s < end; ++s) {
        if ((data[s] | pattern.FoldMask[0]) != pattern.Folded[0]) {
            if (!take(s))
                return listing;
            runStart = s + 1;
        }
    }
    take(end);
    return listing;
}

template <class Probe>
KernelScan ScanBackward(const PreparedPattern& pattern, const std::uint8_t* data, std::int64_t begin, std::int64_t end)
{
    const std::int64_t last = end - pattern.Length;
    if (last < begin)
        return {};
    std::int64_t work = 0;
    if (PairMatchesAt(pattern, data + last) && VerifyAt(pattern, data + last, work))
        return {last, -1};

    const Probe probe(pattern);
    const std::uint8_t* first = data + pattern.First;
    const std::uint8_t* second = data + pattern.Second;
    constexpr std::int64_t width = Probe::kWidth;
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
