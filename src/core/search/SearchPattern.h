#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace byteloom {

// Upper-case ASCII letters to lower case; every other byte is unchanged.
[[nodiscard]] constexpr std::uint8_t FoldByte(std::uint8_t byte)
{
    return byte >= 0x41 && byte <= 0x5A ? static_cast<std::uint8_t>(byte + 0x20) : byte;
}

// What the user typed, as the bytes to look for or to put in, by search mode:
// 0 hex text (none when malformed), 1 UTF-8, 2 UTF-16 LE code units. Modes
// outside 0..2 read as 0. Never a terminator; empty text gives no bytes.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> BuildPattern(std::u16string_view text, int searchMode);

}  // namespace byteloom
