#include "core/edit/ClipboardForms.h"

#include "core/text/HexDigits.h"
#include "core/text/TextGlyphs.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace byteloom {

namespace {

constexpr std::int64_t ValuesPerLine = 12;
constexpr std::string_view CArrayHeaderStart = "unsigned char data[";
constexpr std::string_view CArrayHeaderEnd = "] = {\r\n";
constexpr std::string_view CArrayLineStart = "    ";
constexpr std::string_view CArrayTrailer = "};\r\n";
// Texts are formatted in pieces of this many units in a buffer that stays in
// the first-level cache, then appended to the text reserved at its full length.
constexpr std::int64_t ChunkUnits = 4096;

// Four characters per byte, written four at a time and advanced by fewer
// when the fourth is not wanted: "HH " for the hex string, "0xHH" for the C array.
struct FourChars {
    char chars[4];
};

constexpr std::array<FourChars, 256> MakeHexTable(bool withPrefix)
{
    std::array<FourChars, 256> table{};
    for (std::size_t value = 0; value < table.size(); ++value) {
        const char high = UpperHexDigits[value >> 4];
        const char low = UpperHexDigits[value & 0xF];
        table[value] = withPrefix ? FourChars{{'0', 'x', high, low}} : FourChars{{high, low, ' ', ' '}};
    }
    return table;
}

constexpr std::array<FourChars, 256> HexPairTable = MakeHexTable(false);
constexpr std::array<FourChars, 256> PrefixedHexTable = MakeHexTable(true);

std::int64_t DecimalDigits(std::int64_t value)
{
    std::int64_t digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

std::string ReservedText(ClipboardForm form, std::int64_t count)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(ClipboardTextLength(form, count)));
    return text;
}

// Appends one line of `lineCount` values starting at byte `first`; every
// value but the very last of the text carries a comma.
void AppendCArrayLine(std::string& text, const std::uint8_t* bytes, std::int64_t first, std::int64_t lineCount,
                      std::int64_t count)
{
    std::array<char, 4 + ValuesPerLine * 6 + 2> line{};
    char* out = line.data();
    std::memcpy(out, CArrayLineStart.data(), CArrayLineStart.size());
    out += CArrayLineStart.size();
    for (std::int64_t index = 0; index < lineCount; ++index) {
        std::memcpy(out, PrefixedHexTable[bytes[first + index]].chars, 4);
        out += 4;
        if (first + index + 1 < count)
            *out++ = ',';
        if (index + 1 < lineCount)
            *out++ = ' ';
    }
    *out++ = '\r';
    *out++ = '\n';
    text.append(line.data(), static_cast<std::size_t>(out - line.data()));
}

}  // namespace

std::int64_t ClipboardTextLength(ClipboardForm form, std::int64_t count)
{
    if (count <= 0)
        count = 0;
    // Every form takes at least one unit per byte: larger counts cannot fit,
    // and refusing them here keeps the products below from overflowing.
    if (count > MaxClipboardTextLength)
        return MaxClipboardTextLength + 1;
    switch (form) {
    case ClipboardForm::Text:
        return count;
    case ClipboardForm::HexString:
        return count == 0 ? 0 : 3 * count - 1;
    case ClipboardForm::CArray: {
        const std::int64_t lines = (count + ValuesPerLine - 1) / ValuesPerLine;
        const std::int64_t commas = std::max<std::int64_t>(count - 1, 0);
        const std::int64_t spaces = count - lines;
        return static_cast<std::int64_t>(CArrayHeaderStart.size() + CArrayHeaderEnd.size() + CArrayTrailer.size())
               + DecimalDigits(count) + lines * static_cast<std::int64_t>(CArrayLineStart.size() + 2) + 4 * count
               + commas + spaces;
    }
    }
    return MaxClipboardTextLength + 1;
}

bool FitsClipboard(ClipboardForm form, std::int64_t count)
{
    return ClipboardTextLength(form, count) <= MaxClipboardTextLength;
}

std::string BuildClipboardText(ClipboardForm form, const std::uint8_t* bytes, std::int64_t count)
{
    switch (form) {
    case ClipboardForm::Text:
        return BuildTextForm(bytes, count);
    case ClipboardForm::HexString:
        return BuildHexString(bytes, count);
    case ClipboardForm::CArray:
        return BuildCArray(bytes, count);
    }
    return {};
}

std::string BuildTextForm(const std::uint8_t* bytes, std::int64_t count)
{
    std::string text = ReservedText(ClipboardForm::Text, count);
    std::array<char, ChunkUnits> chunk;
    for (std::int64_t done = 0; done < count;) {
        const std::int64_t piece = std::min(count - done, ChunkUnits);
        for (std::int64_t index = 0; index < piece; ++index)
            chunk[static_cast<std::size_t>(index)] = TextGlyphs[bytes[done + index]];
        text.append(chunk.data(), static_cast<std::size_t>(piece));
        done += piece;
    }
    return text;
}

std::string BuildHexString(const std::uint8_t* bytes, std::int64_t count)
{
    constexpr std::int64_t BytesPerChunk = ChunkUnits / 3;
    std::string text = ReservedText(ClipboardForm::HexString, count);
    std::array<char, BytesPerChunk * 3 + 1> chunk;
    for (std::int64_t done = 0; done < count;) {
        const std::int64_t piece = std::min(count - done, BytesPerChunk);
        char* out = chunk.data();
        for (std::int64_t index = 0; index < piece; ++index, out += 3)
            std::memcpy(out, HexPairTable[bytes[done + index]].chars, 4);
        done += piece;
        // Each byte was written with a space after it; the last byte of the text has none.
        const std::int64_t units = done == count ? piece * 3 - 1 : piece * 3;
        text.append(chunk.data(), static_cast<std::size_t>(units));
    }
    return text;
}

std::string BuildCArray(const std::uint8_t* bytes, std::int64_t count)
{
    count = std::max<std::int64_t>(count, 0);
    std::string text = ReservedText(ClipboardForm::CArray, count);
    text.append(CArrayHeaderStart);
    text.append(std::to_string(count));
    text.append(CArrayHeaderEnd);
    for (std::int64_t first = 0; first < count; first += ValuesPerLine)
        AppendCArrayLine(text, bytes, first, std::min(ValuesPerLine, count - first), count);
    text.append(CArrayTrailer);
    return text;
}

}  // namespace byteloom
