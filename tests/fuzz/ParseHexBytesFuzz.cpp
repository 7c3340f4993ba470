// ParseHexBytes against the rule written out step by step: a pending nibble,
// separators and the two prefixes only between bytes, digits in pairs.

#include "FuzzCheck.h"

#include "core/edit/ParseHexBytes.h"

#include <optional>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

int DigitValue(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}

bool IsSeparator(char16_t unit)
{
    return unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u' ' || unit == u',' || unit == u'-' ||
           unit == u':' || unit == u';';
}

// Here pending holds the first nibble of a byte, or -1 between bytes. Separators and the prefixes
// "0x", "0X" and "\x" are only allowed between bytes. Example: "0x1F,\x20" gives 1F 20, but "1 F"
// fails because the space splits a pair. Empty text gives an empty vector, which counts as a
// success.
std::optional<Bytes> Reference(std::u16string_view text)
{
    Bytes bytes;
    int pending = -1;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index];
        if (IsSeparator(unit)) {
            if (pending >= 0)
                return std::nullopt;
            continue;
        }
        const char16_t next = index + 1 < text.size() ? text[index + 1] : u'\0';
        // The prefix test comes before the digit test because '0' is also a digit. With a nibble
        // pending, "10x" instead completes 0x10 and then fails on the 'x'.
        if (pending < 0 && unit == u'0' && (next == u'x' || next == u'X')) {
            ++index;
            continue;
        }
        if (pending < 0 && unit == u'\\') {
            // Only a lowercase 'x' may follow the backslash, so "\X" fails.
            if (next != u'x')
                return std::nullopt;
            ++index;
            continue;
        }
        const int digit = DigitValue(unit);
        if (digit < 0)
            return std::nullopt;
        if (pending < 0) {
            pending = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(pending * 16 + digit));
            pending = -1;
        }
    }
    // An odd number of digits leaves a nibble pending, and the whole text is then refused.
    if (pending >= 0)
        return std::nullopt;
    return bytes;
}

// Writes each byte as "0xHH," with uppercase digits and a trailing comma. Every prefix starts a
// new byte and every comma is a separator, so the rule accepts the text. No bytes give empty text.
std::u16string Spaced(const Bytes& bytes)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::u16string text;
    for (const std::uint8_t byte : bytes) {
        text += u"0x";
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 15]);
        text.push_back(u',');
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace byteloom;
    const std::u16string text =
        fuzz::TextFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::optional<Bytes> parsed = ParseHexBytes(text);
    const std::optional<Bytes> expected = Reference(text);
    FUZZ_CHECK(parsed.has_value() == expected.has_value(), "text " + fuzz::Dump(text));
    if (!parsed)
        return 0;
    FUZZ_CHECK(*parsed == *expected, "text " + fuzz::Dump(text));
    // The bytes written back as hex text read as the same bytes.
    const std::optional<Bytes> again = ParseHexBytes(Spaced(*parsed));
    FUZZ_CHECK(again && *again == *parsed, "round trip of " + fuzz::Dump(text));
    return 0;
}
