#include "core/app/StatusPaneLayout.h"
#include "core/app/StatusText.h"
#include "core/platform/MulDiv.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace byteloom {
namespace {

TEST(StatusText, DescribesAnEmptyDocument)
{
    const StatusTexts texts = MakeStatusTexts(0, 0, 0, false);
    EXPECT_EQ(texts.offset, "Offset: 0x0 (0)");
    EXPECT_EQ(texts.selection, "No selection");
    EXPECT_EQ(texts.size, "Size: 0 bytes");
    EXPECT_EQ(texts.mode, "OVERWRITE");
}

TEST(StatusText, OffsetIsUpperCaseHexWithoutLeadingZerosThenDecimal)
{
    EXPECT_EQ(FormatOffsetText(255), "Offset: 0xFF (255)");
    EXPECT_EQ(FormatOffsetText(0x1234ABCDEFLL), "Offset: 0x1234ABCDEF (78193085935)");
    EXPECT_EQ(FormatOffsetText(INT64_MAX), "Offset: 0x7FFFFFFFFFFFFFFF (9223372036854775807)");
}

TEST(StatusText, SelectionFollowsTheOneSelectionRule)
{
    struct Case {
        std::int64_t caret;
        std::int64_t anchor;
        std::int64_t size;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0x1F, 0x10, 0x100, "Selection: 16 bytes (0x10-0x1F)"},
        {0x10, 0x1F, 0x100, "Selection: 16 bytes (0x10-0x1F)"},
        // The end position selects up to the last byte; one byte stays "bytes".
        {99, 100, 100, "Selection: 1 bytes (0x63-0x63)"},
        // A caret on a byte with the anchor on it selects nothing.
        {5, 5, 100, "No selection"},
        {3, 0, 0, "No selection"},
        {0, 0x100000000LL, 0x100000000LL, "Selection: 4294967296 bytes (0x0-0xFFFFFFFF)"},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(FormatSelectionText(testCase.caret, testCase.anchor, testCase.size), testCase.expected)
            << testCase.caret << ", " << testCase.anchor;
}

TEST(StatusText, SizeAndModeCountIn64Bits)
{
    EXPECT_EQ(FormatSizeText(4294967296LL), "Size: 4294967296 bytes");
    EXPECT_EQ(FormatModeText(true), "INSERT");
    EXPECT_EQ(FormatModeText(false), "OVERWRITE");
    // A caret at the end of the data shows the size as its offset.
    EXPECT_EQ(MakeStatusTexts(100, 100, 100, true).offset, "Offset: 0x64 (100)");
}

TEST(StatusPaneLayout, ScalesTheWidthsWithTheDpi)
{
    using Widths = std::array<int, StatusPaneCount>;
    EXPECT_EQ(StatusPaneWidths(96), (Widths{120, 200, 280, 170, 80}));
    EXPECT_EQ(StatusPaneWidths(120), (Widths{150, 250, 350, 213, 100}));
    EXPECT_EQ(StatusPaneWidths(144), (Widths{180, 300, 420, 255, 120}));
    EXPECT_EQ(StatusPaneWidths(0), (Widths{120, 200, 280, 170, 80}));
}

TEST(StatusPaneLayout, MulDivRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MulDiv(170, 120, 96), 213);   // 212.5
    EXPECT_EQ(MulDiv(-170, 120, 96), -213);
    EXPECT_EQ(MulDiv(170, -120, 96), -213);
    EXPECT_EQ(MulDiv(5, 1, 3), 2);          // 1.67
    EXPECT_EQ(MulDiv(4, 1, 3), 1);          // 1.33
    EXPECT_EQ(MulDiv(std::int64_t{3000000000}, std::int64_t{3}, std::int64_t{2}), 4500000000LL);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

}  // namespace
}  // namespace byteloom
