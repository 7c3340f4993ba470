/*
 * Converts between bytes and UTF-16 units in Windows-1252. Bytes outside 0x80..0x9F map to the
 * unit of equal value. The 32 bytes inside that range go through one table, which the reverse
 * direction searches linearly.
 */
#include "core/text/Windows1252.h"

#include <array>

namespace byteloom {

namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> HighControls = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

}  // namespace

char16_t Windows1252ToUnicode(std::uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControls[static_cast<std::size_t>(byte - 0x80)];
    return static_cast<char16_t>(byte);
}

std::optional<std::uint8_t> UnicodeToWindows1252(char16_t unit)
{
    // Units 0x80..0x9F are not taken here; they fall through to the table search, so such a unit
    // maps back only if the table holds it.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<std::uint8_t>(unit);
    for (std::size_t index = 0; index < HighControls.size(); ++index) {
        if (HighControls[index] == unit)
            return static_cast<std::uint8_t>(0x80 + index);
    }
    return std::nullopt;
}

}  // namespace byteloom
