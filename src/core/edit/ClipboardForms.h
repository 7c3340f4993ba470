#pragma once

#include <cstdint>
#include <string>

namespace byteloom {

// The three ways bytes go to the clipboard as text.
enum class ClipboardForm {
    // One character per byte: 0x20..0x7E as themselves, every other byte as a dot.
    Text,
    // Two uppercase hex digits per byte, single spaces between bytes.
    HexString,
    // A C declaration "unsigned char data[N] = {...};" with 12 values a line.
    CArray,
};

// The clipboard counts text in a signed 32-bit number of UTF-16 units.
inline constexpr std::int64_t MaxClipboardTextLength = 2147483647;

// The exact length in UTF-16 units (all three forms are ASCII, so also in
// bytes) of the form of `count` bytes, computed without building it. Counts
// too large to fit the clipboard give a length above MaxClipboardTextLength
// without overflowing.
[[nodiscard]] std::int64_t ClipboardTextLength(ClipboardForm form, std::int64_t count);

[[nodiscard]] bool FitsClipboard(ClipboardForm form, std::int64_t count);

// The text of `count` bytes in the given form. The text is allocated once at
// its exact length; throws std::bad_alloc when that memory is not there.
[[nodiscard]] std::string BuildClipboardText(ClipboardForm form, const std::uint8_t* bytes, std::int64_t count);

[[nodiscard]] std::string BuildTextForm(const std::uint8_t* bytes, std::int64_t count);
[[nodiscard]] std::string BuildHexString(const std::uint8_t* bytes, std::int64_t count);
[[nodiscard]] std::string BuildCArray(const std::uint8_t* bytes, std::int64_t count);

}  // namespace byteloom
