/*
 * Exercises the inclusive selection rule and how HexViewModel moves caret and anchor. It covers
 * clamping to 0..size, extending, resetting the nibble, scrolling the caret into view both ways,
 * and what survives a changed or new document. Each test builds a ViewFixture: a document of bytes
 * 0, 1, 2, ... shown ten whole rows high, with a host that counts repaints and status refreshes.
 */
#include "core/ViewTestFixture.h"
#include "core/caret/ViewState.h"
#include "core/view/HexViewModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace byteloom {
namespace {

// Caret and anchor are positions from 0 to size, where size itself is the end position after the
// last byte. An expected value of nullopt means nothing is selected.
struct SelectionCase {
    std::int64_t caret;
    std::int64_t anchor;
    std::int64_t size;
    std::optional<SelectionRange> expected;
};

TEST(Selection, TheRangeRunsInclusivelyBetweenCaretAndAnchor)
{
    // An end at the end position is cut back to the last byte, so {99, 100} selects only byte 99.
    // Equal ends select nothing, and an empty document never selects.
    const std::vector<SelectionCase> cases = {
        {5, 2, 100, SelectionRange{2, 5}},
        {2, 5, 100, SelectionRange{2, 5}},
        {7, 7, 100, std::nullopt},
        // An end at the end position reaches the last byte.
        {100, 0, 100, SelectionRange{0, 99}},
        {0, 100, 100, SelectionRange{0, 99}},
        {99, 100, 100, SelectionRange{99, 99}},
        {3, 0, 0, std::nullopt},
    };
    for (const SelectionCase& c : cases) {
        EXPECT_EQ(GetSelectionRange(c.caret, c.anchor, c.size), c.expected)
            << "caret " << c.caret << " anchor " << c.anchor << " size " << c.size;
    }
    // Count is inclusive at both ends: 5 - 2 + 1 = 4.
    EXPECT_EQ(GetSelectionRange(5, 2, 100)->Count(), 4);
}

TEST(Selection, SetCaretClampsMovesTheAnchorUnlessExtendingAndResetsTheNibble)
{
    testing::ViewFixture view(100);
    view.model.SetNibble(1);
    // The counter is zeroed after SetNibble, so only the two SetCaret calls below are counted.
    view.host.repaints = 0;
    // -5 clamps to 0. Because this call does not extend, the anchor follows the caret.
    view.model.SetCaret(-5, false);
    EXPECT_EQ(view.model.State().CaretOffset, 0);
    EXPECT_EQ(view.model.State().SelectionAnchor, 0);
    EXPECT_EQ(view.model.State().NibbleIndex, 0);

    // 1000 clamps to 100, the end position. Extending keeps the anchor at 0, so the range is
    // 0..99.
    view.model.SetCaret(1000, true);
    EXPECT_EQ(view.model.State().CaretOffset, 100);
    EXPECT_EQ(view.model.State().SelectionAnchor, 0);
    EXPECT_EQ(view.model.Selection(), (SelectionRange{0, 99}));
    EXPECT_EQ(view.host.repaints, 2);
    EXPECT_EQ(view.host.statusRefreshes, 2);
}

TEST(Selection, SetSelectionClampsBothEnds)
{
    testing::ViewFixture view(100);
    // The first argument is the anchor and the second the caret; 110 clamps to the end position
    // 100.
    view.model.SetSelection(0, 110);
    EXPECT_EQ(view.model.State().SelectionAnchor, 0);
    EXPECT_EQ(view.model.State().CaretOffset, 100);
    EXPECT_EQ(view.model.Selection(), (SelectionRange{0, 99}));
    // -3 clamps to 0, which gives the range 0..4.
    view.model.SetSelection(-3, 4);
    EXPECT_EQ(view.model.Selection(), (SelectionRange{0, 4}));
    EXPECT_EQ(view.host.statusRefreshes, 2);
}

TEST(Selection, MovingTheCaretOffScreenScrollsItRowIntoView)
{
    testing::ViewFixture view(4096);  // ten whole rows shown
    // Offset 483 lies on row 30. With ten rows shown, the top becomes 30 - 10 + 1 = 21.
    view.model.SetCaret(30 * 16 + 3, false);
    EXPECT_EQ(view.model.State().TopRow, 21);  // row 30 becomes the last whole row
    view.model.SetCaret(5 * 16, false);
    EXPECT_EQ(view.model.State().TopRow, 5);  // row 5 becomes the first
    view.model.SetCaret(10 * 16, false);
    EXPECT_EQ(view.model.State().TopRow, 5);  // already shown: no scrolling
}

TEST(Selection, EnsureVisibleScrollsHorizontallyToTheCellOfTheActiveColumn)
{
    testing::ViewFixture view(100);
    // A client 300 pixels wide is narrower than the 624-pixel content, so horizontal scrolling
    // comes into play.
    view.model.SetClientSize(300, testing::ViewFixture::ClientHeight);
    // Text cell 15 spans 608..616; with a margin after it, the view must reach 624.
    view.model.SetCaretInColumn(ActiveColumn::TextColumn, 15, false);
    // Scrolling right stops when the cell's right margin meets the client's right edge: 624 - 300
    // = 324.
    EXPECT_EQ(view.model.State().ScrollX, 624 - 300);
    // Hex cell 1 starts at 112; with a margin before it, the view starts at 104.
    view.model.SetCaretInColumn(ActiveColumn::HexColumn, 1, false);
    // Scrolling left stops when the cell's left margin meets the client's left edge: 112 - 8 =
    // 104.
    EXPECT_EQ(view.model.State().ScrollX, 104);
    view.model.SetCaret(0, false);
    // SetCaret keeps the hex column, whose cell 0 starts at 88, so the view starts at 88 - 8 = 80.
    EXPECT_EQ(view.model.State().ScrollX, 80);
}

TEST(Selection, ADocumentChangeClampsCaretAndAnchorButKeepsTheNibble)
{
    testing::ViewFixture view(100);
    view.model.SetSelection(90, 95);
    view.model.SetNibble(1);
    view.host.repaints = view.host.statusRefreshes = 0;
    // Removing 90 bytes at offset 10 leaves 10, so anchor 90 and caret 95 both clamp to the new
    // end position 10.
    view.document.ReplaceRange(10, 90, nullptr, 0, false);  // 10 bytes left
    view.model.OnDocumentChanged();
    EXPECT_EQ(view.model.State().SelectionAnchor, 10);
    EXPECT_EQ(view.model.State().CaretOffset, 10);
    EXPECT_EQ(view.model.State().NibbleIndex, 1);
    EXPECT_EQ(view.host.repaints, 1);
    EXPECT_EQ(view.host.statusRefreshes, 1);
}

TEST(Selection, ANewDocumentResetsPositionsButKeepsColumnAndTypingMode)
{
    testing::ViewFixture view(4096);
    view.model.SetClientSize(300, testing::ViewFixture::ClientHeight);
    // The caret is placed in the text column first, and the extending SetCaret then leaves a
    // selection for the reset to clear.
    view.model.SetCaretInColumn(ActiveColumn::TextColumn, 200, false);
    view.model.SetCaret(300, true);
    view.model.SetInsertMode(true);
    view.model.SetNibble(1);
    view.model.ScrollToRow(12);
    view.model.ScrollToX(40);
    const ViewState& state = view.model.State();
    // These asserts make sure there is a nonzero scroll position for the reset to clear.
    ASSERT_EQ(state.TopRow, 12);
    ASSERT_EQ(state.ScrollX, 40);
    // state is a reference to the model's state, so the checks below see the reset values.
    view.model.ResetForNewDocument();
    EXPECT_EQ(state.CaretOffset, 0);
    EXPECT_EQ(state.SelectionAnchor, 0);
    EXPECT_EQ(state.NibbleIndex, 0);
    EXPECT_EQ(state.TopRow, 0);
    EXPECT_EQ(state.ScrollX, 0);
    EXPECT_EQ(state.Column, ActiveColumn::TextColumn);
    EXPECT_TRUE(state.InsertMode);
}

}  // namespace
}  // namespace byteloom
