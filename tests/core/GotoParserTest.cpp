/*
 * Checks ParseGotoOffset, which turns typed go-to text, the hex-mode flag, the caret and the file
 * size into a target offset or a refusal message, and GotoFileSizeText, the hint shown with it.
 * Check runs one table row, and every table uses caret 0x100 in a 0x2000-byte file. A leading sign
 * moves relative to the caret in wrapping 64-bit arithmetic, and a target is accepted only from 0
 * up to the file size inclusive.
 */
#include "core/search/GotoOffsetParser.h"

#include <gtest/gtest.h>

#include <string>

namespace byteloom {
namespace {

constexpr const char* kHexMessage = "Enter a hexadecimal offset, such as 1F40.";
constexpr const char* kDecimalMessage = "Enter a decimal offset, such as 8000.";
// The upper bound in this text matches the size that every table run below passes.
constexpr const char* kOutside = "That offset is outside the file. Valid offsets run from 0 to 0x2000.";

struct GotoCase {
    std::u16string Typed;
    bool Hex;
    bool Accepted;
    // Read only for accepted rows, just as Message is read only for refused ones.
    std::int64_t Offset;
    const char* Message;
};

void Check(const GotoCase& c, std::int64_t caret, std::int64_t size)
{
    const GotoParseResult result = ParseGotoOffset(c.Typed, c.Hex, caret, size);
    const std::string label(c.Typed.begin(), c.Typed.end());
    EXPECT_EQ(result.Accepted, c.Accepted) << label;
    if (c.Accepted) {
        EXPECT_EQ(result.TargetOffset, c.Offset) << label;
        EXPECT_TRUE(result.Message.empty()) << label;
    } else {
        EXPECT_EQ(result.Message, c.Message) << label;
    }
}

TEST(GotoParserTest, WorkedExamplesWithTheCaretAt100InA2000File)
{
    // Traces with caret 0x100: "+10" in hex gives 0x100 + 0x10 = 0x110, "- 10" in decimal gives
    // 256 - 10 = 246 = 0xF6, and "-200" gives -0x100, which is below zero. "2000" is the end
    // position and is allowed. An h suffix or a 0x prefix reads as hex even in decimal mode.
    const GotoCase cases[] = {
        {u"1F40", true, true, 0x1F40, ""},
        {u"1F40", false, false, 0, kDecimalMessage},
        {u"1F40h", false, true, 0x1F40, ""},
        {u"0x1F40", false, true, 0x1F40, ""},
        {u"8000", false, true, 8000, ""},
        {u"+10", true, true, 0x110, ""},
        {u"- 10", false, true, 0xF6, ""},
        {u"-200", true, false, 0, kOutside},
        {u"2000", true, true, 0x2000, ""},
        {u"2001", true, false, 0, kOutside},
        {u"", true, false, 0, kHexMessage},
        {u"h", false, false, 0, kHexMessage},
        {u"12 34", true, false, 0, kHexMessage},
    };
    for (const auto& c : cases)
        Check(c, 0x100, 0x2000);
}

TEST(GotoParserTest, SignsPrefixesSuffixesAndWhiteSpace)
{
    // "+-10" adds -0x10 to reach 0xF0. Sixteen F digits fit in 64 bits and read as -1, so typed
    // alone they fall outside and after + they step back to 0xFF. Seventeen digits do not fit and
    // get the format message.
    const GotoCase cases[] = {
        {u"+-10", true, true, 0xF0, ""},   // the second sign is the conversion's
        {u"--10", true, true, 0x110, ""},
        {u"0x", true, false, 0, kHexMessage},  // the prefix needs something after it
        {u"0x", false, false, 0, kDecimalMessage},
        {u"  1F40  ", true, true, 0x1F40, ""},
        {u"\t+\t10 ", true, true, 0x110, ""},
        {u"0X1f40", false, true, 0x1F40, ""},
        {u"1f40H", false, true, 0x1F40, ""},
        {u"0x1F40h", true, false, 0, kHexMessage},  // prefix and suffix together
        {u"0x0x10", true, true, 0x10, ""},  // the conversion takes one more 0x in hex
        {u"-0", true, true, 0x100, ""},
        {u"+", true, false, 0, kHexMessage},
        {u"-", false, false, 0, kDecimalMessage},
        {u"1e3", false, false, 0, kDecimalMessage},
        {u"\uFF11", false, false, 0, kDecimalMessage},  // full-width digit
        {u"FFFFFFFFFFFFFFFF", true, false, 0, kOutside},  // reads as -1
        {u"+FFFFFFFFFFFFFFFF", true, true, 0xFF, ""},    // one byte back
        {u"10000000000000000", true, false, 0, kHexMessage},  // more than 64 bits
        {u"18446744073709551616", false, false, 0, kDecimalMessage},
        {u"-8000000000000000", true, false, 0, kOutside},
    };
    for (const auto& c : cases)
        Check(c, 0x100, 0x2000);
}

TEST(GotoParserTest, RelativeMovesWrapInSixtyFourBits)
{
    // From the largest offset, +1 wraps to the most negative value: outside.
    const GotoParseResult result = ParseGotoOffset(u"+1", true, INT64_MAX, INT64_MAX);
    EXPECT_FALSE(result.Accepted);
    // Stepping back one from INT64_MAX needs no wrap, so it lands on INT64_MAX - 1.
    EXPECT_EQ(ParseGotoOffset(u"-1", true, INT64_MAX, INT64_MAX).TargetOffset, INT64_MAX - 1);
}

TEST(GotoParserTest, EmptyDocumentAcceptsOnlyZero)
{
    // With size 0, offset 0 is both the end position and the only valid target, however it is
    // typed.
    for (const std::u16string typed : {u"0", u"+0", u"-0", u"0h"}) {
        const GotoParseResult result = ParseGotoOffset(typed, true, 0, 0);
        EXPECT_TRUE(result.Accepted);
        EXPECT_EQ(result.TargetOffset, 0);
    }
    const GotoParseResult refused = ParseGotoOffset(u"1", true, 0, 0);
    EXPECT_FALSE(refused.Accepted);
    EXPECT_EQ(refused.Message, "That offset is outside the file. Valid offsets run from 0 to 0x0.");
}

TEST(GotoParserTest, FileSizeHintAndDefaultRadix)
{
    // The size is given in hex and in decimal: 0x2000 is 8192.
    EXPECT_EQ(GotoFileSizeText(0x2000),
              "File size is 0x2000 (8192) bytes. Prefix with + or - to move relative to the cursor.");
    EXPECT_EQ(GotoFileSizeText(0), "File size is 0x0 (0) bytes. Prefix with + or - to move relative to the cursor.");
    EXPECT_TRUE(kGotoHexModeDefault);
}

}  // namespace
}  // namespace byteloom
