#include "core/text/NumberText.h"

#include "core/text/HexDigits.h"

#include <algorithm>
#include <limits>
#include <string>

#include <clocale>
#include <cstdlib>
#if !defined(_WIN32)
#include <locale.h>
#endif

namespace byteloom {

namespace {

// A digit's value in base 10 or 16; anything else is worth more than either base.
int DigitValue(char16_t unit)
{
    constexpr int NotADigit = 99;
    return HexDigitValue(unit).value_or(NotADigit);
}

// What wcstoull and wcstoll share: white space, a sign, the base-16 prefix and
// the digits, read into a magnitude that notes overflow past 64 bits.
struct Scan {
    bool negative = false;
    std::uint64_t magnitude = 0;
    std::size_t used = 0;
    bool overflow = false;
};

Scan ScanNumber(std::u16string_view text, int base)
{
    Scan scan;
    std::size_t index = 0;
    while (index < text.size() && IsNumberSpace(text[index]))
        ++index;
    if (index < text.size() && (text[index] == u'+' || text[index] == u'-')) {
        scan.negative = text[index] == u'-';
        ++index;
    }
    // The base-16 prefix counts only when a hex digit follows it; otherwise
    // the conversion stops after the "0".
    if (base == 16 && index + 2 < text.size() && text[index] == u'0' &&
        (text[index + 1] == u'x' || text[index + 1] == u'X') && DigitValue(text[index + 2]) < 16) {
        index += 2;
    }
    const std::size_t firstDigit = index;
    const auto radix = static_cast<std::uint64_t>(base);
    for (; index < text.size(); ++index) {
        const int digit = DigitValue(text[index]);
        if (digit >= base)
            break;
        const auto digitValue = static_cast<std::uint64_t>(digit);
        if (scan.magnitude > (std::numeric_limits<std::uint64_t>::max() - digitValue) / radix)
            scan.overflow = true;
        else
            scan.magnitude = scan.magnitude * radix + digitValue;
    }
    if (index == firstDigit)
        return {};
    scan.used = index;
    return scan;
}

// The magnitude after an optional sign: "0x" is a prefix only when more than
// two characters are there, so "0x" alone stays a (bad) decimal. After it
// only digits of the base may follow: the conversion would also take white
// space, a second sign (a minus wrapping "+-1" round to 2^64 - 1) and a second
// "0x", none of which a user means. None on overflow.
std::optional<std::uint64_t> ConvertMagnitude(std::u16string_view digits)
{
    int base = 10;
    if (digits.size() > 2 && digits[0] == u'0' && (digits[1] == u'x' || digits[1] == u'X')) {
        digits.remove_prefix(2);
        base = 16;
    }
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [base](char16_t unit) { return DigitValue(unit) < base; }))
        return std::nullopt;
    return ConvertWholeUnsigned(digits, base);
}

// strtod in the C locale, whatever locale the process runs in (the Qt layer
// sets the user's, whose decimal separator may be a comma).
double ConvertDouble(const char* text, char** end)
{
#if defined(_WIN32)
    static const _locale_t cLocale = _create_locale(LC_ALL, "C");
    return cLocale ? _strtod_l(text, end, cLocale) : std::strtod(text, end);
#else
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return cLocale ? strtod_l(text, end, cLocale) : std::strtod(text, end);
#endif
}

}  // namespace

bool IsNumberSpace(char16_t unit)
{
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}

std::u16string_view TrimNumberSpace(std::u16string_view text)
{
    while (!text.empty() && IsNumberSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsNumberSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

UnsignedConversion ConvertUnsigned(std::u16string_view text, int base)
{
    const Scan scan = ScanNumber(text, base);
    if (scan.overflow)
        return {std::numeric_limits<std::uint64_t>::max(), scan.used, true};
    return {scan.negative ? 0 - scan.magnitude : scan.magnitude, scan.used, false};
}

SignedConversion ConvertSigned(std::u16string_view text, int base)
{
    const Scan scan = ScanNumber(text, base);
    // The magnitude of the smallest value is one more than the largest's.
    constexpr std::uint64_t largest = std::numeric_limits<std::int64_t>::max();
    if (scan.overflow || scan.magnitude > (scan.negative ? largest + 1 : largest)) {
        return {scan.negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max(),
                scan.used, true};
    }
    // Negated in unsigned arithmetic, so that 2^63 becomes the minimum.
    return {static_cast<std::int64_t>(scan.negative ? 0 - scan.magnitude : scan.magnitude), scan.used, false};
}

std::optional<std::uint64_t> ConvertWholeUnsigned(std::u16string_view text, int base)
{
    const UnsignedConversion conversion = ConvertUnsigned(text, base);
    if (conversion.used == 0 || conversion.used != text.size() || conversion.overflow)
        return std::nullopt;
    return conversion.value;
}

std::optional<std::int64_t> ParseSigned(std::u16string_view text, std::int64_t minimum, std::int64_t maximum)
{
    text = TrimNumberSpace(text);
    if (text.empty())
        return std::nullopt;
    const bool negative = text.front() == u'-';
    if (negative || text.front() == u'+')
        text.remove_prefix(1);
    const std::optional<std::uint64_t> magnitude = ConvertMagnitude(text);
    if (!magnitude)
        return std::nullopt;
    constexpr std::uint64_t largest = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    if (negative) {
        if (*magnitude > largest + 1)
            return std::nullopt;
        // Negated in unsigned arithmetic, so that 2^63 becomes the minimum.
        value = static_cast<std::int64_t>(0 - *magnitude);
    } else {
        if (*magnitude > largest)
            return std::nullopt;
        value = static_cast<std::int64_t>(*magnitude);
    }
    if (value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> ParseUnsigned(std::u16string_view text, std::uint64_t maximum)
{
    text = TrimNumberSpace(text);
    if (text.empty() || text.front() == u'-')
        return std::nullopt;
    if (text.front() == u'+')
        text.remove_prefix(1);
    const std::optional<std::uint64_t> value = ConvertMagnitude(text);
    if (!value || *value > maximum)
        return std::nullopt;
    return value;
}

std::optional<double> ParseFloatingPoint(std::u16string_view text)
{
    text = TrimNumberSpace(text);
    if (text.empty())
        return std::nullopt;
    // Everything the conversion can consume is ASCII, so any other unit (or a
    // NUL, which would end the narrow copy early) leaves text unused.
    std::string narrow;
    narrow.reserve(text.size());
    for (const char16_t unit : text) {
        if (unit == 0 || unit >= 0x80)
            return std::nullopt;
        narrow.push_back(static_cast<char>(unit));
    }
    char* end = nullptr;
    const double value = ConvertDouble(narrow.c_str(), &end);
    if (end != narrow.c_str() + narrow.size())
        return std::nullopt;
    return value;
}

}  // namespace byteloom
