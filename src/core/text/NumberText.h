#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace byteloom {

// The rules by which typed numbers are read, as the C library's wide-text
// conversions read them in the C locale: the inspector's value rows and the
// Go to Offset box trim the text, recognise a "0x" prefix and convert the
// rest; the Insert Bytes count takes the leading integer of its text. Nothing
// here depends on the process locale.

// White space as iswspace counts it in the C locale: space, tab, line feed,
// vertical tab, form feed and carriage return.
[[nodiscard]] bool IsNumberSpace(char16_t unit);

// The text without white space at either end.
[[nodiscard]] std::u16string_view TrimNumberSpace(std::u16string_view text);

// What wcstoull makes of a text in base 10 or 16: leading white space is
// skipped, an optional sign read (a minus negates modulo 2^64) and, in base
// 16, an optional "0x" or "0X" before the first digit. `used` counts the units
// consumed (0 when there is no digit); on overflow the value is the largest.
struct UnsignedConversion {
    std::uint64_t value = 0;
    std::size_t used = 0;
    bool overflow = false;
};
[[nodiscard]] UnsignedConversion ConvertUnsigned(std::u16string_view text, int base);

// What wcstoll makes of it, by the same reading: a value beyond the 64-bit
// range is refused as overflow and reads as the largest or the smallest value
// on its side; no digit reads 0 with nothing used.
struct SignedConversion {
    std::int64_t value = 0;
    std::size_t used = 0;
    bool overflow = false;
};
[[nodiscard]] SignedConversion ConvertSigned(std::u16string_view text, int base);

// The whole text as ConvertUnsigned reads it, or none when no digit is there,
// anything is left over, or the value needs more than 64 bits.
[[nodiscard]] std::optional<std::uint64_t> ConvertWholeUnsigned(std::u16string_view text, int base);

// A signed number in [minimum, maximum]: trimmed, an optional sign, an
// optional "0x" prefix (only when more than two characters are left), then
// nothing but digits of the base, converted without overflow.
[[nodiscard]] std::optional<std::int64_t> ParseSigned(std::u16string_view text, std::int64_t minimum,
                                                      std::int64_t maximum);

// An unsigned number no larger than `maximum`, by the same rules; a leading
// minus is refused.
[[nodiscard]] std::optional<std::uint64_t> ParseUnsigned(std::u16string_view text, std::uint64_t maximum);

// A floating-point number as wcstod reads it (decimal, hexadecimal, infinity
// and NaN spellings), trimmed, not empty, and used up whole. A value too
// large for a double becomes an infinity.
[[nodiscard]] std::optional<double> ParseFloatingPoint(std::u16string_view text);

}  // namespace byteloom
