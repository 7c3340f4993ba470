#pragma once

#include "core/stats/ByteCounter.h"

#include <cstdint>
#include <vector>

namespace byteloom {

enum class ByteStatisticsOutcome : std::uint8_t {
    Computed,
    Cancelled,
    // Some bytes of a file could not be read and were shown as zeros: counts
    // over them would not be the file's, so none are given.
    Unreadable,
};

// The bytes of one block of the entropy strip.
struct StatisticsBlock {
    std::int64_t Offset = 0;
    std::int64_t Length = 0;
};

// What the Byte Statistics pane shows of [Offset, Offset + Length): how often
// each byte value occurs, and the Shannon entropy (bits per byte, 0 to 8) of
// the whole range and of each of its blocks. The blocks are BlockSize bytes
// each, the last one shorter when the length is not a multiple.
struct ByteStatisticsResult {
    ByteStatisticsOutcome Outcome = ByteStatisticsOutcome::Computed;
    std::int64_t Offset = 0;
    std::int64_t Length = 0;
    std::int64_t BlockSize = 0;
    ByteCounts Counts{};
    double Entropy = 0;
    std::vector<double> BlockEntropies;

    [[nodiscard]] std::int64_t BlockCount() const { return static_cast<std::int64_t>(BlockEntropies.size()); }
    [[nodiscard]] StatisticsBlock Block(std::int64_t index) const
    {
        const std::int64_t start = index * BlockSize;
        const std::int64_t end = start + BlockSize < Length ? start + BlockSize : Length;
        return {Offset + start, end - start};
    }
};

}  // namespace byteloom
