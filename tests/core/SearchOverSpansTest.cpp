// The search reads the document span by span. Over bytes cut into many spans
// it must give exactly what it gives over the same bytes in one block: every
// match found once, in the same order, with the same progress reports.
#include "support/Sanitizers.h"
#include "support/SplitBytes.h"

#include "core/search/FindAndSelect.h"
#include "core/search/PatternMatcher.h"
#include "core/search/ReplaceAll.h"
#include "core/search/SearchPattern.h"
#include "core/search/SlicedSearch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace byteloom {
namespace {

using testing::SplitBytes;
using Bytes = std::vector<std::uint8_t>;
using Cuts = std::vector<std::int64_t>;
using namespace std::string_literals;

// A number drawn from [0, count).
std::int64_t Below(std::mt19937& random, std::int64_t count)
{
    return static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(count));
}

// Long spans that are searched where they lie, between runs of short ones
// that are gathered first.
Cuts MixedCuts(std::int64_t size, std::mt19937& random)
{
    Cuts cuts;
    for (std::int64_t at = 0; at < size;) {
        const std::int64_t kind = Below(random, 3);
        at += kind == 0 ? 1 + Below(random, 3) : kind == 1 ? 10 + Below(random, 300) : 4096 + Below(random, 8000);
        cuts.push_back(at);
    }
    return cuts;
}

struct Layout {
    const char* Name;
    std::function<Cuts(std::int64_t size, std::mt19937& random)> Cut;
};

const Layout kLayouts[] = {
    {"one span", [](std::int64_t, std::mt19937&) { return Cuts{}; }},
    {"one-byte spans", [](std::int64_t size, std::mt19937&) { return SplitBytes::EveryByte(size); }},
    {"a few cuts", [](std::int64_t size, std::mt19937& random) { return SplitBytes::RandomCuts(size, 3, random()); }},
    {"random cuts",
     [](std::int64_t size, std::mt19937& random) { return SplitBytes::RandomCuts(size, size / 8, random()); }},
    {"long spans and runs of short ones", MixedCuts},
};

Bytes Draw(std::mt19937& random, std::int64_t size, const Bytes& alphabet)
{
    Bytes bytes(static_cast<std::size_t>(size));
    for (auto& byte : bytes)
        byte = alphabet[static_cast<std::size_t>(Below(random, static_cast<std::int64_t>(alphabet.size())))];
    return bytes;
}

constexpr std::int64_t kCancelled = -2;

std::int64_t OffsetOf(const SlicedMatch& match)
{
    return match.Outcome == SearchOutcome::Cancelled ? kCancelled : match.Offset;
}

// Everything the searches of one pattern give over some bytes.
struct Transcript {
    // FindFirst and FindLast of each range (-1 none), in one go and then in
    // slices with progress; kCancelled once the progress cancelled.
    std::vector<std::int64_t> Found;
    std::vector<std::int64_t> ProgressDone;
    MatchList Listing;
    MatchList SlicedListing;
    Bytes Replaced;
};

struct Range {
    std::int64_t Begin, End;
};

struct SearchCase {
    Bytes Pattern;
    bool Fold = false;
    std::vector<Range> Ranges;
    std::int64_t Slice = 1;
    // Progress reports until the sliced searches cancel.
    int CancelAfter = 0;
};

Transcript Record(const ByteSource& bytes, const SearchCase& c)
{
    const PatternMatcher matcher(c.Pattern, c.Fold);
    Transcript t;
    SlicedSearch whole(matcher, {}, bytes.Size());
    for (const Range& range : c.Ranges) {
        t.Found.push_back(OffsetOf(whole.FindFirst(bytes, range.Begin, range.End)));
        t.Found.push_back(OffsetOf(whole.FindLast(bytes, range.Begin, range.End)));
    }
    int reports = 0;
    const ProgressCallback progress = [&](std::int64_t done, std::int64_t) {
        t.ProgressDone.push_back(done);
        return ++reports < c.CancelAfter;
    };
    SlicedSearch sliced(matcher, progress, bytes.Size() * static_cast<std::int64_t>(c.Ranges.size()), c.Slice);
    for (const Range& range : c.Ranges) {
        t.Found.push_back(OffsetOf(sliced.FindFirst(bytes, range.Begin, range.End)));
        t.Found.push_back(OffsetOf(sliced.FindLast(bytes, range.Begin, range.End)));
    }
    t.Listing = FindAllMatches(matcher, bytes).value_or(MatchList{});
    const auto always = [](std::int64_t, std::int64_t) { return true; };
    t.SlicedListing = FindAllMatches(matcher, bytes, always, c.Slice).value_or(MatchList{});
    const Bytes replacement = {0xEE, 0xFF};
    t.Replaced = BuildReplacedBytes(bytes, t.Listing, matcher.Length(), replacement);
    return t;
}

void ExpectSameTranscripts(const Transcript& split, const Transcript& flat, const std::string& where)
{
    EXPECT_EQ(split.Found, flat.Found) << where;
    EXPECT_EQ(split.ProgressDone, flat.ProgressDone) << where;
    EXPECT_EQ(split.Listing, flat.Listing) << where;
    EXPECT_EQ(split.SlicedListing, flat.Listing) << where;
    EXPECT_EQ(split.Replaced, flat.Replaced) << where;
}

// A pattern that occurs: a piece of the data, its letters' case flipped
// now and then, or now and then a long one.
Bytes PatternFrom(const Bytes& data, std::mt19937& random)
{
    const auto size = static_cast<std::int64_t>(data.size());
    const std::int64_t longest = Below(random, 4) == 0 ? 3000 : 40;
    const std::int64_t length = 1 + Below(random, std::min(longest, std::max<std::int64_t>(1, size)));
    if (size < length)
        return Bytes(static_cast<std::size_t>(length), 'a');
    const std::int64_t at = Below(random, size - length + 1);
    Bytes pattern(data.begin() + at, data.begin() + at + length);
    for (auto& byte : pattern) {
        if (Below(random, 3) == 0 && ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'))
            byte ^= 0x20;
    }
    return pattern;
}

std::vector<Range> RangesIn(std::int64_t size, std::mt19937& random)
{
    std::vector<Range> ranges = {{0, size}};
    for (int k = 0; k < 6 && size > 0; ++k) {
        const std::int64_t a = Below(random, size + 1);
        const std::int64_t b = Below(random, size + 1);
        ranges.push_back({std::min(a, b), std::max(a, b)});
    }
    return ranges;
}

TEST(SearchOverSpansTest, SearchesOverManySpansGiveWhatTheyGiveOverOneBlock)
{
#if defined(BYTELOOM_ADDRESS_SANITIZER)
    constexpr int kRounds = 30;  // the sanitizers make each round some sixty times slower
#else
    constexpr int kRounds = 120;
#endif
    std::mt19937 random(29);
    const Bytes alphabet = {'a', 'A', 'b', 'B', 0x00};
    for (int round = 0; round < kRounds; ++round) {
        // Now and then next to nothing, now and then enough one-byte spans
        // to fill the window the short spans are gathered in.
        const std::int64_t size = round % 10 == 0   ? Below(random, 12)
                                  : round % 10 == 1 ? 150000 + Below(random, 100000)
                                                    : 1000 + Below(random, 40000);
        // Two to five byte values: matches and near misses everywhere.
        const Bytes data = Draw(random, size, Bytes(alphabet.begin(), alphabet.begin() + 2 + round % 4));
        SearchCase c;
        c.Pattern = PatternFrom(data, random);
        c.Fold = Below(random, 2) == 0;
        c.Ranges = RangesIn(size, random);
        c.Slice = 1 + Below(random, 5000);
        c.CancelAfter = Below(random, 4) == 0 ? 1 + static_cast<int>(Below(random, 20)) : 1 << 30;
        const Transcript flat = Record(FlatBytes(data.data(), size), c);
        for (const Layout& layout : kLayouts) {
            const SplitBytes split(data.data(), size, layout.Cut(size, random));
            const std::string where = "round " + std::to_string(round) + ", " + layout.Name + ", " +
                                      std::to_string(split.SpanCount()) + " spans, pattern of " +
                                      std::to_string(c.Pattern.size()) + (c.Fold ? " folded" : "");
            ExpectSameTranscripts(Record(split, c), flat, where);
        }
    }
}

// Two copies of the pattern back to back in zeros, cut at each place in and
// around them: alone between long spans, with the match in one-byte spans,
// and with a one-byte span inside the match.
TEST(SearchOverSpansTest, EveryCutThroughAMatchFindsItOnceAndInOrder)
{
    std::mt19937 random(31);
    for (const std::int64_t length : {1, 2, 3, 8, 31, 64, 5000}) {
        Bytes pattern(static_cast<std::size_t>(length));
        for (auto& byte : pattern)
            byte = static_cast<std::uint8_t>(1 + Below(random, 255));
        const std::int64_t first = 15000;
        const std::int64_t second = first + length;
        Bytes data(30000, 0x00);
        std::copy(pattern.begin(), pattern.end(), data.begin() + first);
        std::copy(pattern.begin(), pattern.end(), data.begin() + second);
        const auto size = static_cast<std::int64_t>(data.size());
        const PatternMatcher matcher(pattern, false);
        const std::int64_t step = length > 100 ? 97 : 1;
        for (std::int64_t cut = first - 1; cut <= second + length; cut += step) {
            Cuts around;
            for (std::int64_t at = first - 10; at < second + length + 10; ++at)
                around.push_back(at);
            around.push_back(cut);
            const std::pair<const char*, Cuts> layouts[] = {
                {"one cut", {cut}},
                {"one-byte spans around", around},
                {"one-byte span at the cut", {cut, cut + 1}},
            };
            for (const auto& [name, cuts] : layouts) {
                if (length > 100 && cuts.size() > 2)
                    continue;  // the long pattern: its own test goes over tiny spans
                const SplitBytes split(data.data(), size, cuts);
                const std::string where = std::to_string(length) + "-byte pattern, " + name + " at " +
                                          std::to_string(cut - first);
                SlicedSearch search(matcher, {}, size);
                EXPECT_EQ(search.FindFirst(split, 0, size).Offset, first) << where;
                EXPECT_EQ(search.FindFirst(split, first + 1, size).Offset, second) << where;
                EXPECT_EQ(search.FindLast(split, 0, size).Offset, second) << where;
                EXPECT_EQ(search.FindLast(split, 0, second + length - 1).Offset, first) << where;
                EXPECT_EQ(FindAllMatches(matcher, split), (MatchList{first, second})) << where;
            }
        }
    }
}

// The Find box takes up to 32767 characters (a line edit's default); in UTF-8
// each can be three bytes.
TEST(SearchOverSpansTest, PatternAsLongAsTheFindBoxTakesIsFoundOverTinySpans)
{
    std::mt19937 random(37);
    std::u16string text(32767, u' ');
    for (auto& character : text)
        character = static_cast<char16_t>(0x0800 + Below(random, 0xD000));
    const Bytes pattern = *BuildPattern(text, kSearchModeUtf8);
    ASSERT_EQ(pattern.size(), 98301u);
    const auto length = static_cast<std::int64_t>(pattern.size());
    Bytes data(400000, 'x');
    // A near miss (last byte changed), then two matches back to back.
    std::copy(pattern.begin(), pattern.end(), data.begin() + 1000);
    data[static_cast<std::size_t>(1000 + length - 1)] ^= 1;
    const std::int64_t first = 120000;
    const std::int64_t second = first + length;
    std::copy(pattern.begin(), pattern.end(), data.begin() + first);
    std::copy(pattern.begin(), pattern.end(), data.begin() + second);
    const auto size = static_cast<std::int64_t>(data.size());
    const PatternMatcher matcher(pattern, true);
    for (const Layout& layout : kLayouts) {
        const SplitBytes split(data.data(), size, layout.Cut(size, random));
        SlicedSearch search(matcher, {}, size);
        EXPECT_EQ(search.FindFirst(split, 0, size).Offset, first) << layout.Name;
        EXPECT_EQ(search.FindFirst(split, first + 1, size).Offset, second) << layout.Name;
        EXPECT_EQ(search.FindLast(split, 0, size).Offset, second) << layout.Name;
        EXPECT_EQ(search.FindLast(split, 0, second + length - 1).Offset, first) << layout.Name;
        EXPECT_EQ(FindAllMatches(matcher, split), (MatchList{first, second})) << layout.Name;
    }
}

struct Step {
    FindResult Result;
    std::int64_t Anchor = 0, Caret = 0;
};

// Find Next (or Previous) again and again from a caret, applying each result
// the way the hex view does, then once more with a progress that cancels.
std::vector<Step> FindRepeatedly(const ByteSource& bytes, const SearchState& state, bool forward, std::int64_t caret)
{
    std::vector<Step> steps;
    std::int64_t anchor = caret;
    std::int64_t lastFind = -1;
    for (int k = 0; k < 12; ++k) {
        const FindResult result = FindAndSelect(bytes, caret, anchor, lastFind, state, forward);
        if (result.Outcome.Placement) {
            anchor = result.Outcome.Placement->SelectionAnchor;
            caret = result.Outcome.Placement->CaretOffset;
        }
        lastFind = result.NewLastFindOffset;
        steps.push_back({result, anchor, caret});
    }
    const auto cancel = [](std::int64_t, std::int64_t) { return false; };
    steps.push_back({FindAndSelect(bytes, caret, anchor, lastFind, state, forward, cancel), anchor, caret});
    return steps;
}

TEST(SearchOverSpansTest, FindNextAndPreviousStepAndWrapOverSpansAsOverOneBlock)
{
    std::mt19937 random(41);
    const Bytes alphabet = {'a', 'b', 'A', 'B', 'x', 0x00};
    const std::u16string texts[] = {u"ab", u"aBa", u"x", u"Ab\0b"s, std::u16string(45, u'b')};
#if defined(BYTELOOM_ADDRESS_SANITIZER)
    constexpr int kRounds = 15;
#else
    constexpr int kRounds = 40;
#endif
    for (int round = 0; round < kRounds; ++round) {
        const std::int64_t size = 100 + Below(random, 30000);
        const Bytes data = Draw(random, size, alphabet);
        SearchState state;
        state.FindText = texts[Below(random, std::ssize(texts))];
        state.SearchMode = 1 + static_cast<int>(Below(random, 2));
        state.MatchCase = Below(random, 2) == 0;
        const std::int64_t caret = Below(random, size + 1);
        for (const bool forward : {true, false}) {
            const std::vector<Step> flat = FindRepeatedly(FlatBytes(data.data(), size), state, forward, caret);
            for (const Layout& layout : kLayouts) {
                const SplitBytes split(data.data(), size, layout.Cut(size, random));
                const std::vector<Step> steps = FindRepeatedly(split, state, forward, caret);
                const std::string where = "round " + std::to_string(round) + ", " + layout.Name +
                                          (forward ? ", forward" : ", backward");
                ASSERT_EQ(steps.size(), flat.size());
                for (std::size_t k = 0; k < steps.size(); ++k) {
                    const FindResult& got = steps[k].Result;
                    const FindResult& want = flat[k].Result;
                    EXPECT_EQ(got.Found, want.Found) << where << ", step " << k;
                    EXPECT_EQ(got.Cancelled, want.Cancelled) << where << ", step " << k;
                    EXPECT_EQ(got.Wrapped, want.Wrapped) << where << ", step " << k;
                    EXPECT_EQ(got.Outcome.StatusText, want.Outcome.StatusText) << where << ", step " << k;
                    EXPECT_EQ(steps[k].Anchor, flat[k].Anchor) << where << ", step " << k;
                    EXPECT_EQ(steps[k].Caret, flat[k].Caret) << where << ", step " << k;
                }
            }
        }
    }
}

}  // namespace
}  // namespace byteloom
