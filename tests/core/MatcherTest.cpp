/*
 * Checks the byte-pattern search against a plain reference scan. MatchesAt, NaiveFirst and
 * NaiveLast try each start in turn. The Differential helper draws seeded random data and ranges,
 * then compares PatternMatcher's FindFirst and FindLast with that scan for every kernel set
 * RunnableMatchKernels lists. Further tests cover hand-built worst cases, unaligned range edges,
 * which bytes folding joins, data on which the vector scans give up, TwoWayMatcher on its own, and
 * SlicedSearch's slicing, progress reports and cancellation. Optional offsets are compared
 * directly, so a wrong position and a missed match both fail.
 */
#include "core/search/PatternMatcher.h"
#include "core/search/SearchPattern.h"
#include "core/search/SlicedSearch.h"
#include "core/search/TwoWayMatcher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace byteloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The reference: every start tried one after another, byte by byte.
bool MatchesAt(const Bytes& data, std::int64_t start, const Bytes& pattern, bool fold)
{
    // The caller keeps start + pattern.size() within data; no bounds are checked here.
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        std::uint8_t a = data[static_cast<std::size_t>(start) + k];
        std::uint8_t b = pattern[k];
        // With folding, both sides go through the same FoldByte the matcher uses, so the reference
        // folds exactly as the code under test is meant to.
        if (fold) {
            a = FoldByte(a);
            b = FoldByte(b);
        }
        if (a != b)
            return false;
    }
    return true;
}

std::optional<std::int64_t> NaiveFirst(const Bytes& data, std::int64_t begin, std::int64_t end, const Bytes& pattern,
                                       bool fold)
{
    const auto m = static_cast<std::int64_t>(pattern.size());
    // The last start tried is end - m, so a match must lie wholly inside [begin, end); for
    // example, begin 1, end 3 and m 2 try only s = 1.
    for (std::int64_t s = begin; s + m <= end; ++s) {
        if (MatchesAt(data, s, pattern, fold))
            return s;
    }
    return std::nullopt;
}

std::optional<std::int64_t> NaiveLast(const Bytes& data, std::int64_t begin, std::int64_t end, const Bytes& pattern,
                                      bool fold)
{
    const auto m = static_cast<std::int64_t>(pattern.size());
    // Scanning down from end - m returns the highest start; when m exceeds end - begin the loop
    // never runs and nullopt results.
    for (std::int64_t s = end - m; s >= begin; --s) {
        if (MatchesAt(data, s, pattern, fold))
            return s;
    }
    return std::nullopt;
}

// A seeded random source shared by a test's rounds, so a failure replays with the same data and
// ranges.
class Differential {
public:
    explicit Differential(unsigned seed) : m_random(seed) {}

    // Uniform in [0, below - 1]; below must be at least 1, which callers keep by adding 1 or by
    // checking sizes first.
    int Next(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }

    // Bytes drawn from a small alphabet, so that partial matches abound.
    Bytes Draw(std::size_t size, const Bytes& alphabet)
    {
        Bytes bytes(size);
        for (auto& byte : bytes)
            byte = alphabet[static_cast<std::size_t>(Next(static_cast<int>(alphabet.size())))];
        return bytes;
    }

    // Compares every range [begin, end) from a few cut points with the reference.
    void CheckAllRanges(const Bytes& data, const Bytes& pattern, bool fold, const std::string& label)
    {
        const auto size = static_cast<std::int64_t>(data.size());
        // Each kernel set the processor runs gets its own matcher, so a mismatch is reported under
        // that set's name.
        for (const auto& choice : RunnableMatchKernels()) {
            const PatternMatcher matcher(pattern, fold, choice.Kernels);
            for (int trial = 0; trial < 12; ++trial) {
                // Trial 0 always covers the whole data; the other 11 pick two cut points in [0,
                // size] and order them, so empty ranges with begin == end also occur.
                std::int64_t begin = trial == 0 ? 0 : Next(static_cast<int>(size) + 1);
                std::int64_t end = trial == 0 ? size : Next(static_cast<int>(size) + 1);
                if (begin > end)
                    std::swap(begin, end);
                const std::string where = label + " " + choice.Name + " fold=" + std::to_string(fold) + " [" +
                                          std::to_string(begin) + "," + std::to_string(end) + ")";
                EXPECT_EQ(matcher.FindFirst(data.data(), begin, end), NaiveFirst(data, begin, end, pattern, fold))
                    << where;
                EXPECT_EQ(matcher.FindLast(data.data(), begin, end), NaiveLast(data, begin, end, pattern, fold))
                    << where;
            }
        }
    }

private:
    std::mt19937 m_random;
};

Bytes Repeat(std::uint8_t byte, std::size_t count)
{
    return Bytes(count, byte);
}

// Takes a by value so it can append b and return the result without changing the caller's vector.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The tests below run every kernel; the portable one is always among them,
// the x86-64 ones wherever they are built, and searches use the last.
TEST(MatcherTest, EveryKernelTheProcessorRunsIsOfferedAndTheLastIsSelected)
{
    // The list must come in order: portable first, then SSE2 on x86-64 builds, and elsewhere the
    // portable set alone; the set that searches use must equal the list's last entry in both its
    // Forward and Backward members.
    const std::vector<NamedMatchKernels> kernels = RunnableMatchKernels();
    ASSERT_FALSE(kernels.empty());
    EXPECT_STREQ(kernels.front().Name, "portable");
#if defined(__x86_64__)
    ASSERT_GE(kernels.size(), 2u);
    EXPECT_STREQ(kernels[1].Name, "SSE2");
#else
    EXPECT_EQ(kernels.size(), 1u);
#endif
    EXPECT_EQ(SelectedMatchKernels().Forward, kernels.back().Kernels.Forward);
    EXPECT_EQ(SelectedMatchKernels().Backward, kernels.back().Kernels.Backward);
}

TEST(MatcherTest, RandomDataAndPatternsAgreeWithTheNaiveScan)
{
    Differential test(20240611);
    // A two-byte binary alphabet, letters in both cases, and letters mixed with the ASCII bytes
    // just beside A-Z and a-z plus 0x00 and 0xFF, where a wrong fold would show.
    const std::vector<Bytes> alphabets = {
        {0x00, 0x01},
        {0x41, 0x42, 0x61, 0x62},
        {0x00, 0xFF, 0x41, 0x5A, 0x61, 0x7A, 0x40, 0x5B, 0x60, 0x7B},
    };
    for (int round = 0; round < 300; ++round) {
        const Bytes& alphabet = alphabets[static_cast<std::size_t>(round) % alphabets.size()];
        const Bytes data = test.Draw(static_cast<std::size_t>(test.Next(300)), alphabet);
        // Every third round allows patterns of 1 to 40 bytes; the others keep them at 1 to 6 bytes
        // so that chance matches are frequent.
        Bytes pattern = test.Draw(static_cast<std::size_t>(1 + test.Next(round % 3 == 0 ? 40 : 6)), alphabet);
        // Often take the pattern from the data itself, so that matches exist.
        if (test.Next(2) == 0 && data.size() > pattern.size()) {
            // Requiring data.size() > pattern.size() keeps Next's bound at least 1; the copied
            // slice starts below data.size() - pattern.size().
            const auto at = static_cast<std::size_t>(test.Next(static_cast<int>(data.size() - pattern.size())));
            pattern.assign(data.begin() + static_cast<std::ptrdiff_t>(at),
                           data.begin() + static_cast<std::ptrdiff_t>(at + pattern.size()));
        }
        for (const bool fold : {false, true})
            test.CheckAllRanges(data, pattern, fold, "round " + std::to_string(round));
    }
}

TEST(MatcherTest, FullByteRangeWithFoldingAgreesWithTheNaiveScan)
{
    Differential test(7);
    Bytes all(256);
    for (int b = 0; b < 256; ++b)
        all[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(b);
    for (int round = 0; round < 60; ++round) {
        // 2000 bytes drawn over all 256 values, so letters and their neighbours sit beside high
        // bytes.
        Bytes data = test.Draw(2000, all);
        // Plant the pattern in varied letter cases at both ends and inside.
        const Bytes pattern = {0x40, 0x41, 0x5A, 0x5B, 0x60, 0x61, 0x7A, 0x7B};
        Bytes planted = pattern;
        // On a coin toss, each planted byte may take its FoldByte form or, if it is a lowercase
        // letter, its uppercase form; with fold off these copies may not match, and the reference
        // decides.
        for (auto& byte : planted) {
            if (FoldByte(byte) != byte && test.Next(2) == 0)
                byte = FoldByte(byte);
            else if (byte >= 0x61 && byte <= 0x7A && test.Next(2) == 0)
                byte = static_cast<std::uint8_t>(byte - 0x20);
        }
        // Copies at offset 0, at the very end and at 777 give matches touching both edges of the
        // data and one inside.
        std::copy(planted.begin(), planted.end(), data.begin());
        std::copy(planted.begin(), planted.end(), data.end() - static_cast<std::ptrdiff_t>(planted.size()));
        std::copy(planted.begin(), planted.end(), data.begin() + 777);
        for (const bool fold : {false, true})
            test.CheckAllRanges(data, pattern, fold, "round " + std::to_string(round));
    }
}

TEST(MatcherTest, AdversarialShapesAgreeWithTheNaiveScan)
{
    Differential test(99);
    const Bytes zeros = Repeat(0x00, 1000);
    const Bytes letters = Repeat('A', 1000);
    // 250 repeats of a, b, a, c give 1000 bytes with period 4.
    Bytes periodic;
    for (int k = 0; k < 250; ++k)
        periodic.insert(periodic.end(), {'a', 'b', 'a', 'c'});
    // In runs of one byte, a pattern differing only in its first or last byte nearly matches at
    // almost every start; the periodic cases agree with the data for long stretches before they
    // differ.
    const struct {
        std::string Label;
        Bytes Data;
        Bytes Pattern;
    } cases[] = {
        {"00x7 01 in zeros", zeros, Concat(Repeat(0, 7), {1})},
        {"00x8 in zeros", zeros, Repeat(0, 8)},
        {"00 00 00 01 in zeros", zeros, {0, 0, 0, 1}},
        {"zeros ending in 01", Concat(zeros, {1}), Concat(Repeat(0, 7), {1})},
        {"A..AB in As", letters, Concat(Repeat('A', 40), {'B'})},
        {"BA..A in As", letters, Concat({'B'}, Repeat('A', 40))},
        {"long periodic pattern", periodic, Concat(Bytes(periodic.begin(), periodic.begin() + 200), {'a', 'b', 'a', 'b'})},
        {"periodic pattern present", periodic, Bytes(periodic.begin() + 4, periodic.begin() + 300)},
        {"one byte at both ends", Concat(Concat({7}, zeros), {7}), {7}},
        {"pattern longer than data", {1, 2, 3}, {1, 2, 3, 4}},
        {"pattern is all the data", {1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        for (const bool fold : {false, true})
            test.CheckAllRanges(c.Data, c.Pattern, fold, c.Label);
    }
}

TEST(MatcherTest, UnalignedStartsAndEndsAroundVectorWidths)
{
    Differential test(5);
    Bytes data = test.Draw(200, {0x10, 0x20});
    const Bytes pattern = {0x30, 0x31, 0x32};
    // Copies sit at and around multiples of 16, 32 and 64, and at 197, where the copy ends exactly
    // at byte 200; 0x30 to 0x32 never occur in the drawn alphabet, so only these copies match.
    for (const std::size_t at : {0u, 15u, 16u, 31u, 32u, 33u, 63u, 64u, 65u, 127u, 197u})
        std::copy(pattern.begin(), pattern.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
    for (const auto& choice : RunnableMatchKernels()) {
        const PatternMatcher matcher(pattern, false, choice.Kernels);
        // Every begin from 0 to 70 meets every end up to 200; ASSERT stops at the first mismatch
        // instead of flooding the log over thousands of ranges.
        for (std::int64_t begin = 0; begin <= 70; ++begin) {
            for (std::int64_t end = begin; end <= 200; end += 1) {
                ASSERT_EQ(matcher.FindFirst(data.data(), begin, end), NaiveFirst(data, begin, end, pattern, false))
                    << choice.Name << " [" << begin << "," << end << ")";
                ASSERT_EQ(matcher.FindLast(data.data(), begin, end), NaiveLast(data, begin, end, pattern, false))
                    << choice.Name << " [" << begin << "," << end << ")";
            }
        }
    }
}

TEST(MatcherTest, FoldingTouchesOnlyAsciiLetters)
{
    // Bytes that differ from a letter only by bit 0x20 but are no letters:
    // @ and `, [ and {, and the high bytes.
    const struct {
        Bytes Data;
        Bytes Pattern;
        bool Fold;
        bool Found;
    } cases[] = {
        {{'A', 'B'}, {'a', 'b'}, true, true},
        {{'a', 'B'}, {'A', 'b'}, true, true},
        {{'A', 'B'}, {'a', 'b'}, false, false},
        {{'@'}, {'`'}, true, false},
        {{'['}, {'{'}, true, false},
        {{0xC9}, {0xE9}, true, false},
        {{0xC3, 0xA9}, {0xC3, 0x89}, true, false},
        {{0x41, 0x00}, {0x61, 0x00}, true, true},
    };
    for (const auto& c : cases) {
        for (const auto& choice : RunnableMatchKernels()) {
            const PatternMatcher matcher(c.Pattern, c.Fold, choice.Kernels);
            const auto size = static_cast<std::int64_t>(c.Data.size());
            EXPECT_EQ(matcher.FindFirst(c.Data.data(), 0, size).has_value(), c.Found) << choice.Name;
            EXPECT_EQ(matcher.FindLast(c.Data.data(), 0, size).has_value(), c.Found) << choice.Name;
        }
    }
}

// Large enough that candidates failing verification exhaust the scan's
// allowance and the linear fallback takes over part-way.
TEST(MatcherTest, FallbackTakesOverWithTheSameAnswers)
{
    // 2 MiB of zeros with 0x01 at offsets 63, 127 and so on, so the zero runs are 63 bytes long.
    Bytes data(2 * 1024 * 1024, 0x00);
    for (std::size_t k = 63; k < data.size(); k += 64)
        data[k] = 0x01;
    const auto size = static_cast<std::int64_t>(data.size());
    const Bytes absent = Repeat(0x00, 300);
    Bytes present = Repeat(0x00, 100);
    // One gap of 200 zeros near the middle holds the only match.
    const std::size_t gap = 1024 * 1024 + 63;
    // Clearing the markers at 1048639, 1048703 and 1048767 joins one zero run from 1048576 through
    // 1048830, which is 255 bytes: 300 zeros fit nowhere, while 180 and 100 zeros match only
    // inside it.
    data[gap] = 0x00;
    data[gap + 64] = 0x00;
    data[gap + 128] = 0x00;
    for (const auto& choice : RunnableMatchKernels()) {
        const PatternMatcher none(absent, false, choice.Kernels);
        // The vector scans give up on this data, in both directions.
        EXPECT_GE(choice.Kernels.Forward(none.Prepared(), data.data(), 0, size).ResumeAt, 0) << choice.Name;
        EXPECT_GE(choice.Kernels.Backward(none.Prepared(), data.data(), 0, size).ResumeAt, 0) << choice.Name;
        EXPECT_EQ(none.FindFirst(data.data(), 0, size), std::nullopt) << choice.Name;
        EXPECT_EQ(none.FindLast(data.data(), 0, size), std::nullopt) << choice.Name;
        const Bytes bigger = Repeat(0x00, 180);
        const PatternMatcher one(bigger, false, choice.Kernels);
        // 180 zeros fit the 255-byte run at 76 starts, 1048576 through 1048651, so the first and
        // last answers differ.
        EXPECT_EQ(one.FindFirst(data.data(), 0, size), NaiveFirst(data, 0, size, bigger, false)) << choice.Name;
        EXPECT_EQ(one.FindLast(data.data(), 0, size), NaiveLast(data, 0, size, bigger, false)) << choice.Name;
        const PatternMatcher many(present, false, choice.Kernels);
        EXPECT_EQ(many.FindLast(data.data(), 0, size), NaiveLast(data, 0, size, present, false)) << choice.Name;
    }
}

TEST(MatcherTest, TwoWayAgreesWithTheNaiveScan)
{
    Differential test(31337);
    for (int round = 0; round < 400; ++round) {
        const Bytes alphabet = round % 2 == 0 ? Bytes{'a', 'b'} : Bytes{'a', 'b', 'A', 'c'};
        const Bytes data = test.Draw(static_cast<std::size_t>(test.Next(120)), alphabet);
        const Bytes pattern = test.Draw(static_cast<std::size_t>(1 + test.Next(9)), alphabet);
        for (const bool fold : {false, true}) {
            // The prepared fields come from a PatternMatcher built with the default kernels, so
            // TwoWayMatcher sees the same folded bytes and mask; its last argument selects the
            // backward direction.
            const PatternMatcher prepared(pattern, fold);
            const PreparedPattern& p = prepared.Prepared();
            const TwoWayMatcher forward(p.Folded, p.FoldMask, p.Length, false);
            const TwoWayMatcher backward(p.Folded, p.FoldMask, p.Length, true);
            const auto size = static_cast<std::int64_t>(data.size());
            // The forward matcher searches [begin, size) and the backward one [0, size - begin),
            // with begin stepping by 7; Find gives -1 where the reference finds nothing.
            for (std::int64_t begin = 0; begin <= size; begin += 7) {
                const auto first = NaiveFirst(data, begin, size, pattern, fold);
                const auto last = NaiveLast(data, 0, size - begin, pattern, fold);
                EXPECT_EQ(forward.Find(data.data(), begin, size), first.value_or(-1)) << round;
                EXPECT_EQ(backward.Find(data.data(), 0, size - begin), last.value_or(-1)) << round;
            }
        }
    }
}

TEST(MatcherTest, SlicedSearchFindsWhatOneScanFindsAndReportsProgress)
{
    Differential test(3);
    // The bytes 9, 8, 7 and 6 never occur among 1, 2 and 3, so the copies planted at 998 and 3999
    // are the only matches.
    Bytes data = test.Draw(5000, {1, 2, 3});
    const Bytes pattern = {9, 8, 7, 6};
    // Matches straddling slice cuts at 1000 and 2000.
    std::copy(pattern.begin(), pattern.end(), data.begin() + 998);
    std::copy(pattern.begin(), pattern.end(), data.begin() + 3999);
    const PatternMatcher matcher(pattern, false);
    std::int64_t lastDone = -1;
    int calls = 0;
    // On every call it checks that progress never falls back and never passes the total; returning
    // true lets the search continue.
    const ProgressCallback progress = [&](std::int64_t done, std::int64_t total) {
        EXPECT_GE(done, lastDone);
        EXPECT_LE(done, total);
        lastDone = done;
        ++calls;
        return true;
    };
    const FlatBytes bytes(data.data(), 5000);
    SlicedSearch search(matcher, progress, 5000, 1000);
    EXPECT_EQ(search.FindFirst(bytes, 0, 5000).Offset, 998);
    // From 999 on, the copy at 998 is out of range, so 3999 comes next; in [0, 4002) the copy at
    // 3999 would need bytes up to 4002, so only 998 remains.
    EXPECT_EQ(search.FindFirst(bytes, 999, 5000).Offset, 3999);
    EXPECT_EQ(search.FindLast(bytes, 0, 5000).Offset, 3999);
    EXPECT_EQ(search.FindLast(bytes, 0, 4002).Offset, 998);
    EXPECT_EQ(search.FindFirst(bytes, 4000, 5000).Outcome, SearchOutcome::NotFound);
    EXPECT_GT(calls, 3);
}

TEST(MatcherTest, CancelledSlicedSearchEndsWithoutAMatch)
{
    const Bytes data(10000, 0);
    const Bytes pattern = {0, 1};
    const PatternMatcher matcher(pattern, false);
    int calls = 0;
    // The callback returns true on its first call and false on its second, so the search stops
    // after exactly two reports; {0, 1} never occurs in all-zero data, so no match can end it
    // sooner.
    SlicedSearch search(matcher, [&](std::int64_t, std::int64_t) { return ++calls < 2; }, 10000, 1000);
    EXPECT_EQ(search.FindFirst(FlatBytes(data.data(), 10000), 0, 10000).Outcome, SearchOutcome::Cancelled);
    EXPECT_EQ(calls, 2);
}

TEST(MatcherTest, EmptyPatternAndShortRangesFindNothing)
{
    const Bytes data = {1, 2, 3};
    // An empty pattern finds nothing; [1, 2) is one byte, too short for two, while [1, 3) holds 2,
    // 3 at offset 1.
    EXPECT_EQ(FindFirstMatch(data.data(), 0, 3, Bytes{}, false), std::nullopt);
    EXPECT_EQ(FindLastMatch(data.data(), 0, 3, Bytes{}, false), std::nullopt);
    EXPECT_EQ(FindFirstMatch(data.data(), 1, 2, Bytes{2, 3}, false), std::nullopt);
    EXPECT_EQ(FindFirstMatch(data.data(), 1, 3, Bytes{2, 3}, false), 1);
    EXPECT_EQ(FindLastMatch(data.data(), 0, 0, Bytes{1}, false), std::nullopt);
}

}  // namespace
}  // namespace byteloom
