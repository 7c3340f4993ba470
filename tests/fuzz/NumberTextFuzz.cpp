// The typed-number readers of the inspector against the rules written out
// plainly on top of the C library's wcstoull and wcstod: ConvertUnsigned,
// ParseSigned, ParseUnsigned, ParseFloatingPoint and ParseValue of every row
// kind in both byte orders.

#include "FuzzCheck.h"
#include "WideConversion.h"

#include "core/inspector/ValueParsers.h"
#include "core/text/NumberText.h"
#include "core/text/Windows1252.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

using byteloom::RowKind;

std::u16string_view Trim(std::u16string_view text)
{
    // Whitespace is the space and tab through carriage return, the same set for every reader
    // checked here.
    const auto isSpace = [](char16_t unit) { return unit == u' ' || (unit >= u'\t' && unit <= u'\r'); };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// After the sign: the "0x" prefix rule, then nothing but digits of the base,
// converted whole.
std::optional<std::uint64_t> Magnitude(std::u16string_view text)
{
    // The "0x" prefix needs at least one character after it; otherwise the text is read as
    // decimal. Every remaining character must be a digit of the chosen base, so signs, inner
    // spaces and letters outside the base are refused before the library conversion runs.
    int base = 10;
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const std::u16string_view digits = base == 16 ? u"0123456789abcdefABCDEF" : u"0123456789";
    if (text.find_first_not_of(digits) != std::u16string_view::npos)
        return std::nullopt;
    return byteloom::fuzz::LibraryWhole(text, base);
}

// Trims the text, allows one leading '+' or '-', and reads the magnitude with Magnitude. It
// rejects a magnitude too large for int64 and then any value outside the caller's inclusive
// bounds.
std::optional<std::int64_t> ReferenceSigned(std::u16string_view text, std::int64_t minimum, std::int64_t maximum)
{
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    const bool negative = text.front() == u'-';
    if (negative || text.front() == u'+')
        text.remove_prefix(1);
    const std::optional<std::uint64_t> magnitude = Magnitude(text);
    if (!magnitude)
        return std::nullopt;
    constexpr std::uint64_t largest = std::numeric_limits<std::int64_t>::max();
    // A negative number may reach one past INT64_MAX, so "-9223372036854775808" gives INT64_MIN
    // through the wrapping negation below. The same digits without '-' are refused.
    if (*magnitude > (negative ? largest + 1 : largest))
        return std::nullopt;
    const auto value = static_cast<std::int64_t>(negative ? 0 - *magnitude : *magnitude);
    if (value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> ReferenceUnsigned(std::u16string_view text, std::uint64_t maximum)
{
    text = Trim(text);
    // Any leading '-' is refused, "-0" included, and maximum is an inclusive bound.
    if (text.empty() || text.front() == u'-')
        return std::nullopt;
    if (text.front() == u'+')
        text.remove_prefix(1);
    const std::optional<std::uint64_t> value = Magnitude(text);
    if (!value || *value > maximum)
        return std::nullopt;
    return value;
}

std::optional<double> ReferenceFloatingPoint(std::u16string_view text)
{
    return byteloom::fuzz::LibraryWcstodWhole(Trim(text));
}

// Every space is dropped wherever it occurs, but other whitespace is not. Up to eight 0/1 digits
// remain, read most significant first: "1010 0101" gives 0xA5.
std::optional<std::uint64_t> ReferenceBinary(std::u16string_view text)
{
    std::u16string digits;
    for (const char16_t unit : text) {
        if (unit != u' ')
            digits.push_back(unit);
    }
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char16_t unit : digits) {
        if (unit != u'0' && unit != u'1')
            return std::nullopt;
        value = value * 2 + (unit == u'1' ? 1 : 0);
    }
    return value;
}

// The text must be exactly one UTF-16 unit. The search returns the lowest byte whose Windows-1252
// mapping equals that unit.
std::optional<std::uint64_t> ReferenceCharacter(std::u16string_view text)
{
    if (text.size() != 1)
        return std::nullopt;
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (byteloom::Windows1252ToUnicode(static_cast<std::uint8_t>(byte)) == text[0])
            return byte;
    }
    return std::nullopt;
}

// Gives the bit pattern the row should encode, or nothing when the text is refused. Signed values
// come back in two's complement as uint64, and the caller compares only the low RowWidth bytes.
std::optional<std::uint64_t> ReferenceBits(RowKind kind, std::u16string_view text)
{
    const auto signedBits = [&](int bits) -> std::optional<std::uint64_t> {
        // For 8 bits this gives maximum 127 and minimum -128. For 64 bits it gives INT64_MAX and
        // INT64_MIN.
        const std::int64_t maximum = static_cast<std::int64_t>((std::uint64_t{1} << (bits - 1)) - 1);
        const auto value = ReferenceSigned(text, -maximum - 1, maximum);
        return value ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(*value)) : std::nullopt;
    };
    const auto unsignedBits = [&](int bits) {
        // The width 64 is handled apart because shifting a uint64 by 64 is undefined.
        return ReferenceUnsigned(text, bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1);
    };
    switch (kind) {
    case RowKind::Binary: return ReferenceBinary(text);
    case RowKind::Int8: return signedBits(8);
    case RowKind::UInt8: return unsignedBits(8);
    case RowKind::Int16: return signedBits(16);
    case RowKind::UInt16: return unsignedBits(16);
    case RowKind::Int32: return signedBits(32);
    case RowKind::UInt32: return unsignedBits(32);
    case RowKind::Int64: return signedBits(64);
    case RowKind::UInt64: return unsignedBits(64);
    case RowKind::Float32:
    case RowKind::Float64: {
        const std::optional<double> value = ReferenceFloatingPoint(text);
        if (!value)
            return std::nullopt;
        if (kind == RowKind::Float64)
            return std::bit_cast<std::uint64_t>(*value);
        // Float32 rounds the parsed double to float and takes that float's 32 bits.
        return std::bit_cast<std::uint32_t>(static_cast<float>(*value));
    }
    case RowKind::Character: return ReferenceCharacter(text);
    // Every other row kind has no reference reading, so ParseValue must refuse text for it.
    default: return std::nullopt;
    }
}

void CheckConversion(std::u16string_view text, int base)
{
    const byteloom::UnsignedConversion ours = byteloom::ConvertUnsigned(text, base);
    // The fields used, overflow and value must all equal what the library's wcstoull gives for the
    // same text and base.
    const byteloom::fuzz::LibraryUnsigned library = byteloom::fuzz::LibraryWcstoull(text, base);
    const auto detail = [&] { return "base " + std::to_string(base) + " text " + byteloom::fuzz::Dump(text); };
    FUZZ_CHECK(ours.used == library.used, detail());
    FUZZ_CHECK(ours.overflow == library.overflow, detail());
    FUZZ_CHECK(ours.value == library.value, detail());
}

void CheckValueRows(std::u16string_view text)
{
    for (int number = 0; number < byteloom::RowKindCount; ++number) {
        const auto kind = static_cast<RowKind>(number);
        const std::optional<std::uint64_t> bits = ReferenceBits(kind, text);
        for (const bool littleEndian : {true, false}) {
            const auto encoded = byteloom::ParseValue(kind, text, littleEndian);
            const auto detail = [&] {
                return "kind " + std::to_string(number) + " text " + byteloom::fuzz::Dump(text);
            };
            FUZZ_CHECK(encoded.has_value() == bits.has_value(), detail());
            if (!encoded)
                continue;
            const std::int64_t width = byteloom::RowWidth(kind);
            FUZZ_CHECK(encoded->count == width, detail());
            for (std::int64_t index = 0; index < width; ++index) {
                // In little-endian order byte 0 is the least significant, and in big-endian order
                // it is the most significant. Example: Int16 with bits ...FFFE gives FE FF
                // little-endian and FF FE big-endian.
                const std::int64_t significance = littleEndian ? index : width - 1 - index;
                const auto expected = static_cast<std::uint8_t>(*bits >> (8 * significance));
                FUZZ_CHECK(encoded->bytes[static_cast<std::size_t>(index)] == expected,
                           detail() + " bytes " + byteloom::fuzz::DumpBytes(encoded->bytes.data(), 8));
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace byteloom;
    FuzzedDataProvider input(data, size);
    // The first 24 bytes of the input are two signed limits and one unsigned limit, and all the
    // rest is the text.
    const auto limitA = input.ConsumeIntegral<std::int64_t>();
    const auto limitB = input.ConsumeIntegral<std::int64_t>();
    const auto unsignedLimit = input.ConsumeIntegral<std::uint64_t>();
    const std::u16string text = fuzz::TextFromBytes(input.ConsumeRemainingBytesAsString());
    const auto detail = [&] { return "text " + fuzz::Dump(text); };

    CheckConversion(text, 10);
    CheckConversion(text, 16);

    // The two limits are sorted so the fuzzed range is never inverted, and the full int64 range is
    // checked next to it.
    const std::int64_t minimum = std::min(limitA, limitB);
    const std::int64_t maximum = std::max(limitA, limitB);
    for (const auto& [low, high] : {std::pair{minimum, maximum},
                                    std::pair{std::numeric_limits<std::int64_t>::min(),
                                              std::numeric_limits<std::int64_t>::max()}}) {
        FUZZ_CHECK(ParseSigned(text, low, high) == ReferenceSigned(text, low, high), detail());
    }
    for (const std::uint64_t limit : {unsignedLimit, ~std::uint64_t{0}})
        FUZZ_CHECK(ParseUnsigned(text, limit) == ReferenceUnsigned(text, limit), detail());

    const std::optional<double> floating = ParseFloatingPoint(text);
    const std::optional<double> expected = ReferenceFloatingPoint(text);
    FUZZ_CHECK(floating.has_value() == expected.has_value(), detail());
    if (floating)
        FUZZ_CHECK(std::bit_cast<std::uint64_t>(*floating) == std::bit_cast<std::uint64_t>(*expected), detail());

    CheckValueRows(text);
    return 0;
}
