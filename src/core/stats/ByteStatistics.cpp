#include "core/stats/ByteStatistics.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

namespace byteloom {

namespace {

// A span this long is counted by several threads, each a part of it; below
// it, starting them would cost more than it saves. So would blocks much
// shorter than a part: each thread then hands back a table per block.
constexpr std::int64_t kParallelSpanBytes = 4LL * 1024 * 1024;
constexpr std::int64_t kMinPartBytes = 2LL * 1024 * 1024;
constexpr std::int64_t kMinParallelBlockBytes = 256LL * 1024;
constexpr unsigned kMaxThreads = 8;

// The counts of the bytes of one block that lie in a part of a span.
struct BlockPart {
    std::int64_t Block = 0;
    ByteCounts Counts{};
};

// Follows the visit span by span: counts the bytes of the current block and,
// at each block's end, measures it and adds it to the totals. A long span is
// cut into parts counted at the same time, block by block, and their counts
// are then taken in order as if the span had been counted alone.
class BlockCounting {
public:
    explicit BlockCounting(ByteStatisticsResult& result)
        : m_result(result), m_threads(std::clamp(std::thread::hardware_concurrency(), 1U, kMaxThreads))
    {
    }

    void Add(const std::uint8_t* data, std::int64_t length)
    {
        if (m_threads > 1 && length >= kParallelSpanBytes && m_result.BlockSize >= kMinParallelBlockBytes)
            AddInParts(data, length);
        else
            AddHere(data, length);
    }

    // Between slices: the 32-bit tables are emptied before they could overflow.
    void EndSlice() { m_counter.MoveInto(m_block); }

    // The last block ends with the range, shorter than the others.
    void Finish()
    {
        if (m_done > m_blockIndex * m_result.BlockSize) {
            m_counter.MoveInto(m_block);
            EndBlock();
        }
    }

private:
    void AddHere(const std::uint8_t* data, std::int64_t length)
    {
        while (length > 0) {
            const std::int64_t blockEnd = (m_blockIndex + 1) * m_result.BlockSize;
            const std::int64_t piece = std::min(length, blockEnd - m_done);
            m_counter.Add(data, static_cast<std::size_t>(piece));
            data += piece;
            length -= piece;
            m_done += piece;
            if (m_done == blockEnd) {
                m_counter.MoveInto(m_block);
                EndBlock();
            }
        }
    }

    void AddInParts(const std::uint8_t* data, std::int64_t length)
    {
        const auto partCount =
            static_cast<std::size_t>(std::clamp<std::int64_t>(length / kMinPartBytes, 1, m_threads));
        const std::int64_t blockSize = m_result.BlockSize;
        // Each part's list is made here, at its full length, so that no
        // thread allocates: an allocation that fails is reported from here.
        std::vector<std::vector<BlockPart>> parts(partCount);
        std::vector<std::int64_t> starts(partCount + 1);
        for (std::size_t part = 0; part <= partCount; ++part)
            starts[part] = length * static_cast<std::int64_t>(part) / static_cast<std::int64_t>(partCount);
        for (std::size_t part = 0; part < partCount; ++part) {
            const std::int64_t first = (m_done + starts[part]) / blockSize;
            const std::int64_t last = (m_done + starts[part + 1] - 1) / blockSize;
            parts[part].resize(static_cast<std::size_t>(last - first + 1));
        }
        const auto countPart = [&](std::size_t part) {
            CountPart(data + starts[part], starts[part + 1] - starts[part], m_done + starts[part], blockSize,
                      parts[part]);
        };
        std::vector<std::thread> helpers;
        helpers.reserve(partCount - 1);
        for (std::size_t part = 1; part < partCount; ++part) {
            try {
                helpers.emplace_back(countPart, part);
            } catch (const std::system_error&) {
                // No thread to be had: this one counts the part itself.
                countPart(part);
            }
        }
        countPart(0);
        for (std::thread& helper : helpers)
            helper.join();

        m_counter.MoveInto(m_block);
        for (const std::vector<BlockPart>& part : parts) {
            for (const BlockPart& piece : part) {
                while (m_blockIndex < piece.Block)
                    EndBlock();
                for (std::size_t value = 0; value < m_block.size(); ++value)
                    m_block[value] += piece.Counts[value];
            }
        }
        m_done += length;
        while ((m_blockIndex + 1) * blockSize <= m_done)
            EndBlock();
    }

    // Counts `length` bytes that begin `start` bytes into the range, one
    // entry of `pieces` per block they touch.
    static void CountPart(const std::uint8_t* data, std::int64_t length, std::int64_t start, std::int64_t blockSize,
                          std::vector<BlockPart>& pieces)
    {
        ByteCounter counter;
        std::size_t index = 0;
        while (length > 0) {
            const std::int64_t block = start / blockSize;
            const std::int64_t piece = std::min(length, (block + 1) * blockSize - start);
            counter.Add(data, static_cast<std::size_t>(piece));
            pieces[index].Block = block;
            counter.MoveInto(pieces[index].Counts);
            ++index;
            data += piece;
            length -= piece;
            start += piece;
        }
    }

    void EndBlock()
    {
        const std::int64_t blockBytes = m_result.Block(m_blockIndex).Length;
        m_result.BlockEntropies.push_back(ByteStatistics::Entropy(m_block, static_cast<std::uint64_t>(blockBytes)));
        for (std::size_t value = 0; value < m_block.size(); ++value)
            m_result.Counts[value] += m_block[value];
        m_block = {};
        ++m_blockIndex;
    }

    ByteStatisticsResult& m_result;
    const std::int64_t m_threads;
    ByteCounter m_counter;
    ByteCounts m_block{};
    // Bytes of the range counted so far, and the block they have reached.
    std::int64_t m_done = 0;
    std::int64_t m_blockIndex = 0;
};

}  // namespace

std::int64_t ByteStatistics::StripBlockCount(std::int64_t columns, std::int64_t length)
{
    const std::int64_t mostUseful = std::max<std::int64_t>(length / kMinStripBlockBytes, 1);
    return std::clamp<std::int64_t>(std::min(columns, mostUseful), 1, kMaxBlocks);
}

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
