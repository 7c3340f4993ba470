#include "core/view/HexViewModel.h"
#include "core/ViewTestFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace byteloom {
namespace {

constexpr ActiveColumn HexColumn = ActiveColumn::HexColumn;
constexpr ActiveColumn TextColumn = ActiveColumn::TextColumn;

// Rows are 18 pixels high under a 24-pixel header; y = 24 + 18 * row + 5 is inside a row.
constexpr int RowY(int visibleRow)
{
    return 24 + 18 * visibleRow + 5;
}

struct HitCase {
    const char* what;
    int x;
    int y;
    std::int64_t offset;
    ActiveColumn column;
};

// 100 bytes at 16 per row: rows 0..6, the last holding bytes 96..99 and the end position 100.
TEST(HitTest, PointsMapToTheNearestCellOfTheColumnTheyAreIn)
{
    testing::ViewFixture view(100);
    const std::vector<HitCase> cases = {
        {"first hex cell", 88, RowY(0), 0, HexColumn},
        {"second digit of a cell", 100, RowY(1), 16, HexColumn},
        {"space after a cell, before the half-character line", 107, RowY(0), 0, HexColumn},
        {"space after a cell, on the half-character line", 108, RowY(0), 1, HexColumn},
        {"group gap, left part", 283, RowY(0), 7, HexColumn},
        {"group gap, from the half-character line", 284, RowY(0), 8, HexColumn},
        {"offset column", 10, RowY(2), 32, HexColumn},
        {"last hex cell up to the separator", 479, RowY(0), 15, HexColumn},
        {"separator line", 480, RowY(0), 0, TextColumn},
        {"text cell", 488 + 5 * 8 + 3, RowY(1), 21, TextColumn},
        {"far right of the text column", 5000, RowY(1), 31, TextColumn},
        {"far right on the last row ends at the end position", 5000, RowY(6), 100, TextColumn},
        {"below the last row, a column that exists", 136, RowY(9), 98, HexColumn},
        {"below the last row, past the end position", 88 + 5 * 24, RowY(9), 100, HexColumn},
        {"the header band maps to the row above the first", 136, 5, 2, HexColumn},
        {"left of the window", -50, RowY(3), 48, HexColumn},
    };
    for (const HitCase& c : cases) {
        const HitResult hit = view.model.HitTest({c.x, c.y}, std::nullopt);
        EXPECT_EQ(hit, (HitResult{c.offset, c.column})) << c.what;
    }
}

TEST(HitTest, AColumnHintOverridesWhereThePointIs)
{
    testing::ViewFixture view(100);
    // Over the hex column, read as text: left of the first text cell is text cell 0.
    EXPECT_EQ(view.model.HitTest({136, RowY(1)}, TextColumn), (HitResult{16, TextColumn}));
    // Over the text column, read as hex: past the last cell's bound is the last cell.
    EXPECT_EQ(view.model.HitTest({500, RowY(1)}, HexColumn), (HitResult{31, HexColumn}));
}

TEST(HitTest, FollowsTheScrollPosition)
{
    testing::ViewFixture view(4096);
    view.model.SetClientSize(300, testing::ViewFixture::ClientHeight);
    view.model.ScrollToRow(40);
    view.model.ScrollToX(100);
    EXPECT_EQ(view.model.HitTest({88 + 24 - 100, RowY(2)}, std::nullopt), (HitResult{42 * 16 + 1, HexColumn}));
    // The header is the row above the first row shown.
    EXPECT_EQ(view.model.HitTest({0, 3}, std::nullopt).Offset, 39 * 16);
}

TEST(HitTest, AnEmptyDocumentHasOnlyTheEndPosition)
{
    testing::ViewFixture view(0);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{88, RowY(0)}, {300, RowY(5)}, {600, 0}, {-5, -5}})
        EXPECT_EQ(view.model.HitTest({x, y}, std::nullopt).Offset, 0);
}

}  // namespace
}  // namespace byteloom
