#pragma once

#include <array>
#include <cstdint>

namespace byteloom {

// The text column shows a byte as itself only when it is printable ASCII
// (0x20 to 0x7E); every other byte, controls and the upper half alike, shows
// as a dot. The text copy of bytes follows the same rule, so that it reads
// as the column does.
[[nodiscard]] constexpr bool ShowsAsItself(std::uint8_t byte)
{
    return byte >= 0x20 && byte <= 0x7E;
}

inline constexpr char NotShownGlyph = '.';

namespace detail {
constexpr std::array<char, 256> MakeTextGlyphs()
{
    std::array<char, 256> glyphs{};
    for (std::size_t value = 0; value < glyphs.size(); ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        glyphs[value] = ShowsAsItself(byte) ? static_cast<char>(byte) : NotShownGlyph;
    }
    return glyphs;
}
}  // namespace detail

// The character the text column shows for each byte value.
inline constexpr std::array<char, 256> TextGlyphs = detail::MakeTextGlyphs();

}  // namespace byteloom
