#pragma once

#include <cstdint>
#include <optional>

namespace byteloom {

// Windows-1252 stands in for the system's 8-bit ("ANSI") code page: typing in
// the text column and the inspector's Character row go through it. The five
// bytes the code page leaves unassigned map to the C1 controls of the same
// value (0x81, 0x8D, 0x8F, 0x90, 0x9D), so every byte has a character.

// The character (a UTF-16 unit; all of them are in the basic plane) of a byte.
[[nodiscard]] char16_t Windows1252ToUnicode(std::uint8_t byte);

// The byte of a UTF-16 unit, or none when the code page has no such
// character. The mapping is exact: no "best fit" look-alikes.
[[nodiscard]] std::optional<std::uint8_t> UnicodeToWindows1252(char16_t unit);

}  // namespace byteloom
