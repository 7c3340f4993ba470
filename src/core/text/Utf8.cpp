/*
 * Converts UTF-16 to UTF-8 one code unit at a time. A valid surrogate pair is combined into one
 * supplementary code point, and every other unit is encoded as its own value. AppendCodePoint
 * writes 1 to 4 bytes depending on the size of the code point.
 */
#include "core/text/Utf8.h"

namespace byteloom {

namespace {

void AppendCodePoint(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        // Two bytes cover up to 11 bits: the top 5 bits after a 110 lead, then the low 6 bits in a
        // continuation byte.
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        // Only a surrogate pair reaches this branch, so the value is at most 0x10FFFF and fits the
        // 3 bits of the lead byte.
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index];
        if (IsHighSurrogate(unit) && index + 1 < text.size() && IsLowSurrogate(text[index + 1])) {
            const char32_t high = unit - 0xD800u;
            const char32_t low = text[index + 1] - 0xDC00u;
            // For example, D83D DE00 gives high 0x3D and low 0x200, so 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            AppendCodePoint(out, 0x10000 + (high << 10) + low);
            // Skips the low surrogate just consumed.
            ++index;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendCodePoint(out, 0xFFFD);
        } else {
            AppendCodePoint(out, unit);
        }
    }
    return out;
}

}  // namespace byteloom
