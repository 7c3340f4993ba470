// Find All lists every start where Find Next would stop, overlapping matches
// included, whatever pieces the document is made of; it stops at its limit
// and, cancelled, keeps exactly the matches of the slices it scanned.
#include "support/SplitBytes.h"

#include "core/document/CHexDoc.h"
#include "core/findall/FindAllSearch.h"
#include "core/findall/FindAllTexts.h"
#include "core/search/PatternMatcher.h"
#include "core/search/SearchState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace byteloom {
namespace {

using testing::SplitBytes;
using Bytes = std::vector<std::uint8_t>;
using Offsets = MatchList;

// Folds ASCII lower-case letters only; for example 'b' becomes 'B', while 'B', digits and bytes
// above 'z' stay as they are.
std::uint8_t Folded(std::uint8_t byte, bool fold)
{
    return fold && byte >= 'a' && byte <= 'z' ? static_cast<std::uint8_t>(byte - 'a' + 'A') : byte;
}

// Every start tried, one after another.
Offsets NaiveStarts(const Bytes& data, const Bytes& pattern, bool fold)
{
    // Overlapping starts are all kept, since each start is tried on its own; with an empty pattern
    // every position from 0 to size would count, so no case passes one.
    Offsets starts;
    const auto size = static_cast<std::int64_t>(data.size());
    const auto length = static_cast<std::int64_t>(pattern.size());
    for (std::int64_t at = 0; at + length <= size; ++at) {
        bool match = true;
        for (std::int64_t k = 0; k < length && match; ++k)
            match = Folded(data[static_cast<std::size_t>(at + k)], fold) ==
                    Folded(pattern[static_cast<std::size_t>(k)], fold);
        if (match)
            starts.push_back(at);
    }
    return starts;
}

Bytes RandomBytes(std::size_t size, const std::string& alphabet, std::mt19937& random)
{
    Bytes bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(alphabet[random() % alphabet.size()]);
    return bytes;
}

Bytes Of(const std::string& text)
{
    return {text.begin(), text.end()};
}

TEST(FindAll, ListsEveryStartOfANaiveScanOverManySpansAndSlices)
{
    struct Case {
        const char* Name;
        std::string Alphabet;
        std::string Pattern;
        bool Fold;
    };
    const Case cases[] = {
        {"one byte", "ab", "a", false},
        {"overlapping run", "aab", "aa", false},
        {"self-overlapping pattern", "ab", "abab", false},
        {"rare long pattern", "abcd", "abcdabcd", false},
        {"folded text", "aAbB", "Ab", true},
        {"binary with zeros", std::string("\0\1\xFF", 3), std::string("\0\0\xFF", 3), false},
    };
    std::mt19937 random(1234);
    for (const Case& test : cases) {
        const Bytes data = RandomBytes(20'000, test.Alphabet, random);
        const Bytes pattern = Of(test.Pattern);
        const Offsets expected = NaiveStarts(data, pattern, test.Fold);
        const PatternMatcher matcher(pattern, test.Fold);
        // The same data is cut three ways: not at all, at random cuts, and with the EveryByte
        // split.
        for (const auto& cuts : {std::vector<std::int64_t>{}, SplitBytes::RandomCuts(20'000, 2'500, random()),
                                 SplitBytes::EveryByte(3'000)}) {
            const SplitBytes bytes(data.data(), static_cast<std::int64_t>(data.size()), cuts);
            // Slices of one byte, of an odd 997 bytes, and of the default size.
            for (const std::int64_t slice : {std::int64_t{1}, std::int64_t{997}, SlicedSearch::kSliceBytes}) {
                Offsets found;
                std::vector<std::size_t> batchStarts;
                const FindAllOutcome outcome =
                    FindAllSearch(matcher, FindAllSearch::kMatchLimit, slice)
                        .Run(bytes, found, [&](std::size_t firstNew) { batchStarts.push_back(firstNew); },
                             [](std::int64_t, std::int64_t) { return true; });
                SCOPED_TRACE(std::string(test.Name) + ", " + std::to_string(bytes.SpanCount()) + " spans, slice " +
                             std::to_string(slice));
                EXPECT_EQ(found, expected);
                EXPECT_FALSE(outcome.Cancelled);
                EXPECT_FALSE(outcome.LimitReached);
                EXPECT_EQ(outcome.ScannedTo, bytes.Size());
                // The batches follow one another without gap or overlap.
                ASSERT_FALSE(batchStarts.empty());
                EXPECT_EQ(batchStarts.front(), 0U);
                for (std::size_t k = 1; k < batchStarts.size(); ++k)
                    EXPECT_LT(batchStarts[k - 1], batchStarts[k]);
                // Batch starts rise strictly from 0 and the last one is below the total, so no
                // batch is empty.
                EXPECT_LT(batchStarts.back(), found.size());
            }
        }
    }
}

TEST(FindAll, ListsTheMatchesOfADocumentMadeOfManyPieces)
{
    std::mt19937 random(99);
    CHexDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    Bytes flat;
    // Inserts at random places, and overwrites that cut pieces further.
    for (int edit = 0; edit < 400; ++edit) {
        const Bytes piece = RandomBytes(1 + random() % 40, "xyz", random);
        // The insert position ranges over 0 to the current size, and flat takes the same insert so
        // it stays equal to the document.
        const auto at = static_cast<std::int64_t>(random() % (flat.size() + 1));
        document.ReplaceRange(at, 0, piece.data(), static_cast<std::int64_t>(piece.size()), false);
        flat.insert(flat.begin() + at, piece.begin(), piece.end());
    }
    ASSERT_EQ(document.Size(), static_cast<std::int64_t>(flat.size()));
    const Bytes pattern = Of("xyx");
    const PatternMatcher matcher(pattern, false);
    Offsets found;
    // A 64-byte slice with no callbacks.
    const FindAllOutcome outcome = FindAllSearch(matcher, FindAllSearch::kMatchLimit, 64).Run(document.Bytes(), found);
    EXPECT_FALSE(outcome.Cancelled);
    EXPECT_EQ(found, NaiveStarts(flat, pattern, false));
    // Guards that the random edits left enough matches for the comparison to mean something.
    EXPECT_GT(found.size(), 10U);
}

TEST(FindAll, StopsAtTheLimitAndSaysSoOnlyWhenMoreMatchesExist)
{
    const Bytes data = Of("aXaXaXaXaX");  // "a" at 0, 2, 4, 6, 8
    const FlatBytes bytes(data.data(), static_cast<std::int64_t>(data.size()));
    const PatternMatcher matcher(Of("a"), false);
    struct Case {
        std::int64_t Limit;
        Offsets Expected;
        bool LimitReached;
    };
    // A limit of 5 equals the number of matches, so it is not reached; 4, 1 and 0 leave matches
    // unlisted, and a limit of 0 lists none yet still reports the limit.
    const Case cases[] = {
        {5, {0, 2, 4, 6, 8}, false},
        {4, {0, 2, 4, 6}, true},
        {1, {0}, true},
        {0, {}, true},
    };
    for (const Case& test : cases) {
        Offsets found;
        // Three-byte slices, so the limit falls inside a scan of several slices.
        const FindAllOutcome outcome = FindAllSearch(matcher, test.Limit, 3).Run(bytes, found);
        SCOPED_TRACE("limit " + std::to_string(test.Limit));
        EXPECT_EQ(found, test.Expected);
        EXPECT_EQ(outcome.LimitReached, test.LimitReached);
        EXPECT_FALSE(outcome.Cancelled);
    }
}

TEST(FindAll, CancelledKeepsExactlyTheMatchesOfTheScannedSlices)
{
    std::mt19937 random(7);
    const Bytes data = RandomBytes(10'000, "ab", random);
    const Bytes pattern = Of("ab");
    const Offsets all = NaiveStarts(data, pattern, false);
    const SplitBytes bytes(data.data(), 10'000, SplitBytes::RandomCuts(10'000, 300, 5));
    const PatternMatcher matcher(pattern, false);
    // The progress callback agrees allowedReports times and refuses the next; with 0 the first
    // report at 1000 refuses, so ScannedTo is 1000 and only starts below 1000 are kept.
    for (const int allowedReports : {0, 1, 5}) {
        Offsets found;
        int reports = 0;
        std::size_t announced = 0;
        const FindAllOutcome outcome =
            FindAllSearch(matcher, FindAllSearch::kMatchLimit, 1000)
                .Run(
                    bytes, found, [&](std::size_t) { announced = found.size(); },
                    [&](std::int64_t, std::int64_t) { return reports++ < allowedReports; });
        SCOPED_TRACE("cancelled after " + std::to_string(allowedReports) + " reports");
        ASSERT_TRUE(outcome.Cancelled);
        EXPECT_EQ(outcome.ScannedTo, 1000 * (allowedReports + 1));
        Offsets expected;
        for (const std::int64_t start : all)
            if (start < outcome.ScannedTo)
                expected.push_back(start);
        EXPECT_EQ(found, expected);
        // Nothing found and not announced.
        EXPECT_EQ(announced, found.size());
    }
}

TEST(FindAll, AnEmptyPatternOrShortDocumentFindsNothing)
{
    const Bytes data = Of("ab");
    const FlatBytes bytes(data.data(), 2);
    // An empty pattern, and a pattern one byte longer than the two-byte data.
    for (const std::string& text : {std::string(), std::string("abc")}) {
        const Bytes pattern = Of(text);
        const PatternMatcher matcher(pattern, false);
        Offsets found;
        bool batched = false;
        // The default limit and slice size.
        const FindAllOutcome outcome = FindAllSearch(matcher).Run(bytes, found, [&](std::size_t) { batched = true; });
        EXPECT_TRUE(found.empty());
        EXPECT_FALSE(batched);
        EXPECT_FALSE(outcome.LimitReached);
    }
}

TEST(FindAllTexts, CountsAreWrittenWithThousandsSeparatorsAndSingular)
{
    struct Case {
        std::int64_t Count;
        bool LimitReached;
        const char* Expected;
    };
    const Case cases[] = {
        {0, false, "No matches."},
        {1, false, "1 match."},
        {2, false, "2 matches."},
        {999, false, "999 matches."},
        {1'000, false, "1,000 matches."},
        {1'234'567, false, "1,234,567 matches."},
        {1'000'000, true, "The first 1,000,000 matches are listed."},
    };
    for (const Case& test : cases)
        EXPECT_EQ(FindAllDoneText(test.Count, test.LimitReached), test.Expected);
    EXPECT_EQ(FindAllCancelledText(1), "Find All cancelled; 1 match listed.");
    EXPECT_EQ(FindAllCancelledText(12'345), "Find All cancelled; 12,345 matches listed.");
    EXPECT_EQ(WithThousands(-1'000), "-1,000");
    // The smallest int64 has no positive counterpart, so this checks that it is written in full.
    EXPECT_EQ(WithThousands(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
}

}  // namespace
}  // namespace byteloom
