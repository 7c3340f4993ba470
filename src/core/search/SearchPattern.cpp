/*
 * Turns the Find box text into the bytes to search for. UTF-8 mode encodes the text as UTF-8,
 * UTF-16 mode writes each code unit low byte first, and any other mode returns what ParseHexBytes
 * makes of the text, unchanged.
 */
#include "core/search/SearchPattern.h"

#include "core/edit/ParseHexBytes.h"
#include "core/search/SearchState.h"
#include "core/text/Utf8.h"

namespace byteloom {

std::optional<std::vector<std::uint8_t>> BuildPattern(std::u16string_view text, int searchMode)
{
    if (searchMode == kSearchModeUtf8) {
        const std::string utf8 = Utf16ToUtf8(text);
        return std::vector<std::uint8_t>(utf8.begin(), utf8.end());
    }
    if (searchMode == kSearchModeUtf16) {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(text.size() * 2);
        for (const char16_t unit : text) {
            // Little-endian: 'A' (0x0041) becomes 41 00. A surrogate pair is written as two units,
            // each in the same order.
            bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        return bytes;
    }
    return ParseHexBytes(text);
}

}  // namespace byteloom
