#include "core/app/StatusText.h"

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

}  // namespace
}  // namespace byteloom
