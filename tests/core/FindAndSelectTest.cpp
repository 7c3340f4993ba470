/*
 * Tests FindAndSelect, which parses SearchState.FindText by search mode, searches a flat byte view
 * from the caret and anchor, and returns a FindResult whose outcome holds the new selection,
 * status text and any beep, together with the offset to remember as the last find. View applies
 * each result as the hex view would, so repeated calls step from one match to the next. The cases
 * cover overlapping matches, wrapping in both directions, one-byte patterns, skipping the last
 * find, no match, unparsable text, case folding by mode, selections, the Found text and
 * cancellation.
 */
#include "core/search/FindAndSelect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace byteloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A view over `bytes` that takes each outcome's caret placement the way the hex view does.
struct View {
    Bytes bytes;
    SearchState state;
    std::int64_t caret = 0;
    std::int64_t anchor = 0;
    // -1 means nothing has been found yet.
    std::int64_t lastFind = -1;

    FindResult Find(bool forward)
    {
        const FindResult result = FindAndSelect(FlatBytes(bytes.data(), static_cast<std::int64_t>(bytes.size())), caret,
                                                anchor, lastFind, state, forward);
        // A result without placement leaves the caret and anchor where they were.
        if (result.Outcome.Placement) {
            anchor = result.Outcome.Placement->SelectionAnchor;
            caret = result.Outcome.Placement->CaretOffset;
        }
        // The last-find offset is always taken from the result, even when nothing was found.
        lastFind = result.NewLastFindOffset;
        return result;
    }
};

// Nothing reaches the window: no caret move, no text, no beep, no message.
bool ShowsNothing(const CommandOutcome& outcome)
{
    return !outcome.Placement && outcome.StatusText.empty() && !outcome.Beep && !outcome.Message;
}

View HexView(Bytes bytes, std::u16string findText)
{
    View view;
    view.bytes = std::move(bytes);
    view.state.FindText = std::move(findText);
    return view;
}

TEST(FindAndSelectTest, RepeatedFindNextStepsOverlappingMatchesThenWrapsToStart)
{
    // Two 0x41 bytes against four, so matches start at 0, 1 and 2, and each overlaps the one
    // before.
    View view = HexView({0x41, 0x41, 0x41, 0x41}, u"41 41");
    const struct {
        std::int64_t Anchor, Caret;
        const char* Status;
    } steps[] = {
        {0, 1, "Found at 0x0"},
        {1, 2, "Found at 0x1"},
        {2, 3, "Found at 0x2"},
        {0, 1, "Found at 0x0 (wrapped to start)"},
        {1, 2, "Found at 0x1"},
    };
    for (const auto& step : steps) {
        const FindResult result = view.Find(true);
        EXPECT_TRUE(result.Found);
        EXPECT_EQ(view.anchor, step.Anchor);
        EXPECT_EQ(view.caret, step.Caret);
        EXPECT_EQ(view.lastFind, step.Anchor);
        EXPECT_EQ(result.Outcome.StatusText, step.Status);
        EXPECT_EQ(result.Outcome.Beep, std::nullopt);
    }
}

TEST(FindAndSelectTest, FindPreviousOnTheOnlyMatchFindsItAgainWrappedToEnd)
{
    View view = HexView({0, 0, 0, 0, 0, 0, 0, 0, 0xDE, 0xAD, 0xBE, 0xEF, 0, 0}, u"DEADBEEF");
    // The only match, DEADBEEF at 8 to 11, is already selected; searching back finds nothing
    // before 8, wraps, and finds 8 again.
    view.anchor = 8;
    view.caret = 11;
    const FindResult result = view.Find(false);
    EXPECT_TRUE(result.Found);
    EXPECT_TRUE(result.Wrapped);
    EXPECT_EQ(result.Outcome.StatusText, "Found at 0x8 (wrapped to end)");
    EXPECT_EQ(view.anchor, 8);
    EXPECT_EQ(view.caret, 11);
}

TEST(FindAndSelectTest, FindPreviousTakesTheRightmostMatchBeginningBeforeThePosition)
{
    View view = HexView({0x41, 0x41, 0x41, 0x41, 0x41}, u"41 41");
    // Matches start at 0 to 3; the first search back from 3 takes the rightmost one beginning
    // before 3.
    view.caret = view.anchor = 3;
    EXPECT_EQ(view.Find(false).Outcome.StatusText, "Found at 0x2");
    // Selection 2..3: position 2, so the next match back begins at 1.
    EXPECT_EQ(view.Find(false).Outcome.StatusText, "Found at 0x1");
    EXPECT_EQ(view.Find(false).Outcome.StatusText, "Found at 0x0");
    // After 0 nothing lies further back, so the search wraps and takes the rightmost match, at 3.
    EXPECT_EQ(view.Find(false).Outcome.StatusText, "Found at 0x3 (wrapped to end)");
}

TEST(FindAndSelectTest, CaretAtTheEndFindsTheFirstMatchWrappedToStart)
{
    View view = HexView({1, 2, 3, 1, 2, 3}, u"02");
    // Searching on from the end finds nothing, so it wraps and finds 0x02 at 1, where anchor and
    // caret both land.
    view.caret = view.anchor = 6;
    const FindResult result = view.Find(true);
    EXPECT_EQ(result.Outcome.StatusText, "Found at 0x1 (wrapped to start)");
    EXPECT_EQ(view.anchor, 1);
    EXPECT_EQ(view.caret, 1);
}

TEST(FindAndSelectTest, OneBytePatternLeavesNoVisibleSelectionAndStillAdvances)
{
    View view = HexView({7, 7, 0, 7}, u"07");
    EXPECT_EQ(view.Find(true).Outcome.StatusText, "Found at 0x0");
    // A one-byte match puts anchor and caret on the same byte, yet the next search moves past it
    // instead of finding it again.
    EXPECT_EQ(view.anchor, view.caret);
    EXPECT_EQ(view.Find(true).Outcome.StatusText, "Found at 0x1");
    // The 0 at index 2 is skipped.
    EXPECT_EQ(view.Find(true).Outcome.StatusText, "Found at 0x3");
    EXPECT_EQ(view.Find(true).Outcome.StatusText, "Found at 0x0 (wrapped to start)");
}

TEST(FindAndSelectTest, CaretMovedOntoTheLastMatchSkipsAMatchBeginningThere)
{
    View view = HexView({5, 0, 5, 0, 5}, u"05");
    EXPECT_EQ(view.Find(true).Outcome.StatusText, "Found at 0x0");
    view.caret = view.anchor = 4;
    view.lastFind = 4;  // as if 4 had been found before and the caret put back there
    // The match at 4 is the last find, so it is skipped and the search wraps to 0.
    EXPECT_EQ(view.Find(true).Outcome.StatusText, "Found at 0x0 (wrapped to start)");
}

TEST(FindAndSelectTest, NothingFoundBeepsAndChangesNothing)
{
    const struct {
        Bytes Data;
        std::u16string Text;
    } cases[] = {
        {{1, 2, 3}, u"01 02 03 04"},  // longer than the document
        {{1, 2, 3}, u"04"},
        {{}, u"04"},
    };
    for (const auto& c : cases) {
        for (const bool forward : {true, false}) {
            View view = HexView(c.Data, c.Text);
            // The selection covers the whole document, and lastFind is set so that it can be seen
            // unchanged afterwards.
            view.caret = static_cast<std::int64_t>(c.Data.size());
            view.anchor = 0;
            view.lastFind = 1;
            const FindResult result = view.Find(forward);
            EXPECT_TRUE(result.Searched);
            EXPECT_FALSE(result.Found);
            EXPECT_EQ(result.Outcome.Beep, std::optional<BeepKind>(BeepKind::Information));
            EXPECT_EQ(result.Outcome.StatusText, "No match found.");
            EXPECT_EQ(result.Outcome.Placement, std::nullopt);
            EXPECT_EQ(view.caret, static_cast<std::int64_t>(c.Data.size()));
            EXPECT_EQ(view.anchor, 0);
            EXPECT_EQ(view.lastFind, 1);
        }
    }
}

TEST(FindAndSelectTest, UnparsableOrEmptyPatternDoesNothingAtAll)
{
    // Empty text, a lone digit, a non-hex pair and separators only: none gives a pattern, so no
    // search runs.
    for (const std::u16string text : {u"", u"4", u"ZZ", u" , "}) {
        View view = HexView({0x41, 0x42}, text);
        const FindResult result = view.Find(true);
        EXPECT_FALSE(result.Searched);
        EXPECT_FALSE(result.Found);
        EXPECT_TRUE(ShowsNothing(result.Outcome));
        EXPECT_EQ(view.lastFind, -1);
    }
}

TEST(FindAndSelectTest, TextModesFoldUnlessMatchCaseWhileHexNeverFolds)
{
    // Mode 0 is hex; mode 1 matches é as its UTF-8 bytes C3 A9; mode 2 matches two-byte
    // little-endian units, as 'a', 0, 'b', 0 shows.
    const struct {
        Bytes Data;
        std::u16string Text;
        int Mode;
        bool MatchCase;
        std::int64_t Found;  // -1 none
    } cases[] = {
        {{'x', 'A', 'B'}, u"ab", 1, false, 1},
        {{'x', 'a', 'B'}, u"ab", 1, false, 1},
        {{'x', 'A', 'B'}, u"ab", 1, true, -1},
        {{0xC3, 0x89}, u"\u00E9", 1, false, -1},  // é never matches É
        {{0xC3, 0xA9}, u"\u00E9", 1, false, 0},
        {{0x61, 0x00, 0x62, 0x00}, u"AB", 2, false, 0},
        {{0x61, 0x00, 0x62, 0x00}, u"AB", 2, true, -1},
        {{0x61}, u"41", 0, false, -1},
    };
    for (const auto& c : cases) {
        View view = HexView(c.Data, c.Text);
        view.state.SearchMode = c.Mode;
        view.state.MatchCase = c.MatchCase;
        const FindResult result = view.Find(true);
        EXPECT_EQ(result.Found, c.Found >= 0);
        if (c.Found >= 0) {
            EXPECT_EQ(view.anchor, c.Found);
        }
    }
}

TEST(FindAndSelectTest, SelectionStartsTheSearchAtItsLowEnd)
{
    // Caret before the anchor, and an anchor at the end position.
    View view = HexView({9, 0, 9, 0, 9, 0}, u"09");
    view.caret = 3;
    view.anchor = 6;
    // Forward search starts at the low end, 3, so the match at 2 is passed and the one at 4 is
    // found.
    EXPECT_EQ(view.Find(true).Outcome.StatusText, "Found at 0x4");
}

TEST(FindAndSelectTest, FoundTextUsesUpperCaseHexWithoutLeadingZeros)
{
    // With the second argument true and the third false, the text ends in "(wrapped to end)"; with
    // false and true it has no suffix.
    EXPECT_EQ(FoundAtText(0x1F40, false, true), "Found at 0x1F40");
    EXPECT_EQ(FoundAtText(0xABCDEF012345LL, true, false), "Found at 0xABCDEF012345 (wrapped to end)");
}

TEST(FindAndSelectTest, CancelledSearchChangesNothingAndSaysNothing)
{
    const Bytes data(100000, 0);
    SearchState state;
    state.FindText = u"01";
    // The progress callback refuses at once, so the result must be a cancellation rather than no
    // match: no beep, no text and no remembered offset.
    const FindResult result = FindAndSelect(FlatBytes(data.data(), 100000), 5, 5, -1, state, true,
                                            [](std::int64_t, std::int64_t) { return false; });
    EXPECT_TRUE(result.Cancelled);
    EXPECT_FALSE(result.Found);
    EXPECT_TRUE(ShowsNothing(result.Outcome));
    EXPECT_EQ(result.NewLastFindOffset, -1);
}

}  // namespace
}  // namespace byteloom
