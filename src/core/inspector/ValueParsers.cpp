/*
 * Turns text typed into an inspector row into the bytes to write. Each kind's parser yields the
 * value as an unsigned number whose low bytes are its encoding. ParseValue splits those bytes out
 * least significant first and reverses them for big-endian. DecideValueWrite then accepts the
 * result only when every one of its bytes falls inside the document.
 */
#include "core/inspector/ValueParsers.h"

#include "core/text/NumberText.h"
#include "core/text/Windows1252.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace byteloom {

namespace {

// Stops the build where float or double are not IEEE 754, since the float rows store the bits that
// bit_cast copies out.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "the float rows store IEEE 754 values, and narrowing must round to nearest");

// "1010 0101": spaces anywhere, then one to eight binary digits.
std::optional<std::uint64_t> ParseBinary(std::u16string_view text)
{
    std::uint64_t value = 0;
    int digits = 0;
    for (const char16_t unit : text) {
        if (unit == u' ')
            continue;
        // A digit is counted before it is stored, so a ninth digit is refused: "1 0000 0001"
        // fails, while "0000 0101" gives 5.
        if ((unit != u'0' && unit != u'1') || ++digits > 8)
            return std::nullopt;
        value = (value << 1) | (unit == u'1' ? 1u : 0u);
    }
    // Empty text, or spaces alone, are refused rather than read as zero.
    if (digits == 0)
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> ParseSignedBits(std::u16string_view text, int bits)
{
    // For 8 bits the maximum is 127 and the range is -128 to 127; for 64 bits the shift stops at
    // bit 63, so it stays defined.
    const std::int64_t maximum = static_cast<std::int64_t>((std::uint64_t{1} << (bits - 1)) - 1);
    const std::optional<std::int64_t> value = ParseSigned(text, -maximum - 1, maximum);
    if (!value)
        return std::nullopt;
    // The cast keeps the two's complement bits, so -1 as Int16 becomes all ones, and its low two
    // bytes are FF FF.
    return static_cast<std::uint64_t>(*value);
}

std::optional<std::uint64_t> ParseUnsignedBits(std::u16string_view text, int bits)
{
    // Shifting a 64-bit value by 64 is undefined, so the full range gets its own maximum.
    const std::uint64_t maximum = bits == 64 ? std::numeric_limits<std::uint64_t>::max()
                                             : (std::uint64_t{1} << bits) - 1;
    return ParseUnsigned(text, maximum);
}

std::optional<std::uint64_t> ParseFloat32(std::u16string_view text)
{
    const std::optional<double> value = ParseFloatingPoint(text);
    if (!value)
        return std::nullopt;
    // IEEE narrowing rounds to nearest; beyond the single range it gives an infinity.
    return std::bit_cast<std::uint32_t>(static_cast<float>(*value));
}

std::optional<std::uint64_t> ParseFloat64(std::u16string_view text)
{
    const std::optional<double> value = ParseFloatingPoint(text);
    if (!value)
        return std::nullopt;
    return std::bit_cast<std::uint64_t>(*value);
}

// Exactly one character, and one the code page holds.
std::optional<std::uint64_t> ParseCharacter(std::u16string_view text)
{
    // Exactly one UTF-16 unit is taken; a character outside the code page is refused, not
    // replaced.
    if (text.size() != 1)
        return std::nullopt;
    const std::optional<std::uint8_t> byte = UnicodeToWindows1252(text.front());
    if (!byte)
        return std::nullopt;
    return *byte;
}

// The value as an unsigned number whose low bytes are the kind's encoding.
std::optional<std::uint64_t> ParseBits(RowKind kind, std::u16string_view text)
{
    switch (kind) {
    case RowKind::Binary: return ParseBinary(text);
    case RowKind::Int8: return ParseSignedBits(text, 8);
    case RowKind::UInt8: return ParseUnsignedBits(text, 8);
    case RowKind::Int16: return ParseSignedBits(text, 16);
    case RowKind::UInt16: return ParseUnsignedBits(text, 16);
    case RowKind::Int32: return ParseSignedBits(text, 32);
    case RowKind::UInt32: return ParseUnsignedBits(text, 32);
    case RowKind::Int64: return ParseSignedBits(text, 64);
    case RowKind::UInt64: return ParseUnsignedBits(text, 64);
    case RowKind::Float32: return ParseFloat32(text);
    case RowKind::Float64: return ParseFloat64(text);
    case RowKind::Character: return ParseCharacter(text);
    // These kinds have no parser: they leave the switch and return none, which refuses the edit.
    case RowKind::Utf8:
    case RowKind::UnixTime: break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<EncodedValue> ParseValue(RowKind kind, std::u16string_view text, bool littleEndian)
{
    const std::optional<std::uint64_t> bits = ParseBits(kind, text);
    if (!bits)
        return std::nullopt;
    EncodedValue encoded;
    encoded.count = RowWidth(kind);
    // Bounded by the array for the compiler too: GCC for arm64 otherwise
    // warns that the reversal may write past it.
    const std::size_t count = std::min(static_cast<std::size_t>(encoded.count), encoded.bytes.size());
    // Byte i holds bits 8i to 8i+7, so Int16 -2 gives FE FF in little-endian order, which is
    // reversed to FF FE for big-endian.
    for (std::size_t index = 0; index < count; ++index)
        encoded.bytes[index] = static_cast<std::uint8_t>(*bits >> (8 * index));
    if (!littleEndian)
        std::reverse(encoded.bytes.begin(), encoded.bytes.begin() + static_cast<std::ptrdiff_t>(count));
    return encoded;
}

std::optional<ValueWrite> DecideValueWrite(RowKind kind, std::u16string_view text, bool littleEndian,
                                           std::int64_t offset, std::int64_t documentSize)
{
    const std::optional<EncodedValue> encoded = ParseValue(kind, text, littleEndian);
    // The end test subtracts only after offset is known to lie within the document, so it cannot
    // overflow. A 4-byte value at offset 8 of a 10-byte file is refused, since 4 > 2.
    if (!encoded || offset < 0 || offset > documentSize || encoded->count > documentSize - offset)
        return std::nullopt;
    return ValueWrite{offset, encoded->count, encoded->bytes};
}

}  // namespace byteloom
