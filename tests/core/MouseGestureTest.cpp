/*
 * Drives MouseGestures, which turns presses, moves, releases, auto-scroll ticks and wheel input
 * into caret, selection and scroll changes on the fixture's model. Results are read back through
 * ViewState and the host's counters and flags. RowY, HexX and TextX turn a visible row and column
 * into a pixel inside that cell, and the expected offsets follow from 16 bytes per row. A drag
 * runs from LeftPress until LeftRelease or a move without the button, and auto-scroll ticks act
 * only in between.
 */
#include "core/view/MouseGestures.h"
#include "core/ViewTestFixture.h"

#include <gtest/gtest.h>

namespace byteloom {
namespace {

constexpr int RowY(int visibleRow)
{
    // Rows start at y = 24, below the header band, and are 18 high; +5 lands inside the row, so
    // row 2 gives 65.
    return 24 + 18 * visibleRow + 5;
}
constexpr int HexX(int column)
{
    // Hex cells start at x = 88 and are 24 wide, with 8 extra pixels after each group of eight;
    // column 9 gives 88 + 216 + 8 + 3 = 315.
    return 88 + 24 * column + column / 8 * 8 + 3;
}
constexpr int TextX(int column)
{
    return 488 + 8 * column + 3;
}
constexpr int ClientBottom = testing::ViewFixture::ClientHeight;

struct GestureFixture : testing::ViewFixture {
    explicit GestureFixture(std::int64_t size) : ViewFixture(size) {}
    const ViewState& state() const { return model.State(); }
    // Declared after the base, so model already exists when gestures is built from it.
    MouseGestures gestures{model};
};

TEST(MousePress, PutsCaretAndAnchorOnTheByteAndStartsADrag)
{
    GestureFixture view(4096);
    view.model.SetNibble(1);
    view.gestures.LeftPress({TextX(3), RowY(2)}, false);
    // Visible row 2 at top row 0 and column 3 give 2 * 16 + 3 = 35; the press also resets the
    // nibble and asks for one status refresh.
    EXPECT_EQ(view.state().CaretOffset, 35);
    EXPECT_EQ(view.state().SelectionAnchor, 35);
    EXPECT_EQ(view.state().Column, ActiveColumn::TextColumn);
    EXPECT_EQ(view.state().NibbleIndex, 0);
    EXPECT_TRUE(view.gestures.IsDragging());
    EXPECT_EQ(view.host.statusRefreshes, 1);
}

TEST(MousePress, ShiftKeepsTheAnchorAndMaySwitchTheColumn)
{
    GestureFixture view(4096);
    view.gestures.LeftPress({HexX(2), RowY(0)}, false);
    view.gestures.LeftRelease();
    view.gestures.LeftPress({TextX(5), RowY(3)}, true);
    EXPECT_EQ(view.state().SelectionAnchor, 2);
    // Row 3, column 5 gives 53, and shift leaves the anchor at 2 from the earlier press.
    EXPECT_EQ(view.state().CaretOffset, 53);
    EXPECT_EQ(view.state().Column, ActiveColumn::TextColumn);
}

TEST(MousePress, OnTheHeaderBandChangesNothing)
{
    GestureFixture view(4096);
    view.model.SetCaret(40, false);
    view.host.repaints = 0;
    view.gestures.LeftPress({HexX(3), 10}, false);
    view.gestures.RightPress({HexX(3), 10});
    EXPECT_EQ(view.state().CaretOffset, 40);
    EXPECT_FALSE(view.gestures.IsDragging());
    EXPECT_EQ(view.host.repaints, 0);
}

TEST(MouseDrag, SelectsInTheColumnTheDragStartedIn)
{
    GestureFixture view(4096);
    view.gestures.LeftPress({HexX(2), RowY(0)}, false);
    view.gestures.LeftMove({TextX(9), RowY(1)}, true);  // over the text column
    EXPECT_EQ(view.state().CaretOffset, 31);             // read as hex: the last hex cell
    EXPECT_EQ(view.state().SelectionAnchor, 2);
    EXPECT_EQ(view.state().Column, ActiveColumn::HexColumn);
    EXPECT_EQ(view.model.Selection(), (SelectionRange{2, 31}));
    const int refreshes = view.host.statusRefreshes;
    view.gestures.LeftMove({TextX(9) + 2, RowY(1)}, true);  // same byte: nothing to tell
    EXPECT_EQ(view.host.statusRefreshes, refreshes);
}

TEST(MouseDrag, RunsTheAutoScrollOnlyWhileThePointerIsOutsideTheRows)
{
    GestureFixture view(4096);
    view.gestures.LeftPress({HexX(2), RowY(5)}, false);
    // y = 10 is above the first row and ClientBottom is below the last; only such moves start the
    // host's timer.
    view.gestures.LeftMove({HexX(2), 10}, true);
    EXPECT_TRUE(view.host.autoScrollRunning);
    view.gestures.LeftMove({HexX(2), RowY(4)}, true);
    EXPECT_FALSE(view.host.autoScrollRunning);
    view.gestures.LeftMove({HexX(2), ClientBottom}, true);
    EXPECT_TRUE(view.host.autoScrollRunning);
    // Moves never scroll; the timer does.
    EXPECT_EQ(view.state().TopRow, 0);
    view.gestures.LeftRelease();
    EXPECT_FALSE(view.host.autoScrollRunning);
    EXPECT_FALSE(view.gestures.IsDragging());
}

TEST(MouseDrag, AMoveWithoutTheLeftButtonEndsADragWhoseReleaseWentElsewhere)
{
    GestureFixture view(4096);
    view.gestures.LeftPress({HexX(2), RowY(5)}, false);
    view.gestures.LeftMove({HexX(2), 10}, true);
    // A move with the button up ends the drag and stops the timer without moving the caret.
    view.gestures.LeftMove({HexX(6), RowY(6)}, false);
    EXPECT_FALSE(view.gestures.IsDragging());
    EXPECT_FALSE(view.host.autoScrollRunning);
    EXPECT_EQ(view.state().CaretOffset, 2);  // that move selects nothing
}

TEST(AutoScroll, EachTickScrollsOneRowPlusOnePerFullRowBeyondTheEdge)
{
    GestureFixture view(4096);
    view.model.ScrollToRow(100);
    view.gestures.LeftPress({HexX(2), RowY(5)}, false);

    // At top row 100, a pointer one pixel above the rows scrolls one row to 99 and puts the caret
    // at column 4 of the new first row.
    view.gestures.AutoScrollTick({HexX(4), 23});  // just above the rows
    EXPECT_EQ(view.state().TopRow, 99);
    EXPECT_EQ(view.state().CaretOffset, 99 * 16 + 4);  // the first row shown, under the pointer
    // y = -12 is 36 pixels, two full rows, above the rows: 1 + 2 = 3 rows, so 99 becomes 96.
    view.gestures.AutoScrollTick({HexX(4), 24 - 2 * 18});
    EXPECT_EQ(view.state().TopRow, 96);
    // 35 pixels below the client holds one full row: 1 + 1 = 2 rows, so 96 becomes 98, and the
    // caret goes to visible row 9.
    view.gestures.AutoScrollTick({HexX(4), ClientBottom + 18 + 17});
    EXPECT_EQ(view.state().TopRow, 98);
    EXPECT_EQ(view.state().CaretOffset, (98 + 9) * 16 + 4);  // the last whole row
    EXPECT_EQ(view.state().SelectionAnchor, 105 * 16 + 2);
}

TEST(AutoScroll, StopsAtTheFirstRowAndWhenTheDragIsOver)
{
    GestureFixture view(4096);
    view.model.ScrollToRow(2);
    view.gestures.LeftPress({HexX(2), RowY(5)}, false);
    // Upward ticks from top row 2 stop at row 0 and leave the caret at offset 0.
    for (int tick = 0; tick < 5; ++tick)
        view.gestures.AutoScrollTick({HexX(0), -100});
    EXPECT_EQ(view.state().TopRow, 0);
    EXPECT_EQ(view.state().CaretOffset, 0);

    // After the release, a tick already queued must stop the timer instead of scrolling.
    view.host.autoScrollRunning = true;
    view.gestures.LeftRelease();
    view.host.autoScrollRunning = true;  // a tick already queued
    view.gestures.AutoScrollTick({HexX(0), -100});
    EXPECT_FALSE(view.host.autoScrollRunning);
}

TEST(RightPress, InsideTheSelectionKeepsItOutsideCollapsesIt)
{
    GestureFixture view(4096);
    view.model.SetSelection(2, 5);
    view.gestures.RightPress({HexX(4), RowY(0)});
    EXPECT_EQ(view.model.Selection(), (SelectionRange{2, 5}));
    EXPECT_EQ(view.state().CaretOffset, 5);

    view.model.SetNibble(1);
    // Offset 9 lies outside 2..5, so the selection collapses onto caret and anchor 9 in the text
    // column; right presses never start a drag.
    view.gestures.RightPress({TextX(9), RowY(0)});
    EXPECT_EQ(view.model.Selection(), std::nullopt);
    EXPECT_EQ(view.state().CaretOffset, 9);
    EXPECT_EQ(view.state().SelectionAnchor, 9);
    EXPECT_EQ(view.state().Column, ActiveColumn::TextColumn);
    EXPECT_EQ(view.state().NibbleIndex, 0);
    EXPECT_FALSE(view.gestures.IsDragging());
}

TEST(ContextMenu, FromTheKeyboardItOpensUnderTheCaretsHexCellInEitherColumn)
{
    GestureFixture view(4096);
    view.model.SetClientSize(400, testing::ViewFixture::ClientHeight);
    view.model.SetCaretInColumn(ActiveColumn::TextColumn, 0x25, false);
    view.model.ScrollToRow(1);
    view.model.ScrollToX(10);
    // Caret 0x25 is row 2, column 5; with top row 1 it is visible row 1, whose bottom edge is 24 +
    // 2 * 18, and x is hex cell 5's left edge minus the horizontal scroll of 10.
    EXPECT_EQ(view.gestures.KeyboardMenuPoint(), (ClientPoint{88 + 5 * 24 - 10, 24 + 2 * 18}));
}

TEST(Wheel, NotchesScrollByTheWheelLinesTowardTheStartForPositiveDeltas)
{
    GestureFixture view(4096);
    // -120 with 3 wheel lines scrolls 3 rows down; two 60s add up to one notch before moving back
    // to 0, so part notches carry over.
    EXPECT_EQ(view.gestures.Wheel(-120, false, 3), WheelAction::None);
    EXPECT_EQ(view.state().TopRow, 3);
    view.gestures.Wheel(60, false, 3);
    EXPECT_EQ(view.state().TopRow, 3);
    view.gestures.Wheel(60, false, 3);
    EXPECT_EQ(view.state().TopRow, 0);
    // One page per notch.
    view.gestures.Wheel(-240, false, -1);
    EXPECT_EQ(view.state().TopRow, 20);
    EXPECT_EQ(view.state().CaretOffset, 0);
}

TEST(Wheel, WithCtrlItZoomsOncePerMessageAndDoesNotScroll)
{
    GestureFixture view(4096);
    view.model.ScrollToRow(10);
    // 360 is three notches yet zooms once; -30, less than a notch, still zooms out, and no
    // remainder is kept.
    EXPECT_EQ(view.gestures.Wheel(360, true, 3), WheelAction::ZoomIn);
    EXPECT_EQ(view.gestures.Wheel(-30, true, 3), WheelAction::ZoomOut);
    EXPECT_EQ(view.state().TopRow, 10);
    EXPECT_EQ(view.gestures.WheelRemainder(), 0);
    // No vertical movement at all is not a wheel notch, with or without Ctrl.
    EXPECT_EQ(view.gestures.Wheel(0, true, 3), WheelAction::None);
}

}  // namespace
}  // namespace byteloom
