#include "core/stats/ByteStatistics.h"

#include <algorithm>
#include <cmath>

namespace byteloom {

namespace {

// Follows the visit span by span: counts the bytes of the current block and,
// at each block's end, measures it and adds it to the totals.
class BlockCounting {
public:
    explicit BlockCounting(ByteStatisticsResult& result) : m_result(result), m_blockLeft(result.BlockSize) {}

    void Add(const std::uint8_t* data, std::int64_t length)
    {
        while (length > 0) {
            const std::int64_t piece = std::min(length, m_blockLeft);
            m_counter.Add(data, static_cast<std::size_t>(piece));
            data += piece;
            length -= piece;
            m_blockLeft -= piece;
            if (m_blockLeft == 0)
                EndBlock();
        }
    }

    // Between slices: the 32-bit tables are emptied before they could overflow.
    void EndSlice() { m_counter.MoveInto(m_block); }

    // The last block ends with the range, shorter than the others.
    void Finish()
    {
        if (m_blockLeft < m_result.BlockSize)
            EndBlock();
    }

private:
    void EndBlock()
    {
        m_counter.MoveInto(m_block);
        const std::int64_t blockBytes = m_result.BlockSize - m_blockLeft;
        m_result.BlockEntropies.push_back(ByteStatistics::Entropy(m_block, static_cast<std::uint64_t>(blockBytes)));
        for (std::size_t value = 0; value < m_block.size(); ++value)
            m_result.Counts[value] += m_block[value];
        m_block = {};
        m_blockLeft = m_result.BlockSize;
    }

    ByteStatisticsResult& m_result;
    ByteCounter m_counter;
    ByteCounts m_block{};
    std::int64_t m_blockLeft;
};

}  // namespace

double ByteStatistics::Entropy(const ByteCounts& counts, std::uint64_t total)
{
    if (total == 0)
        return 0;
    // Summed over the shares rather than as log2(total) less the mean of
    // count·log2(count): all values equally often then give 8 exactly, and
    // one value alone 0 exactly.
    const double scale = 1.0 / static_cast<double>(total);
    double entropy = 0;
    for (const std::uint64_t count : counts) {
        if (count == 0)
            continue;
        const double share = static_cast<double>(count) * scale;
        entropy -= share * std::log2(share);
    }
    return std::clamp(entropy, 0.0, 8.0);
}

ByteStatisticsResult ByteStatistics::Compute(const ByteSource& bytes, std::int64_t offset, std::int64_t length,
                                             std::int64_t blockCount, const ProgressCallback& progress,
                                             std::int64_t sliceBytes)
{
    ByteStatisticsResult result;
    result.Offset = offset;
    result.Length = std::max<std::int64_t>(length, 0);
    length = result.Length;
    blockCount = std::clamp<std::int64_t>(blockCount, 1, kMaxBlocks);
    result.BlockSize = length == 0 ? 0 : (length + blockCount - 1) / blockCount;
    if (length > 0)
        result.BlockEntropies.reserve(static_cast<std::size_t>((length + result.BlockSize - 1) / result.BlockSize));
    sliceBytes = std::clamp<std::int64_t>(sliceBytes, 1, ByteCounter::kMaxBytesBetweenMoves);

    const std::uint64_t failedBefore = bytes.FailedReads();
    BlockCounting counting(result);
    const auto feed = [&counting](const std::uint8_t* data, std::int64_t count) {
        counting.Add(data, count);
        return true;
    };
    for (std::int64_t done = 0; done < length;) {
        const std::int64_t slice = std::min(sliceBytes, length - done);
        bytes.VisitSpans(offset + done, slice, feed);
        counting.EndSlice();
        done += slice;
        if (progress && !progress(done, length)) {
            ByteStatisticsResult cancelled;
            cancelled.Outcome = ByteStatisticsOutcome::Cancelled;
            cancelled.Offset = offset;
            cancelled.Length = length;
            return cancelled;
        }
    }
    counting.Finish();
    if (bytes.FailedReads() != failedBefore) {
        ByteStatisticsResult unreadable;
        unreadable.Outcome = ByteStatisticsOutcome::Unreadable;
        unreadable.Offset = offset;
        unreadable.Length = length;
        return unreadable;
    }
    result.Entropy = Entropy(result.Counts, static_cast<std::uint64_t>(length));
    return result;
}

}  // namespace byteloom
