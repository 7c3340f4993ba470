/*
 * Tests the hex view's scrolling: how scroll bars are computed and published to the host, how the
 * top row and horizontal offset are clamped, how scroll requests become targets, and how wheel
 * deltas become whole notches. Some cases call the free functions directly on a ViewLayout. Others
 * drive the model through testing::ViewFixture, whose host counts each publish, repaint and status
 * refresh. Throughout, 16 bytes per row and the fixture's client height give ten rows per page and
 * a content width of 624 pixels.
 */
#include "core/view/HexViewModel.h"
#include "core/view/ScrollModel.h"
#include "core/ViewTestFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

namespace byteloom {
namespace {

// Builds a layout with default metrics and 16 bytes per row. The default 700-pixel width is wider
// than the 624-pixel content, so only callers that pass a narrower width get a horizontal bar.
ViewLayout LayoutOf(std::int64_t size, int clientWidth = 700, int clientHeight = testing::ViewFixture::ClientHeight)
{
    return ViewLayout(ViewMetrics{}, 16, size, clientWidth, clientHeight);
}

TEST(ScrollBars, AnEmptyDocumentHasOneRowAndADisabledVerticalBar)
{
    testing::ViewFixture view(0);
    view.model.UpdateScrollBars();
    ASSERT_TRUE(view.host.published);
    const ScrollBarModel vertical = view.host.published->Vertical;
    // A zero-byte document still has row 0 for its end position, so Maximum and Position are 0 and
    // the page is ten rows.
    EXPECT_EQ(vertical, (ScrollBarModel{0, 0, 10, 0}));
    EXPECT_FALSE(vertical.Scrollable());
    EXPECT_EQ(view.model.State().TopRow, 0);
}

TEST(ScrollBars, TheVerticalRangeEndsAtTheRowOfTheEndPosition)
{
    testing::ViewFixture view(32);
    view.model.UpdateScrollBars();
    // 32 bytes fill rows 0 and 1, and the end position at offset 32 starts row 2. Three rows fit
    // in the ten-row page.
    EXPECT_EQ(view.host.published->Vertical.Maximum, 2);
    EXPECT_FALSE(view.host.published->Vertical.Scrollable());

    testing::ViewFixture longer(16 * 10);  // eleven rows in ten
    longer.model.UpdateScrollBars();
    EXPECT_TRUE(longer.host.published->Vertical.Scrollable());
    // Rows 0..10 make Maximum 10, so the topmost reachable position is Maximum - Page + 1 = 10 -
    // 10 + 1 = 1.
    EXPECT_EQ(longer.host.published->Vertical.TopmostPosition(), 1);
}

TEST(ScrollBars, UpdatingClampsTheScrollPosition)
{
    ViewState state;
    state.TopRow = 500;
    state.ScrollX = 400;
    ClampScrollPosition(LayoutOf(4096, 500), state);
    // 4096 bytes give rows 0..256, 257 in all, so the top row stops at 247. ScrollX stops at the
    // 624-pixel content width minus the 500-pixel client width.
    EXPECT_EQ(state.TopRow, 257 - 10);
    EXPECT_EQ(state.ScrollX, 624 - 500);

    state.TopRow = -4;
    state.ScrollX = -1;
    ClampScrollPosition(LayoutOf(4096, 500), state);
    EXPECT_EQ(state.TopRow, 0);
    EXPECT_EQ(state.ScrollX, 0);
}

TEST(ScrollBars, WideningTheWindowUntilTheContentFitsHidesTheHorizontalBar)
{
    testing::ViewFixture view(100);
    view.model.SetClientSize(400, testing::ViewFixture::ClientHeight);
    view.model.ScrollToX(200);
    view.model.UpdateScrollBars();
    // Maximum is the content width less one (623), the page is the 400-pixel client width, and the
    // position is the 200 scrolled to.
    EXPECT_EQ(view.host.published->Horizontal, (ScrollBarModel{0, 623, 400, 200}));
    EXPECT_TRUE(view.host.published->Horizontal.Scrollable());

    view.model.SetClientSize(624, testing::ViewFixture::ClientHeight);
    view.model.UpdateScrollBars();
    // At 624 pixels the content fits, so the clamp done while updating pulls ScrollX back to 0.
    EXPECT_EQ(view.model.State().ScrollX, 0);
    EXPECT_FALSE(view.host.published->Horizontal.Scrollable());
}

TEST(ScrollBars, RowsBeyond32BitsSaturateTheBarButNotThePosition)
{
    const std::int64_t rows = 0x90000000LL;
    const ViewLayout layout = LayoutOf(rows * 16);
    ViewState state;
    state.TopRow = 0x88000000LL;
    ClampScrollPosition(layout, state);
    EXPECT_EQ(state.TopRow, 0x88000000LL);
    const ScrollBarModel vertical = ComputeScrollBars(layout, state).Vertical;
    // The row count is too large for an int, so Maximum and Position are saturated while TopRow
    // keeps its 64-bit value. The page stays ten rows.
    EXPECT_EQ(vertical.Maximum, 0x7FFFFFFE);
    EXPECT_EQ(vertical.Position, 0x7FFFFFFF);
    EXPECT_EQ(vertical.Page, 10);
    EXPECT_EQ(vertical.TopmostPosition(), 0x7FFFFFFE - 10 + 1);
}

TEST(ScrollBars, AResizeCausedByPublishingIsLaidOutAgainNotRecursively)
{
    testing::ViewFixture view(4096);
    view.model.SetClientSize(400, testing::ViewFixture::ClientHeight);
    int depth = 0;
    int maxDepth = 0;
    // Showing the horizontal bar takes 17 pixels off the client height,
    // and the window's resize handler comes straight back into the layout.
    view.host.onPublish = [&](const ScrollBars& bars) {
        maxDepth = std::max(maxDepth, ++depth);
        const int height = testing::ViewFixture::ClientHeight - (bars.Horizontal.Scrollable() ? 17 : 0);
        view.model.SetClientSize(400, height);
        view.model.UpdateScrollBars();
        --depth;
    };
    // The first publish shows a horizontal bar, since 400 is less than 624. The handler's nested
    // UpdateScrollBars must not publish inside the callback, so the depth stays 1. The shorter
    // layout is published once more afterwards, at nine rows per page.
    view.model.UpdateScrollBars();
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(view.host.publishes, 2);
    EXPECT_EQ(view.host.published->Vertical.Page, 9);
}

TEST(ScrollToRow, ClampsAndOnlyRepaintsWhenTheRowChanges)
{
    testing::ViewFixture view(4096);
    view.model.ScrollToRow(1000);
    // Row 1000 clamps to the last top row, 247, and that change repaints once.
    EXPECT_EQ(view.model.State().TopRow, 247);
    EXPECT_EQ(view.host.published->Vertical.Position, 247);
    EXPECT_EQ(view.host.repaints, 1);
    view.model.ScrollToRow(300);
    // Row 300 clamps to 247 again, which is the same row, so nothing repaints.
    EXPECT_EQ(view.host.repaints, 1);
    view.model.ScrollToRow(-7);
    EXPECT_EQ(view.model.State().TopRow, 0);
    EXPECT_EQ(view.host.repaints, 2);
    // The caret does not move with the rows.
    EXPECT_EQ(view.model.State().CaretOffset, 0);
    EXPECT_EQ(view.host.statusRefreshes, 0);
}

TEST(ScrollRequests, TheVerticalBarMovesByRowsAndPages)
{
    const ViewLayout layout = LayoutOf(4096);  // rows 0..256, ten per page
    struct Case {
        ScrollRequest request;
        std::optional<std::int64_t> target;
    };
    // From row 50, a line moves one row and a page moves ten. Thumb takes the track value 123, and
    // ToEnd gives the unclamped row count 257. EndScroll asks for no move.
    const std::vector<Case> cases = {
        {ScrollRequest::LineBack, 49},   {ScrollRequest::LineForward, 51}, {ScrollRequest::PageBack, 40},
        {ScrollRequest::PageForward, 60}, {ScrollRequest::Thumb, 123},     {ScrollRequest::ToStart, 0},
        {ScrollRequest::ToEnd, 257},      {ScrollRequest::EndScroll, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerticalScrollTarget(c.request, layout, 50, 123), c.target) << static_cast<int>(c.request);
}

TEST(ScrollRequests, TheHorizontalBarMovesByThreeCharactersAndByTheClientWidth)
{
    const ViewLayout layout = LayoutOf(4096, 300);
    struct Case {
        ScrollRequest request;
        std::optional<int> target;
    };
    // From x 100, a line moves 24 pixels and a page moves the 300-pixel width, unclamped either
    // way. This bar gives no target for ToStart or ToEnd.
    const std::vector<Case> cases = {
        {ScrollRequest::LineBack, 76},     {ScrollRequest::LineForward, 124}, {ScrollRequest::PageBack, -200},
        {ScrollRequest::PageForward, 400}, {ScrollRequest::Thumb, 77},        {ScrollRequest::ToStart, std::nullopt},
        {ScrollRequest::ToEnd, std::nullopt}, {ScrollRequest::EndScroll, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HorizontalScrollTarget(c.request, layout, 100, 77), c.target) << static_cast<int>(c.request);
}

TEST(ScrollRequests, ScrollingGoesThroughTheClampsAndLeavesTheCaret)
{
    testing::ViewFixture view(4096);
    view.model.SetClientSize(300, testing::ViewFixture::ClientHeight);
    // ToEnd's target of 257 passes through the clamp and becomes 247.
    view.model.ScrollVertically(ScrollRequest::ToEnd, 0);
    EXPECT_EQ(view.model.State().TopRow, 247);
    view.model.ScrollHorizontally(ScrollRequest::PageForward, 0);
    EXPECT_EQ(view.model.State().ScrollX, 300);
    view.model.ScrollHorizontally(ScrollRequest::PageForward, 0);
    // 300 + 300 = 600 clamps to 624 - 300 = 324, so paging back then lands at 324 - 300 = 24.
    EXPECT_EQ(view.model.State().ScrollX, 624 - 300);
    view.model.ScrollHorizontally(ScrollRequest::PageBack, 0);
    EXPECT_EQ(view.model.State().ScrollX, 24);
    // ToEnd has no horizontal target, so ScrollX stays at 24.
    view.model.ScrollHorizontally(ScrollRequest::ToEnd, 0);
    EXPECT_EQ(view.model.State().ScrollX, 24);
    EXPECT_EQ(view.model.State().CaretOffset, 0);
}

TEST(Wheel, PartialNotchesAccumulateAndWholeOnesAreTakenTowardZero)
{
    int remainder = 0;
    // Each delta is added to the remainder, and whole multiples of 120 are taken out. The first 60
    // gives no notch, and the second makes one whole notch.
    EXPECT_EQ(TakeWholeNotches(remainder, 60), 0);
    EXPECT_EQ(TakeWholeNotches(remainder, 60), 1);
    EXPECT_EQ(remainder, 0);
    // -170 truncates toward zero to -1 notch, leaving -50. Adding 100 gives 50, and 50 + 370 = 420
    // gives 3 notches with 60 left over.
    EXPECT_EQ(TakeWholeNotches(remainder, -170), -1);
    EXPECT_EQ(remainder, -50);
    EXPECT_EQ(TakeWholeNotches(remainder, 100), 0);
    EXPECT_EQ(remainder, 50);
    EXPECT_EQ(TakeWholeNotches(remainder, 370), 3);
    EXPECT_EQ(remainder, 60);

    // However large one message's delta, the sum with the remainder does not overflow.
    remainder = 100;
    // The expected values are computed in 64 bits, so they hold the exact quotient and remainder.
    EXPECT_EQ(TakeWholeNotches(remainder, INT_MAX), (INT_MAX + 100LL) / 120);
    EXPECT_EQ(remainder, (INT_MAX + 100LL) % 120);
    remainder = -100;
    EXPECT_EQ(TakeWholeNotches(remainder, INT_MIN), (INT_MIN - 100LL) / 120);
    EXPECT_EQ(remainder, (INT_MIN - 100LL) % 120);
}

}  // namespace
}  // namespace byteloom
