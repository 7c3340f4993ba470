#pragma once

#include <cstdint>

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

// The leftmost (rightmost) start s with begin <= s and s + Length <= end.
using MatchKernel = KernelScan (*)(const PreparedPattern& pattern, const std::uint8_t* data, std::int64_t begin,
                                   std::int64_t end);

struct MatchKernels {
    MatchKernel Forward = nullptr;
    MatchKernel Backward = nullptr;
};

// The kernels for the processor the program runs on: AVX2 when it has it,
// else SSE2 (every x86-64 processor).
[[nodiscard]] const MatchKernels& SelectedMatchKernels();
[[nodiscard]] bool ProcessorHasAvx2();
[[nodiscard]] MatchKernels Sse2MatchKernels();
// Only for a processor with AVX2.
[[nodiscard]] MatchKernels Avx2MatchKernels();

}  // namespace byteloom
