/*
 * Checks the three clipboard text forms built by BuildClipboardText: printable text with dots for
 * other bytes, uppercase hex pairs split by single spaces, and a C array declaration with twelve
 * values per row and CRLF line ends. Slow, plain reference builders check long inputs byte for
 * byte. ClipboardTextLength must match the built text's length, and FitsClipboard must refuse
 * texts longer than MaxClipboardTextLength using only the byte count, including counts whose
 * lengths would overflow 64 bits.
 */
#include "core/edit/ClipboardForms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace byteloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a form from a whole vector. An empty vector passes its data pointer with a length of 0.
std::string TextOf(ClipboardForm form, const Bytes& bytes)
{
    return BuildClipboardText(form, bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

// The forms written the slow, obvious way, for bytes that cross the builders' pieces.
std::string SlowHexString(const Bytes& bytes)
{
    std::string text;
    char pair[4];
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        // %02X gives two uppercase digits, and pair has room for them plus the terminator. A space
        // goes before every pair except the first.
        std::snprintf(pair, sizeof pair, "%02X", bytes[index]);
        if (index > 0)
            text += ' ';
        text += pair;
    }
    return text;
}

std::string SlowCArray(const Bytes& bytes)
{
    // After the header, each row starts with four spaces and holds up to twelve values. Every
    // value except the last has a comma after it. The twelfth value of a row and the final value
    // end their line with CRLF; the others are followed by a space.
    std::string text = "unsigned char data[" + std::to_string(bytes.size()) + "] = {\r\n";
    char value[8];
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        if (index % 12 == 0)
            text += "    ";
        std::snprintf(value, sizeof value, "0x%02X%s", bytes[index], index + 1 < bytes.size() ? "," : "");
        text += value;
        text += index % 12 == 11 || index + 1 == bytes.size() ? "\r\n" : " ";
    }
    return text + "};\r\n";
}

Bytes VariedBytes(std::size_t count)
{
    Bytes bytes(count);
    // 167 is odd, so any 256 consecutive bytes hold every value exactly once, printable and not,
    // in a scattered order.
    for (std::size_t index = 0; index < count; ++index)
        bytes[index] = static_cast<std::uint8_t>(index * 167 + 13);
    return bytes;
}

TEST(ClipboardForms, TextFormKeepsPrintableAsciiAndShowsEveryOtherByteAsADot)
{
    EXPECT_EQ(TextOf(ClipboardForm::Text, {0x41, 0x00, 0x7A, 0x7F, 0x20}), "A.z. ");
    // 0x1F and 0x7F sit just outside the printable run 0x20..0x7E. Bytes above 0x7F, as well as CR
    // and LF, also become dots.
    EXPECT_EQ(TextOf(ClipboardForm::Text, {0x1F, 0x20, 0x7E, 0x7F, 0x80, 0xA9, 0xFF, 0x0D, 0x0A}), ". ~......");
    Bytes all(256);
    for (std::size_t value = 0; value < all.size(); ++value)
        all[value] = static_cast<std::uint8_t>(value);
    const std::string text = TextOf(ClipboardForm::Text, all);
    ASSERT_EQ(text.size(), 256u);
    for (std::size_t value = 0; value < all.size(); ++value)
        EXPECT_EQ(text[value], value >= 0x20 && value <= 0x7E ? static_cast<char>(value) : '.') << value;
}

TEST(ClipboardForms, HexStringIsUppercasePairsWithSingleSpaces)
{
    EXPECT_EQ(TextOf(ClipboardForm::HexString, {0xDE, 0xAD, 0xBE, 0xEF}), "DE AD BE EF");
    EXPECT_EQ(TextOf(ClipboardForm::HexString, {0x0A}), "0A");
    EXPECT_EQ(TextOf(ClipboardForm::HexString, {0x00, 0xff}), "00 FF");
    // An empty input gives an empty string, not the -1 units that 3 x count - 1 would give.
    EXPECT_EQ(TextOf(ClipboardForm::HexString, {}), "");
}

TEST(ClipboardForms, CArrayOfTwelveBytesIsOneLineWhoseLastValueHasNoComma)
{
    const Bytes bytes{0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x01, 0x7F, 0x80, 0xFF, 0x0a, 0x10, 0xC3};
    // Twelve bytes fill exactly one row, so only the last value lacks a comma and no space comes
    // before the line break. The length is 28 header units, 76 row units and 4 closing units, 108
    // in all.
    EXPECT_EQ(TextOf(ClipboardForm::CArray, bytes),
              "unsigned char data[12] = {\r\n"
              "    0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x01, 0x7F, 0x80, 0xFF, 0x0A, 0x10, 0xC3\r\n"
              "};\r\n");
}

TEST(ClipboardForms, CArrayOfThirteenBytesEndsTheFirstLineWithACommaAndNoSpace)
{
    Bytes bytes(13);
    for (std::size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<std::uint8_t>(index);
    // The thirteenth byte starts a second row, so the first row ends in ",\r\n" with no space
    // before the line break.
    EXPECT_EQ(TextOf(ClipboardForm::CArray, bytes),
              "unsigned char data[13] = {\r\n"
              "    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,\r\n"
              "    0x0C\r\n"
              "};\r\n");
}

TEST(ClipboardForms, CArrayOfOneByte)
{
    EXPECT_EQ(TextOf(ClipboardForm::CArray, {0x5A}), "unsigned char data[1] = {\r\n    0x5A\r\n};\r\n");
}

TEST(ClipboardForms, LongTextsMatchTheObviousFormattingAcrossEveryPieceBoundary)
{
    // These counts come in neighbours one apart and reach 100000, so the texts end at many
    // different points against the builders' pieces.
    for (const std::size_t count : {1364u, 1365u, 1366u, 2730u, 4095u, 4096u, 4097u, 12289u, 100000u}) {
        const Bytes bytes = VariedBytes(count);
        EXPECT_EQ(TextOf(ClipboardForm::HexString, bytes), SlowHexString(bytes)) << count;
        EXPECT_EQ(TextOf(ClipboardForm::CArray, bytes), SlowCArray(bytes)) << count;
        const std::string text = TextOf(ClipboardForm::Text, bytes);
        ASSERT_EQ(text.size(), count);
        for (std::size_t index = 0; index < count; ++index) {
            const std::uint8_t value = bytes[index];
            ASSERT_EQ(text[index], value >= 0x20 && value <= 0x7E ? static_cast<char>(value) : '.') << index;
        }
    }
}

TEST(ClipboardForms, ComputedLengthIsTheLengthOfTheBuiltText)
{
    for (const auto form : {ClipboardForm::Text, ClipboardForm::HexString, ClipboardForm::CArray}) {
        // Every count from 0 to 50 is tried. That covers the empty input and the C array's first
        // rows: one value, twelve and thirteen.
        for (std::size_t count = 0; count <= 50; ++count) {
            const Bytes bytes = VariedBytes(count);
            EXPECT_EQ(ClipboardTextLength(form, static_cast<std::int64_t>(count)),
                      static_cast<std::int64_t>(TextOf(form, bytes).size()))
                << static_cast<int>(form) << " " << count;
        }
        for (const std::size_t count : {99u, 100u, 1000u, 123457u}) {
            EXPECT_EQ(ClipboardTextLength(form, static_cast<std::int64_t>(count)),
                      static_cast<std::int64_t>(TextOf(form, VariedBytes(count)).size()));
        }
    }
}

// The largest count of each form that fits 2,147,483,647 units, worked out by
// hand: the text form one unit per byte; the hex string 3 x count - 1; the C
// array 29 + digits + 5 x lines + 6 x count, 2,147,483,642 units for
// 334,672,769 bytes and 2,147,483,648 for one byte more.
TEST(ClipboardForms, TextsBeyondTheClipboardLimitAreRefusedByArithmeticAlone)
{
    struct Case {
        ClipboardForm form;
        std::int64_t largestFitting;
        std::int64_t lengthOfLargest;
    };
    // Each case's largest count must fit and the next count must not. For the hex string, 3 x
    // 715827882 - 1 = 2,147,483,645 units fits, and one byte more gives 2,147,483,648.
    const Case cases[] = {
        {ClipboardForm::Text, 2147483647, 2147483647},
        {ClipboardForm::HexString, 715827882, 2147483645},
        {ClipboardForm::CArray, 334672769, 2147483642},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClipboardTextLength(c.form, c.largestFitting), c.lengthOfLargest);
        EXPECT_TRUE(FitsClipboard(c.form, c.largestFitting));
        EXPECT_FALSE(FitsClipboard(c.form, c.largestFitting + 1));
        EXPECT_GT(ClipboardTextLength(c.form, c.largestFitting + 1), MaxClipboardTextLength);
        // Counts whose texts would overflow a 64-bit length are refused as well.
        for (const std::int64_t huge : {std::int64_t{1} << 40, std::int64_t{3074457345618258603},
                                        std::numeric_limits<std::int64_t>::max()}) {
            // 3 x 3074457345618258603 exceeds the int64 maximum of 9,223,372,036,854,775,807, so a
            // plain product would overflow. The reported length must still come out above the
            // limit, never wrapped below it.
            EXPECT_FALSE(FitsClipboard(c.form, huge)) << huge;
            EXPECT_GT(ClipboardTextLength(c.form, huge), MaxClipboardTextLength) << huge;
        }
    }
}

}  // namespace
}  // namespace byteloom
