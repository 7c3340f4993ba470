/*
 * Reads the Go to Offset box. It trims spaces and takes an optional + or -, trimming spaces after
 * it too. It picks hex from the radio choice or from a 0x prefix or h suffix, then converts the
 * digits. For a relative entry it adds them to the caret in unsigned 64-bit arithmetic before
 * checking the range.
 */
#include "core/search/GotoOffsetParser.h"

#include "core/text/NumberText.h"

#include <cinttypes>
#include <cstdio>
#include <optional>

namespace byteloom {

namespace {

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
    // Only with digits after it is 0x stripped; a bare 0x is left for the conversion.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        hex = true;
        text.remove_prefix(2);
    } else if (!text.empty() && (text.back() == u'h' || text.back() == u'H')) {
        hex = true;
        text.remove_suffix(1);
    }
    const std::optional<std::uint64_t> converted = ConvertWholeUnsigned(text, hex ? 16 : 10);
    if (!converted) {
        result.Message = hex ? "Enter a hexadecimal offset, such as 1F40." : "Enter a decimal offset, such as 8000.";
        return result;
    }
    // Two's complement throughout, so relative moves wrap instead of overflowing.
    std::uint64_t value = *converted;
    if (sign != 0)
        value = (sign > 0 ? value : ~value + 1) + static_cast<std::uint64_t>(caretAtOpen);
    const auto offset = static_cast<std::int64_t>(value);
    // The file size itself is accepted, one past the last byte.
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
