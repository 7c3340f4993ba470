/*
 * Checks HexDigitValue against spelled-out digit lists for every UTF-16 unit and for a few code
 * points above that range. It also checks that UpperHexDigits and LowerHexDigits read back as
 * their own indexes.
 */
#include "core/text/HexDigits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace byteloom {
namespace {

// Every UTF-16 unit against the digits written out: exactly 0-9, a-f and A-F
// have values, so look-alikes (full-width digits, Arabic-Indic digits) and
// the rest of the alphabet do not.
TEST(HexDigits, OnlyTheAsciiHexDigitsHaveValues)
{
    constexpr std::u16string_view lower = u"0123456789abcdef";
    constexpr std::u16string_view upper = u"0123456789ABCDEF";
    // A 32-bit counter lets the loop include 0xFFFF and then stop, where a char16_t counter would
    // wrap to 0 and never end.
    for (std::uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const auto character = static_cast<char16_t>(unit);
        std::optional<int> expected;
        if (const std::size_t at = lower.find(character); at != std::u16string_view::npos)
            expected = static_cast<int>(at);
        else if (const std::size_t upperAt = upper.find(character); upperAt != std::u16string_view::npos)
            expected = static_cast<int>(upperAt);
        EXPECT_EQ(HexDigitValue(character), expected) << "unit " << unit;
    }
    // U+10030 has the same low sixteen bits as '0', so only a lookup that uses the whole code
    // point returns no value for it.
    for (const char32_t beyond : {U'\U0001D7CE', U'\U0001D7EC', U'\U00010030', U'\U0010FFFF'})
        EXPECT_EQ(HexDigitValue(beyond), std::nullopt) << static_cast<std::uint32_t>(beyond);
}

TEST(HexDigits, WrittenDigitsReadBackAsTheirValues)
{
    for (int value = 0; value < 16; ++value) {
        const auto index = static_cast<std::size_t>(value);
        // Reading each table entry back through HexDigitValue shows that the tables and the parser
        // agree on all sixteen digits.
        EXPECT_EQ(HexDigitValue(static_cast<char32_t>(UpperHexDigits[index])), value);
        EXPECT_EQ(HexDigitValue(static_cast<char32_t>(LowerHexDigits[index])), value);
    }
    EXPECT_EQ(std::string_view(UpperHexDigits), "0123456789ABCDEF");
    EXPECT_EQ(std::string_view(LowerHexDigits), "0123456789abcdef");
}

}  // namespace
}  // namespace byteloom
