#pragma once

#include <cstdint>
#include <vector>

namespace byteloom {

// A pattern made ready for the vector scans. Folding is built in: a data byte
// d matches pattern position k when (d | FoldMask[k]) == Folded[k]. FoldMask
// is 0x20 where the folded pattern byte is a lower-case ASCII letter (so A
// and a both match a) and 0 everywhere else, and all 0 without folding.
struct PreparedPattern {
    const std::uint8_t* Folded = nullptr;
    const std::uint8_t* FoldMask = nullptr;
    std::int64_t Length = 0;
    // The two positions whose bytes the scan filters on: the rarest ones.
    std::int64_t First = 0;
    std::int64_t Second = 0;
};

// How a vector scan ended: a match at Found, or no match (Found -1). When
// candidates kept failing verification the scan gives up to stay linear:
// ResumeAt is then where the exact fallback takes over (forward: every start
// below it was checked; backward: every start at or above it was checked).
struct KernelScan {
    std::int64_t Found = -1;
    std::int64_t ResumeAt = -1;
};

// The verification work a listing's scans have spent on candidates that
// failed (bytes compared, plus a fixed cost per candidate) and the starts
// they have passed, since they last gave up. A scan gives up when the work
// outgrows a few times the starts passed plus a fixed allowance; the scans
// of one listing share it, so that near misses between many matches add up
// as they do within one search.
struct ScanBudget {
    std::int64_t Work = 0;
    std::int64_t Passed = 0;
};

// The leftmost (rightmost) start s with begin <= s and s + Length <= end.
using MatchKernel = KernelScan (*)(const PreparedPattern& pattern, const std::uint8_t* data, std::int64_t begin,
                                   std::int64_t end);

// How a listing scan ended: Count starts written, Next the end of the last
// match (begin when none). It stops early when its room is full (Full: go on
// from Next) or, as a scan does, when candidates keep failing (ResumeAt:
// every start below it was checked).
struct KernelListing {
    std::int64_t Count = 0;
    std::int64_t Next = 0;
    std::int64_t ResumeAt = -1;
    bool Full = false;
};

// The starts of the matches in [begin, end) from begin on, each search going
// on where the last match ended, written to `starts` (room for `room`).
using ListingKernel = KernelListing (*)(const PreparedPattern& pattern, const std::uint8_t* data, std::int64_t begin,
                                        std::int64_t end, ScanBudget& budget, std::int64_t* starts, std::int64_t room);

// The same for a pattern of one byte value repeated (the same fold at every
// position): the matches are the whole windows of each run of matching
// bytes, back to back. Linear whatever the data: it needs no budget.
using RunListingKernel = KernelListing (*)(const PreparedPattern& pattern, const std::uint8_t* data,
                                           std::int64_t begin, std::int64_t end, std::int64_t* starts,
                                           std::int64_t room);

struct MatchKernels {
    MatchKernel Forward = nullptr;
    MatchKernel Backward = nullptr;
    ListingKernel List = nullptr;
    RunListingKernel ListRuns = nullptr;
};

// One implementation of the scans, by name.
struct NamedMatchKernels {
    const char* Name = "";
    MatchKernels Kernels;
};

// The kernels for the processor the program runs on: AVX2 when it has it,
// else SSE2 (every x86-64 processor), else the portable ones.
[[nodiscard]] const MatchKernels& SelectedMatchKernels();
// Every implementation this processor can run, the portable one first and
// the selected one last: tests run each of them.
[[nodiscard]] std::vector<NamedMatchKernels> RunnableMatchKernels();
// Eight bytes at a time in plain integers: any processor.
[[nodiscard]] MatchKernels PortableMatchKernels();

#ifdef BYTELOOM_X86_KERNELS
// Built for x86-64 only (see src/core/CMakeLists.txt).
[[nodiscard]] MatchKernels Sse2MatchKernels();
// Only for a processor with AVX2.
[[nodiscard]] MatchKernels Avx2MatchKernels();
#endif

}  // namespace byteloom
