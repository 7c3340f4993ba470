#include "core/edit/ParseHexBytes.h"

#include "core/text/HexDigits.h"

#include <array>

namespace byteloom {

namespace {

constexpr std::int8_t Separator = -1;
constexpr std::int8_t Invalid = -2;

// The meaning of every ASCII character: a digit's value, a separator, or
// anything else (which the prefixes look at before it counts as invalid).
constexpr std::array<std::int8_t, 128> MakeCharacterTable()
{
    std::array<std::int8_t, 128> table{};
    for (std::size_t unit = 0; unit < table.size(); ++unit) {
        const std::optional<int> digit = HexDigitValue(static_cast<char32_t>(unit));
        table[unit] = digit ? static_cast<std::int8_t>(*digit) : Invalid;
    }
    for (char c : {'\t', '\n', '\r', ' ', ',', '-', ':', ';'})
        table[static_cast<std::size_t>(c)] = Separator;
    return table;
}

constexpr std::array<std::int8_t, 128> CharacterTable = MakeCharacterTable();

std::int8_t Classify(char16_t unit)
{
    return unit < 128 ? CharacterTable[unit] : Invalid;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::u16string_view text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    const std::size_t length = text.size();
    std::size_t index = 0;
    while (index < length) {
        const char16_t unit = text[index];
        // A byte boundary: separators and prefixes may stand here.
        if (unit == u'0' && index + 1 < length && (text[index + 1] == u'x' || text[index + 1] == u'X')) {
            index += 2;
            continue;
        }
        if (unit == u'\\') {
            if (index + 1 >= length || text[index + 1] != u'x')
                return std::nullopt;
            index += 2;
            continue;
        }
        const std::int8_t high = Classify(unit);
        if (high == Separator) {
            ++index;
            continue;
        }
        if (high < 0 || index + 1 >= length)
            return std::nullopt;
        // The second digit of a pair: nothing else may stand between the two.
        const std::int8_t low = Classify(text[index + 1]);
        if (low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        index += 2;
    }
    return bytes;
}

}  // namespace byteloom
