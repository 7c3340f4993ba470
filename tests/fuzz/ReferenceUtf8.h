/*
 * Converts UTF-16 code units to UTF-8 by hand, as a reference the fuzz programs check the
 * program's output against. UnitsToUtf8 walks the units, joins each high surrogate with a
 * following low one into a code point, and hands every point to AppendUtf8, which writes it as one
 * to four bytes.
 */
#pragma once

#include <string>

namespace byteloom::fuzz {

// The byte count follows from the point's size: below 0x80 one byte, below 0x800 two, below
// 0x10000 three, otherwise four. For example, U+00E9 gives 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 =
// 0xA9.
inline void AppendUtf8(std::string& text, char32_t codePoint)
{
    if (codePoint < 0x80) {
        text.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// UTF-16 units to UTF-8, written apart from the program's own encoder; a
// surrogate without its partner becomes U+FFFD.
inline std::string UnitsToUtf8(std::u16string_view units)
{
    std::string text;
    for (std::size_t index = 0; index < units.size(); ++index) {
        const char16_t unit = units[index];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && index + 1 < units.size() && units[index + 1] >= 0xDC00 && units[index + 1] <= 0xDFFF) {
            // For the pair D83D DE00 this gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
            // index then steps past the low unit so that it is not read again.
            AppendUtf8(text, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (units[index + 1] - 0xDC00));
            ++index;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(text, 0xFFFD);
        } else {
            AppendUtf8(text, unit);
        }
    }
    return text;
}

}  // namespace byteloom::fuzz
