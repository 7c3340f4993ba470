/*
 * Tests ByteStatistics::Compute against plain byte counts and Shannon entropy worked out here byte
 * by byte. The sources are flat buffers, an edited document, ranges of odd offsets and lengths,
 * spans long enough to be counted in parts, and sources whose reads fail. The tests also check how
 * a range is cut into blocks, StripBlockCount, progress reports and cancellation, and the text and
 * colour helpers. Each reference walks the bytes one at a time, so the computed results must match
 * exactly, or within 1e-9 for entropies.
 */
#include "core/bytes/ByteSource.h"
#include "core/document/CHexDoc.h"
#include "core/stats/ByteStatistics.h"
#include "core/stats/ByteStatsTexts.h"
#include "core/stats/EntropyColor.h"
#include "support/FailingBytes.h"
#include "support/LoadedDocument.h"
#include "support/RandomBytes.h"
#include "support/UnprivilegedChild.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

namespace byteloom {
namespace {

using testing::RandomBytes;

// Copies the document's current content, across all of its edits, into one vector so the reference
// functions can index it directly.
std::vector<std::uint8_t> DocumentBytes(const CHexDoc& document)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(document.Bytes().Size()));
    document.Bytes().Read(0, document.Bytes().Size(), bytes.data());
    return bytes;
}

// Slow reference: counts each value in [offset, offset + length) one byte at a time. The range
// must lie inside bytes.
ByteCounts PlainCounts(const std::vector<std::uint8_t>& bytes, std::int64_t offset, std::int64_t length)
{
    ByteCounts counts{};
    for (std::int64_t index = offset; index < offset + length; ++index)
        ++counts[bytes[static_cast<std::size_t>(index)]];
    return counts;
}

// The textbook sum, over the bytes as they are, for the blocks to be checked against.
double PlainEntropy(const std::vector<std::uint8_t>& bytes, std::int64_t offset, std::int64_t length)
{
    const ByteCounts counts = PlainCounts(bytes, offset, length);
    double entropy = 0;
    for (const std::uint64_t count : counts) {
        // Empty values are skipped because 0 · log2(0) is not a number. For two values at half
        // each, every term is −0.5 · −1 = 0.5, which sums to 1 bit.
        if (count > 0) {
            const double share = static_cast<double>(count) / static_cast<double>(length);
            entropy -= share * std::log2(share);
        }
    }
    return entropy;
}

// Takes the whole source, with no progress callback, and leaves the slice size at its default.
ByteStatisticsResult ComputeAll(const ByteSource& bytes, std::int64_t blockCount)
{
    return ByteStatistics::Compute(bytes, 0, bytes.Size(), blockCount, {});
}

TEST(ByteStatistics, EntropyIsZeroForOneValueAndEightForAllValuesEquallyOften)
{
    // A single value gives entropy of exactly 0 in the whole range and in each of the four
    // 1024-byte blocks.
    const std::vector<std::uint8_t> zeros(4096, 0);
    const FlatBytes zeroSource(zeros.data(), 4096);
    const ByteStatisticsResult ofZeros = ComputeAll(zeroSource, 4);
    EXPECT_EQ(ofZeros.Entropy, 0.0);
    EXPECT_EQ(ofZeros.BlockEntropies, (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(ofZeros.Counts[0], 4096U);

    // Each block holds every value 3 times, in a shuffled order.
    std::vector<std::uint8_t> even;
    // Because 7 is odd, value * 7 + copy runs through all 256 values once per copy. Six copies
    // make 1536 bytes, and two blocks of 768 give each value a share of exactly 1/256, so the
    // exact equality with 8 can hold.
    for (int copy = 0; copy < 3 * 2; ++copy)
        for (int value = 0; value < 256; ++value)
            even.push_back(static_cast<std::uint8_t>(value * 7 + copy));
    const FlatBytes evenSource(even.data(), static_cast<std::int64_t>(even.size()));
    const ByteStatisticsResult ofEven = ComputeAll(evenSource, 2);
    EXPECT_EQ(ofEven.Entropy, 8.0);
    EXPECT_EQ(ofEven.BlockEntropies, (std::vector<double>{8, 8}));

    // A mebibyte of seeded random bytes must come close to 8 bits but never exceed it.
    const std::vector<std::uint8_t> random = RandomBytes(1 << 20, 1);
    const FlatBytes randomSource(random.data(), static_cast<std::int64_t>(random.size()));
    const ByteStatisticsResult ofRandom = ComputeAll(randomSource, 1);
    EXPECT_GT(ofRandom.Entropy, 7.99);
    EXPECT_LE(ofRandom.Entropy, 8.0);

    // Two values half and half: one bit.
    const std::vector<std::uint8_t> halves = {'a', 'b', 'a', 'b'};
    EXPECT_EQ(ComputeAll(FlatBytes(halves.data(), 4), 1).Entropy, 1.0);
}

TEST(ByteStatistics, CountsAndBlockEntropiesMatchAPlainCountOverOddRanges)
{
    // Lengths that end inside the eight-byte words and the sixteen-byte steps
    // of the counting, and runs of one value that land in one table.
    std::vector<std::uint8_t> bytes = RandomBytes(300007, 2);
    // The run of 0x41 covers indices 1000 through 89999. The case at offset 1001 with length 15
    // lies wholly inside it.
    std::fill(bytes.begin() + 1000, bytes.begin() + 90000, std::uint8_t{0x41});
    const FlatBytes source(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // These include a range that ends exactly at the last byte (299990 + 17 = 300007), a single
    // byte asked to fill 100 blocks, and slices as small as 5 bytes.
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>> cases = {
        // offset, length, blocks, slice
        {0, 300007, 1, ByteStatistics::kSliceBytes},
        {3, 299999, 7, 4099},
        {1001, 15, 3, ByteStatistics::kSliceBytes},
        {77, 65537, 640, 1000},
        {299990, 17, 1000, 5},
        {5, 1, 100, ByteStatistics::kSliceBytes},
    };
    for (const auto& [offset, length, blocks, slice] : cases) {
        const std::string label = std::to_string(offset) + "+" + std::to_string(length);
        // The arguments are source, offset, length, wanted block count, an empty progress callback
        // and the slice size.
        const ByteStatisticsResult result = ByteStatistics::Compute(source, offset, length, blocks, {}, slice);
        ASSERT_EQ(result.Outcome, ByteStatisticsOutcome::Computed) << label;
        EXPECT_EQ(result.Counts, PlainCounts(bytes, offset, length)) << label;
        EXPECT_NEAR(result.Entropy, PlainEntropy(bytes, offset, length), 1e-9) << label;
        // Even a one-byte range must yield at least one block.
        ASSERT_GE(result.BlockCount(), 1) << label;
        for (std::int64_t index = 0; index < result.BlockCount(); ++index) {
            const StatisticsBlock block = result.Block(index);
            // Each block's entropy is checked over that block's own offset and length, so
            // Block(index) must describe exactly the bytes it was computed from.
            EXPECT_NEAR(result.BlockEntropies[static_cast<std::size_t>(index)],
                        PlainEntropy(bytes, block.Offset, block.Length), 1e-9)
                << label << " block " << index;
        }
    }
}

TEST(ByteStatistics, LongSpansCountedInPartsAtOnceGiveTheSameCountsAndBlocks)
{
    // Long enough for the spans to be cut into parts counted by several
    // threads where the blocks are long; blocks and slices end inside the
    // parts and across them.
    std::vector<std::uint8_t> bytes = RandomBytes(10 * 1024 * 1024 + 13, 6);
    // Zeros over 3,000,000 to 5,499,999 give blocks of entropy 0, as well as blocks that straddle
    // random and zero bytes.
    std::fill(bytes.begin() + 3'000'000, bytes.begin() + 5'500'000, std::uint8_t{0});
    const FlatBytes source(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    const auto size = static_cast<std::int64_t>(bytes.size());
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> cases = {
        // offset, blocks, slice
        {0, 1, ByteStatistics::kSliceBytes},
        {7, 3, ByteStatistics::kSliceBytes},
        {7, 37, 5 * 1024 * 1024 + 3},
        {3, 37, ByteStatistics::kSliceBytes},
        {7, 2000, 5 * 1024 * 1024 + 3},
        {1, ByteStatistics::kMaxBlocks, ByteStatistics::kSliceBytes},
    };
    for (const auto& [offset, blocks, slice] : cases) {
        const std::string label = std::to_string(blocks) + " blocks";
        const std::int64_t length = size - offset;
        const ByteStatisticsResult result = ByteStatistics::Compute(source, offset, length, blocks, {}, slice);
        EXPECT_EQ(result.Counts, PlainCounts(bytes, offset, length)) << label;
        // The block count must be the length divided by BlockSize and rounded up. For example, a
        // length of 10 in blocks of 3 gives (10 + 2) / 3 = 4.
        ASSERT_EQ(result.BlockCount(), (length + result.BlockSize - 1) / result.BlockSize) << label;
        // Steps by 1 + count / 500 so that only about 500 blocks go through the slow reference.
        // With 2000 blocks the step is 5.
        for (std::int64_t index = 0; index < result.BlockCount(); index += 1 + result.BlockCount() / 500) {
            const StatisticsBlock block = result.Block(index);
            EXPECT_NEAR(result.BlockEntropies[static_cast<std::size_t>(index)],
                        PlainEntropy(bytes, block.Offset, block.Length), 1e-9)
                << label << " block " << index;
        }
        // The last block, which may be shorter, is checked even when the sampling skipped it.
        const StatisticsBlock last = result.Block(result.BlockCount() - 1);
        EXPECT_NEAR(result.BlockEntropies.back(), PlainEntropy(bytes, last.Offset, last.Length), 1e-9) << label;
    }
}

TEST(ByteStatistics, BlocksCoverTheRangeExactlyWithTheLastOneShorter)
{
    const std::vector<std::uint8_t> bytes(1000, 7);
    const FlatBytes source(bytes.data(), 1000);
    // offset, length, blocks asked -> block size, blocks made
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>> cases = {
        {0, 1000, 10, 100, 10}, {0, 1000, 3, 334, 3},  {10, 10, 4, 3, 4},      {10, 10, 6, 2, 5},
        {0, 5, 640, 1, 5},      {999, 1, 640, 1, 1},   {0, 1000, 0, 1000, 1},  {0, 1000, 1000000, 1, 1000},
    };
    for (const auto& [offset, length, asked, size, made] : cases) {
        const std::string label = std::to_string(length) + " in " + std::to_string(asked);
        const ByteStatisticsResult result = ByteStatistics::Compute(source, offset, length, asked, {});
        EXPECT_EQ(result.BlockSize, size) << label;
        ASSERT_EQ(result.BlockCount(), made) << label;
        // Walks the blocks in order. Each must start where the last one ended and hold between 1
        // and BlockSize bytes, and together they must end exactly at offset + length.
        std::int64_t next = offset;
        for (std::int64_t index = 0; index < made; ++index) {
            const StatisticsBlock block = result.Block(index);
            EXPECT_EQ(block.Offset, next) << label << " block " << index;
            EXPECT_GE(block.Length, 1) << label;
            EXPECT_LE(block.Length, size) << label;
            next += block.Length;
        }
        EXPECT_EQ(next, offset + length) << label;
    }
}

TEST(ByteStatistics, AStripHasABlockPerColumnButNoneOfAFewBytes)
{
    // columns, length -> blocks
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> cases = {
        {1000, std::int64_t{1} << 30, 1000}, {1000, 256000, 1000}, {1000, 255999, 999}, {1000, 1000, 3},
        {1000, 255, 1},                      {1000, 0, 1},         {0, 1 << 20, 1},     {1 << 20, 1LL << 40, 65536},
    };
    for (const auto& [columns, length, blocks] : cases)
        EXPECT_EQ(ByteStatistics::StripBlockCount(columns, length), blocks) << columns << " " << length;
}

TEST(ByteStatistics, OfTheEmptyRangeHaveNoBlocksAndNoCounts)
{
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    // The empty range counts as Computed but has no blocks, unlike the one-byte range above, which
    // gets one.
    const ByteStatisticsResult result = ByteStatistics::Compute(FlatBytes(bytes.data(), 3), 2, 0, 100, {});
    EXPECT_EQ(result.Outcome, ByteStatisticsOutcome::Computed);
    EXPECT_EQ(result.BlockCount(), 0);
    EXPECT_EQ(result.Counts, ByteCounts{});
    EXPECT_EQ(result.Entropy, 0.0);
}

TEST(ByteStatistics, CountTheBytesOfAnEditedDocumentAcrossItsPieces)
{
    CHexDoc document;
    ASSERT_TRUE(testing::LoadDocument(document, RandomBytes(200000, 3)));
    const std::vector<std::uint8_t> inserted = RandomBytes(5000, 4);
    // An insertion, a three-into-one replacement and a fill leave the document in several pieces,
    // so the reads below cross piece boundaries.
    document.ReplaceRange(100, 0, inserted.data(), 5000, false);
    document.ReplaceRange(150001, 3, inserted.data(), 1, false);
    document.ReplaceRangeByFill(90000, 10, 4096, 0x7E);
    const std::vector<std::uint8_t> bytes = DocumentBytes(document);
    const auto size = static_cast<std::int64_t>(bytes.size());

    for (const auto& [offset, length] : {std::pair<std::int64_t, std::int64_t>{0, size}, {97, 94003}, {size - 1, 1}}) {
        // The 333 blocks and the odd slice of 7777 bytes make slices and blocks end inside pieces.
        const ByteStatisticsResult result = ByteStatistics::Compute(document.Bytes(), offset, length, 333, {}, 7777);
        EXPECT_EQ(result.Counts, PlainCounts(bytes, offset, length)) << offset;
        for (std::int64_t index = 0; index < result.BlockCount(); index += 37) {
            const StatisticsBlock block = result.Block(index);
            EXPECT_NEAR(result.BlockEntropies[static_cast<std::size_t>(index)],
                        PlainEntropy(bytes, block.Offset, block.Length), 1e-9);
        }
    }
}

TEST(ByteStatistics, ReportProgressPerSliceAndStopWhenCancelled)
{
    const std::vector<std::uint8_t> bytes = RandomBytes(10000, 5);
    const FlatBytes source(bytes.data(), 10000);
    std::vector<std::int64_t> reported;
    // With slices of 4096 bytes over 10000, progress reports the running total after each slice:
    // 4096, then 8192, then 10000 after the final 1808 bytes.
    const ByteStatisticsResult whole = ByteStatistics::Compute(
        source, 0, 10000, 10,
        [&reported](std::int64_t done, std::int64_t total) {
            EXPECT_EQ(total, 10000);
            reported.push_back(done);
            return true;
        },
        4096);
    EXPECT_EQ(whole.Outcome, ByteStatisticsOutcome::Computed);
    EXPECT_EQ(reported, (std::vector<std::int64_t>{4096, 8192, 10000}));

    int calls = 0;
    const ByteStatisticsResult cancelled = ByteStatistics::Compute(
        source, 0, 10000, 10, [&calls](std::int64_t, std::int64_t) { return ++calls < 2; }, 4096);
    EXPECT_EQ(cancelled.Outcome, ByteStatisticsOutcome::Cancelled);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(cancelled.Counts, ByteCounts{});
    EXPECT_EQ(cancelled.BlockCount(), 0);
}

TEST(ByteStatistics, WithoutThreadsToBeHadTheCallingThreadCountsEveryPart)
{
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one processor: long spans are counted on one thread anyway";
    if (geteuid() != 0)
        GTEST_SKIP() << "needs to become another user to be refused new threads";
    std::vector<std::uint8_t> bytes = RandomBytes(10 * 1024 * 1024 + 13, 7);
    std::fill(bytes.begin() + 2'000'000, bytes.begin() + 4'500'000, std::uint8_t{0});
    // Runs as another user with new threads refused, so Compute cannot start workers and must
    // count every part on the calling thread while giving the same results.
    testing::RunAsNobody([&bytes] {
        if (!testing::RefuseNewThreads())
            GTEST_SKIP() << "this system starts threads beyond the process limit";

        const FlatBytes source(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        const auto size = static_cast<std::int64_t>(bytes.size());
        // Seven blocks over about 10 MiB are long enough for their spans to be cut into parts.
        const ByteStatisticsResult result = ByteStatistics::Compute(source, 0, size, 7, {}, ByteStatistics::kSliceBytes);
        ASSERT_EQ(result.Outcome, ByteStatisticsOutcome::Computed);
        EXPECT_EQ(result.Counts, PlainCounts(bytes, 0, size));
        ASSERT_EQ(result.BlockCount(), 7);
        for (std::int64_t index = 0; index < result.BlockCount(); ++index) {
            const StatisticsBlock block = result.Block(index);
            EXPECT_NEAR(result.BlockEntropies[static_cast<std::size_t>(index)],
                        PlainEntropy(bytes, block.Offset, block.Length), 1e-9)
                << "block " << index;
        }
    });
}

TEST(ByteStatistics, GiveNoCountsWhenSomeBytesCouldNotBeRead)
{
    const std::vector<std::uint8_t> bytes(10000, 0);
    // As the first call shows, an 8000-byte range reads without trouble. A range that covers
    // offset 9000 cannot be read, and then nothing partial is returned.
    const testing::FailingBytes source(bytes, 9000);
    EXPECT_EQ(ByteStatistics::Compute(source, 0, 8000, 10, {}, 4096).Outcome, ByteStatisticsOutcome::Computed);
    const ByteStatisticsResult result = ByteStatistics::Compute(source, 0, 10000, 10, {}, 4096);
    EXPECT_EQ(result.Outcome, ByteStatisticsOutcome::Unreadable);
    EXPECT_EQ(result.Counts, ByteCounts{});
    EXPECT_EQ(result.BlockCount(), 0);
}

TEST(ByteStatsTexts, NameTheRangeTheBarsAndTheBlocks)
{
    // The last offset shown is inclusive: 0x10 + 32 − 1 = 0x2F. 1234 of 9872 is 12.50 %, and 1 in
    // a million is shown as "< 0.01 %". A total of 0 gives 0.00 % rather than a division by zero.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {StatisticsRangeText(0, 1234, false), "Whole document: 1,234 bytes"},
        {StatisticsRangeText(0, 0, false), "Whole document: 0 bytes"},
        {StatisticsRangeText(0x10, 32, true), "Selection 0x10\u20130x2F: 32 bytes"},
        {StatisticsRangeText(0xABCDEF012, 1, true), "Selection 0xABCDEF012\u20130xABCDEF012: 1 byte"},
        {EntropyText(7.919), "Entropy: 7.92 bits per byte"},
        {ByteValueText(0x41, 1234, 9872), "0x41 (65): 1,234 bytes, 12.50 %"},
        {ByteValueText(0, 1, 1000000), "0x00 (0): 1 byte, < 0.01 %"},
        {ByteValueText(255, 0, 0), "0xFF (255): 0 bytes, 0.00 %"},
        {StatisticsBlockText({0x400, 0x400}, 8), "0x400\u20130x7FF: 8.00 bits per byte"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(EntropyColor, RunsFromDarkBlueThroughGreenAndYellowToRed)
{
    // These are the colours at the stops 0, 3, 5.5 and 8.
    EXPECT_EQ(EntropyColor(0), 0x0A1A5CU);
    EXPECT_EQ(EntropyColor(3), 0x1A9850U);
    EXPECT_EQ(EntropyColor(5.5), 0xF2E030U);
    EXPECT_EQ(EntropyColor(8), 0xD7191CU);
    // Out of range and not a number stay on the scale.
    EXPECT_EQ(EntropyColor(-1), EntropyColor(0));
    EXPECT_EQ(EntropyColor(9), EntropyColor(8));
    EXPECT_EQ(EntropyColor(NAN), EntropyColor(0));
    // Between two stops, between their colours.
    const std::uint32_t middle = EntropyColor(1.5);
    // 1.5 lies halfway between the stops at 0 and 3, so its green channel must fall strictly
    // between theirs, 0x1A and 0x98.
    EXPECT_GT((middle >> 8) & 0xFF, 0x1AU);
    EXPECT_LT((middle >> 8) & 0xFF, 0x98U);
}

}  // namespace
}  // namespace byteloom
