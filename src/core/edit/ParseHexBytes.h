#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace byteloom {

// Hex text to bytes, as Paste in the hex column, Insert Bytes' fill byte and
// hex search patterns read it: pairs of hex digits, which may touch
// ("DEADBEEF"); separators (tab, line feed, carriage return, space, ",", "-",
// ":", ";") and the prefixes "0x", "0X" and "\x" only between bytes. None
// when the text is malformed. Empty text, or separators and prefixes only,
// gives no bytes; callers that need one check that themselves.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::u16string_view text);

}  // namespace byteloom
