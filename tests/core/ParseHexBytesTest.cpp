/*
 * Checks ParseHexBytes, which turns UTF-16 text of hex digit pairs into bytes, or refuses the text
 * with an empty optional. The cases show which separators, prefixes and letter cases are accepted,
 * which texts parse to no bytes, and which are malformed.
 */
#include "core/edit/ParseHexBytes.h"

#include <gtest/gtest.h>

namespace byteloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Mixed separators, whitespace, the 0x, 0X and \x prefixes and either letter case all give the
// same four bytes.
TEST(ParseHexBytesTest, AcceptsEverySpellingOfTheSameBytes)
{
    const Bytes deadBeef{0xDE, 0xAD, 0xBE, 0xEF};
    for (std::u16string_view text : {u"DE AD BE EF", u"DEADBEEF", u"de:ad:be:ef", u"0xDE 0xAD 0xBE 0xEF",
                                     u"\\xde\\xad\\xbe\\xef", u"0XDEAD,BE;EF", u"\tDE-AD\r\nBE EF ", u"0xDEADBEEF"}) {
        const auto bytes = ParseHexBytes(text);
        ASSERT_TRUE(bytes.has_value()) << std::string(text.begin(), text.end());
        EXPECT_EQ(*bytes, deadBeef);
    }
}

TEST(ParseHexBytesTest, ReadsOrdinaryDigitsAndEmptyTexts)
{
    struct Case {
        std::u16string_view text;
        Bytes bytes;
    };
    const Case cases[] = {
        {u"", {}},
        {u" ,;-:", {}},
        {u"0x", {}},
        {u"0x0x", {}},
        {u"\\x", {}},
        {u"00", {0x00}},
        // A "0" that is not followed by x is a digit, also at the end and before another digit.
        {u"0a", {0x0A}},
        {u"007F", {0x00, 0x7F}},
        {u"F0", {0xF0}},
        // Prefixes are recognised only at byte boundaries.
        {u"0x000x0A", {0x00, 0x0A}},
    };
    for (const Case& c : cases) {
        const auto bytes = ParseHexBytes(c.text);
        ASSERT_TRUE(bytes.has_value()) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(*bytes, c.bytes) << std::string(c.text.begin(), c.text.end());
    }
}

// Refused: a byte's two digits split by a separator or prefix, an odd count of digits, a backslash
// prefix without a lowercase x, and any character that is not an ASCII hex digit.
TEST(ParseHexBytesTest, RefusesMalformedTexts)
{
    for (std::u16string_view text : {u"D EADBEEF", u"DE-A", u"A", u"0", u"ABC", u"G0", u"\\", u"\\X41", u"\\y",
                                     u"4\\x1", u"0x4 1", u"41 zz", u"4\u00E9", u"\u0660\u0661", u"41\n4", u"0x00x0"}) {
        EXPECT_FALSE(ParseHexBytes(text).has_value()) << std::string(text.begin(), text.end());
    }
}

}  // namespace
}  // namespace byteloom
