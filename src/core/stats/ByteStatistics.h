#pragma once

#include "core/bytes/ByteSource.h"
#include "core/bytes/Progress.h"
#include "core/stats/ByteStatisticsResult.h"

#include <cstdint>

namespace byteloom {

// Counts the byte values of a range and measures its entropy, as a whole and
// block by block, in one pass.
class ByteStatistics {
public:
    static constexpr std::int64_t kSliceBytes = 64LL * 1024 * 1024;
    // More blocks than any strip has pixels; a caller asking for more gets these.
    static constexpr std::int64_t kMaxBlocks = 65536;

    // Reads [offset, offset + length) of `bytes` slice by slice, reporting
    // after each slice; a progress callback that returns false cancels the
    // run, and its result holds no counts. The range is cut into at most
    // `blockCount` blocks of equal size (at least one byte each).
    [[nodiscard]] static ByteStatisticsResult Compute(const ByteSource& bytes, std::int64_t offset, std::int64_t length,
                                                      std::int64_t blockCount, const ProgressCallback& progress,
                                                      std::int64_t sliceBytes = kSliceBytes);

    // How many blocks to ask for to fill `columns` columns of a strip with
    // [0, length): one per column, but none shorter than kMinStripBlockBytes
    // unless the whole range is: the entropy of a few bytes says little (a
    // block of n bytes cannot measure over log2(n) bits per byte), and a
    // block then spans several columns.
    [[nodiscard]] static std::int64_t StripBlockCount(std::int64_t columns, std::int64_t length);
    static constexpr std::int64_t kMinStripBlockBytes = 256;

    // Shannon entropy in bits per byte of bytes occurring `counts` times,
    // `total` in all: 0 for one value repeated (or no bytes), 8 for all 256
    // equally often.
    [[nodiscard]] static double Entropy(const ByteCounts& counts, std::uint64_t total);
};

}  // namespace byteloom
