/*
 * Runs Replace All and the listing of matches under every runnable set of search kernels and
 * checks them against plain reference listings. ReplaceAll must replace non-overlapping matches
 * from left to right as one undo record, and report the count, the status text and the caret.
 * FindAllMatches and PatternMatcher::AppendAll must give the same starts whether they scan whole
 * or in slices that share one SearchBudget, including across near misses and long runs of one byte
 * value. The wording of ReplacedText and the order of ValidateFindDialog's checks are tested on
 * their own.
 */
#include "support/DocumentProbe.h"
#include "support/LoadedDocument.h"

#include "core/document/CHexDoc.h"
#include "core/search/FindDialogRules.h"
#include "core/search/PatternMatcher.h"
#include "core/search/ReplaceAll.h"
#include "core/search/SearchPattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace byteloom {

// Failures name the kernel rather than dump its bytes.
void PrintTo(const NamedMatchKernels& kernels, std::ostream* out)
{
    *out << kernels.Name;
}

namespace {

using testing::BytesOf;
using testing::MarksOf;
using Bytes = std::vector<std::uint8_t>;

// A document holding `bytes` as if freshly loaded: all marks 0, clean journal.
void Load(CHexDoc& document, const Bytes& bytes)
{
    // ASSERT_TRUE can only be used in a function returning void, so on failure it leaves this
    // helper and not the calling test.
    ASSERT_TRUE(testing::LoadDocument(document, bytes));
}

// Takes the string's characters without a terminating null, so text patterns and data can be
// written as literals.
Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Every search kernel the processor runs goes through the same cases.
class ReplaceAllKernelTest : public ::testing::TestWithParam<NamedMatchKernels> {
protected:
    [[nodiscard]] const MatchKernels& Kernels() const { return GetParam().Kernels; }
};

// Makes one instance of every TEST_P per kernel set, named by the set's Name, which therefore has
// to be unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryKernel, ReplaceAllKernelTest, ::testing::ValuesIn(RunnableMatchKernels()),
                         [](const ::testing::TestParamInfo<NamedMatchKernels>& kernels) {
                             return std::string(kernels.param.Name);
                         });

// Each case is loaded fresh, replaced with no progress callback, then undone once, which has to
// restore the loaded bytes, zero marks and an unmodified document.
TEST_P(ReplaceAllKernelTest, ReplacesNonOverlappingMatchesInOneUndoStep)
{
    // In the first case 41 41 41 matches 41 41 at offset 0 and the scan resumes at offset 2, where
    // only one byte is left, so there is one replacement giving 42 41. Caret is the offset of the
    // first match: 1 in the text cases, where "x" comes first.
    const struct {
        const char* Name;
        Bytes Data, Pattern, Replacement;
        bool Fold;
        Bytes After;
        std::int64_t Count;
        const char* Status;
        std::int64_t Caret;
    } cases[] = {
        {"scan resumes after each match", {0x41, 0x41, 0x41}, {0x41, 0x41}, {0x42}, false, {0x42, 0x41}, 1,
         "Replaced 1 match.", 0},
        {"empty replacement deletes", {0, 1, 0, 2, 0}, {0}, {}, false, {1, 2}, 3, "Replaced 3 matches.", 0},
        {"folded text replaces every case", Text("xABAbab"), Text("ab"), Text("Q"), true, Text("xQQQ"), 3,
         "Replaced 3 matches.", 1},
        {"match case replaces one case only", Text("xABAbab"), Text("AB"), Text("Q"), false, Text("xQAbab"), 1,
         "Replaced 1 match.", 1},
        {"replacement is never scanned again", Text("aXb"), Text("X"), Text("XX"), false, Text("aXXb"), 1,
         "Replaced 1 match.", 1},
        {"growing replacement", {9, 1, 9, 1}, {1}, {7, 7, 7}, false, {9, 7, 7, 7, 9, 7, 7, 7}, 2,
         "Replaced 2 matches.", 1},
    };
    for (const auto& c : cases) {
        CHexDoc document;
        Load(document, c.Data);
        // The empty braces pass no progress callback.
        const ReplaceAllResult result = ReplaceAll(document, c.Pattern, c.Replacement, c.Fold, {}, Kernels());
        EXPECT_TRUE(result.Replaced) << c.Name;
        EXPECT_EQ(BytesOf(document), c.After) << c.Name;
        EXPECT_EQ(result.MatchCount, c.Count) << c.Name;
        EXPECT_EQ(result.Outcome.StatusText, c.Status) << c.Name;
        EXPECT_EQ(result.Outcome.Message, std::nullopt) << c.Name;
        // The caret on the first match, nothing selected.
        EXPECT_EQ(result.Outcome.Placement, (CaretPlacement{c.Caret, c.Caret})) << c.Name;
        // Every replacement goes into a single record, so one Undo has to undo them all.
        ASSERT_EQ(document.UndoStack().size(), 1u) << c.Name;
        std::int64_t caret = -1;
        EXPECT_TRUE(document.Undo(caret)) << c.Name;
        EXPECT_EQ(BytesOf(document), c.Data) << c.Name;
        EXPECT_EQ(MarksOf(document), Bytes(c.Data.size(), 0)) << c.Name;
        EXPECT_FALSE(document.IsModified()) << c.Name;
    }
}

// With matches at 2 and 5, the record starts at 2 and ends after offset 5: it removes 1 5 5 1 and
// inserts 2 5 5 2, including the untouched bytes between the matches. Its marks cover exactly
// those four inserted bytes.
TEST_P(ReplaceAllKernelTest, OneRecordCoversFirstMatchToEndOfLastAndMarksIt)
{
    CHexDoc document;
    Load(document, {5, 5, 1, 5, 5, 1, 5, 5});
    const Bytes pattern = {1};
    const Bytes replacement = {2};
    ASSERT_TRUE(ReplaceAll(document, pattern, replacement, false, {}, Kernels()).Replaced);
    const EditRecord& record = document.UndoStack().back();
    EXPECT_EQ(record.Offset, 2);
    EXPECT_EQ(document.BytesOf(record.Removed), (Bytes{1, 5, 5, 1}));
    EXPECT_EQ(document.BytesOf(record.Inserted), (Bytes{2, 5, 5, 2}));
    EXPECT_EQ(MarksOf(document), (Bytes{0, 0, 1, 1, 1, 1, 0, 0}));
}

// No match is not a replacement: an information message, no status text, no caret placement and
// nothing on the undo stack.
TEST_P(ReplaceAllKernelTest, NoMatchSaysSoAndChangesNothing)
{
    CHexDoc document;
    Load(document, {1, 2, 3});
    const Bytes pattern = {4};
    const ReplaceAllResult result = ReplaceAll(document, pattern, Bytes{}, false, {}, Kernels());
    EXPECT_FALSE(result.Replaced);
    EXPECT_EQ(result.Outcome.Message, (OutcomeMessage{"No matches found.", MessageIcon::Information}));
    EXPECT_TRUE(result.Outcome.StatusText.empty());
    EXPECT_EQ(result.Outcome.Placement, std::nullopt);
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.IsModified());
}

// The callback refuses at its first call, and the Cancelled result shows it was called. A
// cancelled scan must leave no message, status or placement, and no edit.
TEST_P(ReplaceAllKernelTest, CancelledScanChangesNothing)
{
    CHexDoc document;
    Load(document, Bytes(100000, 3));
    const Bytes pattern = {3};
    const ReplaceAllResult result =
        ReplaceAll(document, pattern, Bytes{4}, false, [](std::int64_t, std::int64_t) { return false; }, Kernels());
    EXPECT_TRUE(result.Cancelled);
    EXPECT_FALSE(result.Replaced);
    EXPECT_EQ(result.Outcome.Message, std::nullopt);
    EXPECT_EQ(result.Outcome.Placement, std::nullopt);
    EXPECT_TRUE(result.Outcome.StatusText.empty());
    EXPECT_EQ(BytesOf(document), Bytes(100000, 3));
    EXPECT_FALSE(document.CanUndo());
}

// Random bytes 0 to 2 give many overlapping candidates for 1 2 1. The reference advances by the
// pattern's length of 3 after each hit from FindFirstMatch, so its starts never overlap.
TEST_P(ReplaceAllKernelTest, FindAllMatchesAgreesWithRepeatedSearchesWhateverTheSlices)
{
    std::mt19937 random(11);
    Bytes data(300000);
    for (auto& byte : data)
        byte = static_cast<std::uint8_t>(random() % 3);
    const Bytes pattern = {1, 2, 1};
    const auto size = static_cast<std::int64_t>(data.size());
    MatchList expected;
    for (std::int64_t next = 0;;) {
        const auto found = FindFirstMatch(data.data(), next, size, pattern, false);
        if (!found)
            break;
        expected.push_back(*found);
        next = *found + 3;
    }
    const PatternMatcher matcher(pattern, false, Kernels());
    const FlatBytes bytes(data.data(), size);
    // First with no callback, then with one that always goes on; both listings have to equal the
    // reference.
    EXPECT_EQ(FindAllMatches(matcher, bytes), expected);
    std::int64_t lastDone = 0;
    const auto sliced = FindAllMatches(matcher, bytes, [&](std::int64_t done, std::int64_t total) {
        EXPECT_LE(done, total);
        lastDone = done;
        return true;
    });
    EXPECT_EQ(sliced, expected);
    // The last progress value is the count of possible starts: 300000 - 3 + 1 = 299998.
    EXPECT_EQ(lastDone, size - 2);
}

// [00 x m][(00 x (m - 1) 01) x r] over and over: each match of 00 x m is
// followed by r near misses that fail on their last byte.
Bytes NearMissBlocks(std::size_t size, std::size_t m, std::size_t r)
{
    Bytes data(size, 0x00);
    // Each block is m + m*r bytes. For m = 2 and r = 1 the block is 00 00 00 01: at = 0 sets
    // data[0 + 2 + 2 - 1] = data[3]. The bound on k stops a last, partial block from writing past
    // size.
    for (std::size_t at = 0; at < size; at += m + m * r) {
        for (std::size_t k = 1; k <= r && at + m + k * m - 1 < size; ++k)
            data[at + m + k * m - 1] = 0x01;
    }
    return data;
}

// The reference: every start tried in turn, each match skipping its length.
MatchList NaiveListing(const Bytes& data, const Bytes& pattern, bool fold = false)
{
    // Compares folded bytes only when fold is set.
    const auto same = [fold](std::uint8_t a, std::uint8_t b) { return fold ? FoldByte(a) == FoldByte(b) : a == b; };
    MatchList starts;
    // Only windows that lie wholly inside the data are tried; after a hit the next window begins
    // where the hit ended.
    for (std::size_t s = 0; s + pattern.size() <= data.size();) {
        if (std::equal(pattern.begin(), pattern.end(), data.begin() + static_cast<std::ptrdiff_t>(s), same)) {
            starts.push_back(static_cast<std::int64_t>(s));
            s += pattern.size();
        } else {
            ++s;
        }
    }
    return starts;
}

// Near misses between matches use up the vector scan's allowance over the
// whole listing, not within one search, and the linear matcher takes over
// for stretches; the list must come out the same, whole or in slices.
TEST_P(ReplaceAllKernelTest, NearMissesBetweenMatchesAreListedExactly)
{
    // The 5 extra bytes leave a partial block at the end, which the reference also handles.
    const std::size_t size = 3 * 1024 * 1024 + 5;
    for (const std::size_t m : {2u, 4u, 8u, 16u, 64u}) {
        const Bytes pattern(m, 0x00);
        const PatternMatcher matcher(pattern, false, Kernels());
        for (const std::size_t r : {1u, 16u, 256u}) {
            const Bytes data = NearMissBlocks(size, m, r);
            const MatchList expected = NaiveListing(data, pattern);
            const auto length = static_cast<std::int64_t>(size);
            const std::string where = "00x" + std::to_string(m) + " r " + std::to_string(r);
            EXPECT_EQ(FindAllMatches(matcher, FlatBytes(data.data(), length)), expected) << where;
            // In uneven slices sharing one budget, as a listing with progress
            // goes: a match may run past its slice's end.
            MatchList sliced;
            // One budget is kept across all slices, so near misses in one slice count against the
            // next.
            SearchBudget budget;
            constexpr std::int64_t slice = 100003;
            for (std::int64_t cut = 0, next = 0; cut < length; cut += slice) {
                // The end reaches m - 1 bytes past the slice, so a window starting before cut +
                // slice can complete there; it is clipped at length.
                const std::int64_t sliceEnd = std::min(length, cut + slice + static_cast<std::int64_t>(m) - 1);
                // AppendAll returns the end of its last match, which may lie past the slice.
                // Taking the larger of that and the slice boundary resumes after either the
                // overrunning match or the starts already tried.
                next = std::max(matcher.AppendAll(data.data(), next, sliceEnd, sliced, budget),
                                std::min(sliceEnd, cut + slice));
            }
            EXPECT_EQ(sliced, expected) << where;
        }
    }
}

TEST_P(ReplaceAllKernelTest, NearMissesAddUpToTheLinearFallbackAcrossTheListing)
{
    // (00 01) x 8, each match followed by a copy with its last byte changed:
    // every search of the listing ends within 32 bytes, but the candidates
    // that fail on the way add up past the scans' allowance.
    const Bytes pattern = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    // Same as the pattern except its last byte, 02, so each near miss fails only on its final
    // comparison.
    Bytes nearMiss = pattern;
    nearMiss.back() = 2;
    Bytes data;
    // Blocks are 32 bytes and 4 MiB is a multiple of 32, so the data is exactly 4 MiB and ends
    // with a near miss.
    while (data.size() < 4 * 1024 * 1024) {
        data.insert(data.end(), pattern.begin(), pattern.end());
        data.insert(data.end(), nearMiss.begin(), nearMiss.end());
    }
    const PatternMatcher matcher(pattern, false, Kernels());
    MatchList starts;
    SearchBudget budget;
    const auto size = static_cast<std::int64_t>(data.size());
    // The last match ends a near miss before the end.
    EXPECT_EQ(matcher.AppendAll(data.data(), 0, size, starts, budget), size - 16);
    EXPECT_EQ(starts, NaiveListing(data, pattern));
    // LinearUntil above zero shows the budget ran out and the linear matcher was used.
    EXPECT_GT(budget.LinearUntil, 0) << "the linear matcher never took over";
}

// A pattern of one byte value is listed run by run: every run of matching
// bytes (either case when folding) gives its whole windows.
TEST_P(ReplaceAllKernelTest, RunsOfOneByteValueAreListedExactly)
{
    std::mt19937 random(17);
    const Bytes alphabet = {'a', 'A', 'b', 0x00};
    for (int round = 0; round < 200; ++round) {
        Bytes data(static_cast<std::size_t>(random() % 400));
        for (auto& byte : data)
            byte = alphabet[random() % (round % 2 == 0 ? 2 : 4)];
        // One to six copies of 'A' every third round, of 'a' otherwise, so folding matters in both
        // directions.
        const Bytes pattern(1 + random() % 6, round % 3 == 0 ? 'A' : 'a');
        for (const bool fold : {false, true}) {
            const PatternMatcher matcher(pattern, fold, Kernels());
            const auto size = static_cast<std::int64_t>(data.size());
            EXPECT_EQ(FindAllMatches(matcher, FlatBytes(data.data(), size)), NaiveListing(data, pattern, fold))
                << "round " << round << " fold " << fold;
        }
    }
}

// A run far longer than the matches one batch of the listing takes: the
// listing goes on from the last window it took, through the run and past it.
TEST_P(ReplaceAllKernelTest, LongRunsOfOneByteValueAreListedAcrossBatches)
{
    Bytes data(100003, 0x00);
    // The two 01 bytes split the zeros into runs of 50001, 3 and 50097 bytes. The middle run holds
    // a match only for the 3-byte pattern.
    data[50001] = 0x01;
    data[50005] = 0x01;
    for (const std::size_t length : {3u, 7u, 64u}) {
        const Bytes pattern(length, 0x00);
        const PatternMatcher matcher(pattern, false, Kernels());
        const auto size = static_cast<std::int64_t>(data.size());
        EXPECT_EQ(FindAllMatches(matcher, FlatBytes(data.data(), size)), NaiveListing(data, pattern))
            << length << " bytes";
    }
}

TEST(ReplaceAllTest, ReplacedTextSaysMatchOrMatches)
{
    // Only a count of exactly 1 takes the singular; 0 takes the plural.
    EXPECT_EQ(ReplacedText(1), "Replaced 1 match.");
    EXPECT_EQ(ReplacedText(0), "Replaced 0 matches.");
    EXPECT_EQ(ReplacedText(1000000), "Replaced 1000000 matches.");
}

// The dialog's checks, in their order.
TEST(FindDialogRulesTest, ChecksThePatternThenTheReplacementAndStoresEverythingFirst)
{
    // Mode 0 reads hex, modes 1 and 2 read text, and -1 (no radio button) is read and stored as
    // hex. The replacement is parsed only for Replace All, so "zz" and "0" do not block Find Next.
    // "4" fails because it is an odd number of hex digits.
    const struct {
        const char* Name;
        FindDialogFields Fields;
        FindDialogButton Button;
        bool Accepted;
        std::string Message;
        FindDialogFocus Focus;
        Bytes FindBytes, ReplaceBytes;
        int StoredMode;
    } cases[] = {
        {"hex find", {u"4D 5A", u"zz", 0, false, true}, FindDialogButton::FindNext, true, "",
         FindDialogFocus::None, {0x4D, 0x5A}, {}, 0},
        {"empty hex pattern", {u"", u"", 0, false, false}, FindDialogButton::FindNext, false,
         "Enter hex bytes to find, such as 4D 5A 90 00.", FindDialogFocus::FindBox, {}, {}, 0},
        {"malformed hex pattern", {u"4", u"", 0, false, false}, FindDialogButton::ReplaceAll, false,
         "Enter hex bytes to find, such as 4D 5A 90 00.", FindDialogFocus::FindBox, {}, {}, 0},
        {"empty text pattern", {u"", u"", 2, false, false}, FindDialogButton::FindNext, false,
         "Enter the text to find.", FindDialogFocus::FindBox, {}, {}, 2},
        {"malformed replacement", {u"41", u"0", 0, false, false}, FindDialogButton::ReplaceAll, false,
         "The replacement is not valid hex. Use pairs of hex digits, such as 00 FF.", FindDialogFocus::ReplaceBox,
         {}, {}, 0},
        {"malformed replacement is fine for Find Next", {u"41", u"0", 0, false, false},
         FindDialogButton::FindNext, true, "", FindDialogFocus::None, {0x41}, {}, 0},
        {"empty replacement deletes", {u"41", u"", 0, false, false}, FindDialogButton::ReplaceAll, true, "",
         FindDialogFocus::None, {0x41}, {}, 0},
        {"text replacement", {u"ab", u"c", 1, true, false}, FindDialogButton::ReplaceAll, true, "",
         FindDialogFocus::None, {'a', 'b'}, {'c'}, 1},
        {"no radio checked reads as hex", {u"41", u"", -1, false, false}, FindDialogButton::FindNext, true, "",
         FindDialogFocus::None, {0x41}, {}, 0},
    };
    for (const auto& c : cases) {
        SearchState state;
        const FindDialogCheck check = ValidateFindDialog(state, c.Fields, c.Button);
        EXPECT_EQ(check.Accepted, c.Accepted) << c.Name;
        EXPECT_EQ(check.Message, c.Message) << c.Name;
        EXPECT_EQ(check.Focus, c.Focus) << c.Name;
        if (c.Accepted) {
            // Parsed bytes are compared only for accepted cases.
            EXPECT_EQ(check.FindBytes, c.FindBytes) << c.Name;
            EXPECT_EQ(check.ReplaceBytes, c.ReplaceBytes) << c.Name;
        }
        // Stored whether accepted or not.
        EXPECT_EQ(state.FindText, c.Fields.FindText) << c.Name;
        EXPECT_EQ(state.ReplaceText, c.Fields.ReplaceText) << c.Name;
        // The stored mode is the mode as read, so -1 is stored as 0.
        EXPECT_EQ(state.SearchMode, c.StoredMode) << c.Name;
        EXPECT_EQ(state.MatchCase, c.Fields.MatchCase) << c.Name;
        EXPECT_EQ(state.SearchBackward, c.Fields.SearchBackward) << c.Name;
    }
}

}  // namespace
}  // namespace byteloom
