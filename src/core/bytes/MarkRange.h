#pragma once

#include <cstdint>
#include <vector>

namespace byteloom {

// A run of changed bytes, [Begin, End).
struct MarkRange {
    std::int64_t Begin = 0;
    std::int64_t End = 0;
    friend bool operator==(const MarkRange&, const MarkRange&) = default;
};

// Runs in increasing order, neither overlapping nor touching: every byte
// outside them is unchanged.
using MarkRanges = std::vector<MarkRange>;

}  // namespace byteloom
