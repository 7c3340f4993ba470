#pragma once

#include <optional>

namespace byteloom {

// Hexadecimal digits as every reader of typed hex takes them (the hex
// column's typing, pasted and searched hex, the fill byte, the 0x numbers of
// Go to Offset and the inspector): 0-9, a-f and A-F, nothing else; full-width
// and other look-alike digits are not digits.
[[nodiscard]] constexpr std::optional<int> HexDigitValue(char32_t character)
{
    if (character >= U'0' && character <= U'9')
        return static_cast<int>(character - U'0');
    if (character >= U'a' && character <= U'f')
        return static_cast<int>(character - U'a') + 10;
    if (character >= U'A' && character <= U'F')
        return static_cast<int>(character - U'A') + 10;
    return std::nullopt;
}

// The digits written out, indexed by value: upper case where the editor
// shows bytes, lower case where a checksum tool would print them.
inline constexpr char UpperHexDigits[] = "0123456789ABCDEF";
inline constexpr char LowerHexDigits[] = "0123456789abcdef";

}  // namespace byteloom
