/*
 * Covers how stored view settings are read and sanitised, and the rounding of MulDiv used for DPI
 * scaling. It also covers the starting ViewMetrics and how they scale with the font and DPI, and
 * ViewLayout's pixel geometry. ViewSettings::Read reads from MemorySettings, an in-memory store
 * whose ints map the tests inspect directly.
 */
#include "core/view/ViewLayout.h"
#include "core/view/ViewMetrics.h"
#include "core/view/ViewSettings.h"
#include "support/MemorySettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace byteloom {
namespace {

TEST(ViewSettings, StoredRowWidthsOtherThan8_16_32ReadAs16)
{
    // Only 8, 16 and 32 are kept. Every other value reads as 16, including 24 even though it is a
    // multiple of 8, and negative values.
    const std::vector<std::pair<int, int>> cases = {{8, 8}, {16, 16}, {32, 32}, {24, 16},
                                                    {0, 16}, {64, 16}, {-8, 16}, {17, 16}};
    for (const auto& [stored, expected] : cases) {
        // A fresh store for each case keeps one stored value from reaching the next case.
        testing::MemorySettings store;
        store.WriteInt("View", "BytesPerRow", stored);
        EXPECT_EQ(ViewSettings::Read(store).BytesPerRow, expected) << "stored " << stored;
    }
}

TEST(ViewSettings, StoredFontPointsAreClampedTo6Through36)
{
    // Out-of-range sizes are clamped to the nearer limit rather than reset to the default.
    const std::vector<std::pair<int, int>> cases = {{5, 6}, {6, 6}, {11, 11}, {36, 36}, {37, 36}, {-100, 6}};
    for (const auto& [stored, expected] : cases) {
        testing::MemorySettings store;
        store.WriteInt("View", "FontPoints", stored);
        EXPECT_EQ(ViewSettings::Read(store).FontPoints, expected) << "stored " << stored;
    }
}

TEST(ViewSettings, MissingSettingsGiveTheDefaultsAndReadingWritesNothing)
{
    testing::MemorySettings store;
    const ViewSettings settings = ViewSettings::Read(store);
    EXPECT_EQ(settings.BytesPerRow, 16);
    EXPECT_EQ(settings.FontPoints, 11);
    // Reading a missing key does not write the default back into the store.
    EXPECT_TRUE(store.ints.empty());
}

TEST(ViewMetrics, MulDivRoundsToNearestWithHalvesAwayFromZero)
{
    // 11 x 96 / 72 = 14.67, which rounds to 15.
    EXPECT_EQ(MulDiv(11, 96, 72), 15);   // 14.67
    EXPECT_EQ(MulDiv(10, 96, 72), 13);   // 13.33
    EXPECT_EQ(MulDiv(4, 144, 96), 6);
    // Halves go away from zero: 7.5 becomes 8, -7.5 becomes -8, and 1 / -2 = -0.5 becomes -1.
    EXPECT_EQ(MulDiv(6, 120, 96), 8);    // 7.5
    EXPECT_EQ(MulDiv(-6, 120, 96), -8);  // -7.5
    EXPECT_EQ(MulDiv(1, 1, -2), -1);     // -0.5
    // Division by zero yields -1, and so does 2000000000 x 2 / 1 = 4000000000, which does not fit
    // in an int.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    // The intermediate product does not overflow 32 bits.
    EXPECT_EQ(MulDiv(2000000000, 3, 4), 1500000000);
    EXPECT_EQ(MulDiv(2000000000, 2, 1), -1);
}

TEST(ViewMetrics, InitialValuesHoldUntilTheFirstFont)
{
    const ViewMetrics metrics;
    EXPECT_EQ(metrics, (ViewMetrics{8, 18, 24, 8, 2, 4}));
}

TEST(ViewMetrics, FontMetricsScaleTheSpacingWithTheDpi)
{
    // At 96 dpi: 4 pixels between rows, 6 more for the header.
    EXPECT_EQ(ViewMetrics::FromFont(15, 8, 96), (ViewMetrics{8, 19, 25, 8, 2, 5}));
    // At 144 dpi: 6 and 9.
    EXPECT_EQ(ViewMetrics::FromFont(22, 12, 144), (ViewMetrics{12, 28, 37, 12, 3, 7}));
    // At 120 dpi the spacing rounds: 4 x 1.25 = 5, 6 x 1.25 = 7.5 -> 8.
    EXPECT_EQ(ViewMetrics::FromFont(18, 10, 120), (ViewMetrics{10, 23, 31, 10, 2, 6}));
    // A dpi that could not be read counts as 96.
    EXPECT_EQ(ViewMetrics::FromFont(15, 8, 0), ViewMetrics::FromFont(15, 8, 96));
}

TEST(ViewMetrics, FontPixelSizeIsPointsTimesDpiOver72Rounded)
{
    // 11 x 96 / 72 = 14.67, which rounds to 15, and 36 x 144 / 72 = 72. A dpi of 0 counts as 96.
    EXPECT_EQ(ViewMetrics::FontPixelSize(11, 96), 15);
    EXPECT_EQ(ViewMetrics::FontPixelSize(6, 96), 8);
    EXPECT_EQ(ViewMetrics::FontPixelSize(36, 144), 72);
    EXPECT_EQ(ViewMetrics::FontPixelSize(11, 0), 15);
}

TEST(ViewLayout, OffsetDigitsCountTheDigitsOfTheSizeWithAMinimumOf8)
{
    // The digits are those of the size itself, the end position. So size 0x100000000 needs 9
    // digits even though its last byte, 0xFFFFFFFF, fits in 8.
    const std::vector<std::pair<std::int64_t, int>> cases = {
        {0, 8}, {1, 8}, {0xFFFFFFFF, 8}, {0x100000000, 9}, {0xFFFFFFFFFF, 10}, {INT64_MAX, 16}};
    for (const auto& [size, digits] : cases)
        EXPECT_EQ(ViewLayout::OffsetDigitsFor(size), digits) << std::hex << size;
}

TEST(ViewLayout, WorkedExampleAt16BytesPerRow)
{
    // These are the starting metrics with 8-pixel characters. Hex cells are 24 apart (7 x 24 + 88
    // = 256), and cell 8 gains an extra 8 pixels (256 + 24 + 8 = 288). The separator follows cell
    // 15 at 456 + 24 = 480, text cells are 8 apart from 488, and the width ends at 608 + 8 + 8 =
    // 624.
    const ViewLayout layout(ViewMetrics{}, 16, 100, 800, 600);
    EXPECT_EQ(layout.OffsetColumnRight(), 80);
    EXPECT_EQ(layout.HexCellLeft(0), 88);
    EXPECT_EQ(layout.HexCellLeft(1), 112);
    EXPECT_EQ(layout.HexCellLeft(7), 256);
    EXPECT_EQ(layout.HexCellLeft(8), 288);
    EXPECT_EQ(layout.HexCellLeft(15), 456);
    EXPECT_EQ(layout.SeparatorX(), 480);
    EXPECT_EQ(layout.TextCellLeft(0), 488);
    EXPECT_EQ(layout.TextCellLeft(15), 608);
    EXPECT_EQ(layout.ContentWidth(), 624);
}

TEST(ViewLayout, ContentWidthFollowsTheRowWidth)
{
    EXPECT_EQ(ViewLayout(ViewMetrics{}, 8, 0, 800, 600).ContentWidth(), 360);
    EXPECT_EQ(ViewLayout(ViewMetrics{}, 16, 0, 800, 600).ContentWidth(), 624);
    EXPECT_EQ(ViewLayout(ViewMetrics{}, 32, 0, 800, 600).ContentWidth(), 1152);
    // A ninth offset digit pushes every column one character to the right.
    EXPECT_EQ(ViewLayout(ViewMetrics{}, 16, 0x100000000, 800, 600).HexCellLeft(0), 96);
}

TEST(ViewLayout, RowsIncludeTheRowOfTheEndPosition)
{
    // The end position counts as a row of its own, so a size of 16 fills row 0 and puts the end
    // position on row 1, which makes 2 rows.
    EXPECT_EQ(ViewLayout(ViewMetrics{}, 16, 0, 800, 600).RowCount(), 1);
    EXPECT_EQ(ViewLayout(ViewMetrics{}, 16, 15, 800, 600).RowCount(), 1);
    EXPECT_EQ(ViewLayout(ViewMetrics{}, 16, 16, 800, 600).RowCount(), 2);
    EXPECT_EQ(ViewLayout(ViewMetrics{}, 16, 32, 800, 600).RowCount(), 3);
}

TEST(ViewLayout, VisibleRowsCountWholeRowsUnderTheHeaderAndAreAtLeastOne)
{
    // Whole rows of 18 pixels are counted below the 24-pixel header, with the remainder dropped.
    // Heights that leave no whole row still report 1.
    EXPECT_EQ(ViewLayout(ViewMetrics{}, 16, 0, 800, 24 + 10 * 18).VisibleRows(), 10);
    EXPECT_EQ(ViewLayout(ViewMetrics{}, 16, 0, 800, 24 + 10 * 18 + 17).VisibleRows(), 10);
    EXPECT_EQ(ViewLayout(ViewMetrics{}, 16, 0, 800, 24 + 17).VisibleRows(), 1);
    EXPECT_EQ(ViewLayout(ViewMetrics{}, 16, 0, 800, 10).VisibleRows(), 1);
    EXPECT_EQ(ViewLayout(ViewMetrics{}, 16, 0, 800, 0).VisibleRows(), 1);
}

TEST(ViewLayout, RowTopsStartUnderTheHeader)
{
    const ViewLayout layout(ViewMetrics{}, 16, 0, 800, 600);
    // RowTop(r) = 24 + r x 18.
    EXPECT_EQ(layout.RowTop(0), 24);
    EXPECT_EQ(layout.RowTop(3), 24 + 3 * 18);
}

}  // namespace
}  // namespace byteloom
