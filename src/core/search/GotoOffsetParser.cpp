#include "core/search/GotoOffsetParser.h"

#include "core/inspector/NumberText.h"

#include <cinttypes>
#include <cstdio>
#include <optional>

namespace byteloom {

namespace {

int DigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return 99;
}

bool IsHexDigit(char16_t c)
{
    return DigitValue(c) < 16;
}

// The whole text as an unsigned 64-bit number the way wcstoull reads it:
// leading white space, one optional sign ("-" negates modulo 2^64), in base
// 16 an optional 0x. None when nothing converts, something is left over, or
// the value needs more than 64 bits.
std::optional<std::uint64_t> ConvertWhole(std::u16string_view text, unsigned radix)
{
    std::size_t at = 0;
    while (at < text.size() && IsNumberSpace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at] == u'-';
        ++at;
    }
    // "0x" counts as a prefix only with a hex digit after it; otherwise the 0
    // is the number and the x is left over.
    if (radix == 16 && at + 2 < text.size() && text[at] == u'0' && (text[at + 1] == u'x' || text[at + 1] == u'X') &&
        IsHexDigit(text[at + 2]))
        at += 2;
    const std::size_t digitsBegin = at;
    std::uint64_t value = 0;
    bool overflow = false;
    for (; at < text.size(); ++at) {
        const int digit = DigitValue(text[at]);
        if (digit >= static_cast<int>(radix))
            break;
        const std::uint64_t d = static_cast<std::uint64_t>(digit);
        if (value > (UINT64_MAX - d) / radix)
            overflow = true;
        value = value * radix + d;
    }
    if (at == digitsBegin || at != text.size() || overflow)
        return std::nullopt;
    return negative ? ~value + 1 : value;
}

std::string OutsideText(std::int64_t fileSize)
{
    char text[128];
    std::snprintf(text, sizeof text, "That offset is outside the file. Valid offsets run from 0 to 0x%" PRIX64 ".",
                  static_cast<std::uint64_t>(fileSize));
    return text;
}

}  // namespace

GotoParseResult ParseGotoOffset(std::u16string_view text, bool hexMode, std::int64_t caretAtOpen,
                                std::int64_t fileSize)
{
    GotoParseResult result;
    text = TrimNumberSpace(text);
    int sign = 0;
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        sign = text.front() == u'+' ? 1 : -1;
        text = TrimNumberSpace(text.substr(1));
    }
    bool hex = hexMode;
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        hex = true;
        text.remove_prefix(2);
    } else if (!text.empty() && (text.back() == u'h' || text.back() == u'H')) {
        hex = true;
        text.remove_suffix(1);
    }
    const auto converted = ConvertWhole(text, hex ? 16 : 10);
    if (!converted) {
        result.Message = hex ? "Enter a hexadecimal offset, such as 1F40." : "Enter a decimal offset, such as 8000.";
        return result;
    }
    // Two's complement throughout, so relative moves wrap instead of overflowing.
    std::uint64_t value = *converted;
    if (sign != 0)
        value = (sign > 0 ? value : ~value + 1) + static_cast<std::uint64_t>(caretAtOpen);
    const auto offset = static_cast<std::int64_t>(value);
    if (offset < 0 || offset > fileSize) {
        result.Message = OutsideText(fileSize);
        return result;
    }
    result.Accepted = true;
    result.TargetOffset = offset;
    return result;
}

std::string GotoFileSizeText(std::int64_t fileSize)
{
    char text[160];
    std::snprintf(text, sizeof text,
                  "File size is 0x%" PRIX64 " (%" PRId64 ") bytes. Prefix with + or - to move relative to the cursor.",
                  static_cast<std::uint64_t>(fileSize), fileSize);
    return text;
}

}  // namespace byteloom
