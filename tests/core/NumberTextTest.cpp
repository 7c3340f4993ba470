/*
 * Checks ConvertUnsigned, ConvertSigned and ConvertWholeUnsigned, which read a number from UTF-16
 * text in base 10 or 16, against the rules of wcstoull and wcstoll for units used, value and
 * overflow. One table covers white space, signs, the 0x prefix, trailing text and both ends of the
 * 64-bit ranges. A second table checks that a whole-text reading fails on trailing text, empty
 * input or overflow. A seeded random run compares the signed reading with the C library's wcstoll
 * directly.
 */
#include "core/text/NumberText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cwchar>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace byteloom {
namespace {

constexpr std::uint64_t UnsignedMax = std::numeric_limits<std::uint64_t>::max();
constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Smallest = std::numeric_limits<std::int64_t>::min();

// Builds a printable trace label: units below 0x80 are kept and all others become '?'.
std::string Narrow(std::u16string_view text)
{
    std::string narrow;
    for (const char16_t unit : text)
        narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
    return narrow;
}

// How a typed number is read, once for wcstoull's reading and once for
// wcstoll's: the same units are used, only the value and overflow differ.
TEST(NumberText, ReadsTheLeadingNumberAsTheWideConversionsDo)
{
    struct Case {
        std::u16string_view text;
        int base;
        std::size_t used;
        std::uint64_t unsignedValue;
        bool unsignedOverflow;
        std::int64_t signedValue;
        bool signedOverflow;
    };
    // The unsigned reading wraps a negated value modulo 2^64, so -42 gives UnsignedMax - 41, while
    // signed overflow clamps to Largest or Smallest and sets the flag.
    const Case cases[] = {
        {u"42", 10, 2, 42, false, 42, false},
        {u" \t\n\v\f\r42", 10, 8, 42, false, 42, false},
        {u"+42", 10, 3, 42, false, 42, false},
        {u"-42", 10, 3, UnsignedMax - 41, false, -42, false},
        // A leading zero is a decimal zero, not an octal prefix.
        {u"010", 10, 3, 10, false, 10, false},
        {u"12abc", 10, 2, 12, false, 12, false},
        {u"1 2", 10, 1, 1, false, 1, false},
        {u"0x1F", 10, 1, 0, false, 0, false},
        {u"0x1F", 16, 4, 31, false, 31, false},
        {u"0X1f", 16, 4, 31, false, 31, false},
        {u"-0x10", 16, 5, UnsignedMax - 15, false, -16, false},
        {u"1F", 16, 2, 31, false, 31, false},
        // Without a hex digit after it, "0x" is a zero followed by text.
        {u"0x", 16, 1, 0, false, 0, false},
        {u"0xg", 16, 1, 0, false, 0, false},
        // Nothing to read: no digit, or white space between sign and digits.
        {u"", 10, 0, 0, false, 0, false},
        {u"   ", 10, 0, 0, false, 0, false},
        {u"-", 10, 0, 0, false, 0, false},
        {u"- 5", 10, 0, 0, false, 0, false},
        {u"+-5", 10, 0, 0, false, 0, false},
        {u"abc", 10, 0, 0, false, 0, false},
        // Only the C locale's white space and ASCII digits count.
        {u"\u00A05", 10, 0, 0, false, 0, false},
        {u"\uFF11\uFF12", 10, 0, 0, false, 0, false},
        // The edges of both ranges.
        {u"9223372036854775807", 10, 19, 9223372036854775807u, false, Largest, false},
        {u"9223372036854775808", 10, 19, 9223372036854775808u, false, Largest, true},
        {u"-9223372036854775808", 10, 20, 9223372036854775808u, false, Smallest, false},
        {u"-9223372036854775809", 10, 20, 9223372036854775807u, false, Smallest, true},
        {u"18446744073709551615", 10, 20, UnsignedMax, false, Largest, true},
        {u"18446744073709551616", 10, 20, UnsignedMax, true, Largest, true},
        {u"-18446744073709551616", 10, 21, UnsignedMax, true, Smallest, true},
        {u"99999999999999999999999x", 10, 23, UnsignedMax, true, Largest, true},
        {u"0xFFFFFFFFFFFFFFFF", 16, 18, UnsignedMax, false, Largest, true},
        {u"0x10000000000000000", 16, 19, UnsignedMax, true, Largest, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text) + " base " + std::to_string(c.base));
        // Both readings must agree on used for every row, since only value and overflow differ
        // between them.
        const UnsignedConversion asUnsigned = ConvertUnsigned(c.text, c.base);
        EXPECT_EQ(asUnsigned.used, c.used);
        EXPECT_EQ(asUnsigned.value, c.unsignedValue);
        EXPECT_EQ(asUnsigned.overflow, c.unsignedOverflow);
        const SignedConversion asSigned = ConvertSigned(c.text, c.base);
        EXPECT_EQ(asSigned.used, c.used);
        EXPECT_EQ(asSigned.value, c.signedValue);
        EXPECT_EQ(asSigned.overflow, c.signedOverflow);
    }
}

TEST(NumberText, AWholeNumberUsesEveryUnitAndFitsSixtyFourBits)
{
    struct Case {
        std::u16string_view text;
        int base;
        std::optional<std::uint64_t> value;
    };
    // Leading white space is allowed, but trailing space, empty or sign-only text, a prefix in
    // base 10 or an overflow give nullopt; -1 wraps to UnsignedMax.
    const Case cases[] = {
        {u"42", 10, 42},
        {u" 42", 10, 42},
        {u"42 ", 10, std::nullopt},
        {u"4x", 10, std::nullopt},
        {u"", 10, std::nullopt},
        {u"+", 10, std::nullopt},
        {u"-1", 10, UnsignedMax},
        {u"0x10", 16, 16},
        {u"0x10", 10, std::nullopt},
        {u"0x", 16, std::nullopt},
        {u"18446744073709551615", 10, UnsignedMax},
        {u"18446744073709551616", 10, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertWholeUnsigned(c.text, c.base), c.value) << Narrow(c.text) << " base " << c.base;
}

// Random texts through the signed reading and through the C library's wcstoll.
TEST(NumberText, SignedReadingAgreesWithWcstoll)
{
    // Mixes digits valid only in base 16, letters valid in neither base, signs, white space and x,
    // so a prefix can also appear mid-text.
    const std::u16string alphabet = u"0123456789abcdefgxX+- \t9FfZ";
    std::mt19937 random(7);
    for (int round = 0; round < 50000; ++round) {
        std::u16string text;
        // Most texts have 0 to 7 units; every 50th has 18 to 25, enough to overflow 64 bits.
        const std::size_t length = round % 50 == 0 ? 18 + random() % 8 : random() % 8;
        for (std::size_t index = 0; index < length; ++index)
            text.push_back(alphabet[random() % alphabet.size()]);
        // Every third text starts with 0x, which is a prefix in base 16 and a lone 0 in base 10.
        if (round % 3 == 0)
            text.insert(0, u"0x");
        for (const int base : {10, 16}) {
            // Every unit is ASCII, so widening unit by unit gives wcstoll the same characters.
            const std::wstring wide(text.begin(), text.end());
            wchar_t* end = nullptr;
            // errno is cleared first because wcstoll sets it only on failure; ERANGE marks
            // overflow.
            errno = 0;
            const long long expected = std::wcstoll(wide.c_str(), &end, base);
            const bool overflow = errno == ERANGE;
            const SignedConversion conversion = ConvertSigned(text, base);
            SCOPED_TRACE(Narrow(text) + " base " + std::to_string(base));
            // end - wide.c_str() is the number of units wcstoll consumed, which is 0 when nothing
            // was read.
            EXPECT_EQ(conversion.used, static_cast<std::size_t>(end - wide.c_str()));
            EXPECT_EQ(conversion.overflow, overflow);
            EXPECT_EQ(conversion.value, expected);
        }
    }
}

}  // namespace
}  // namespace byteloom
