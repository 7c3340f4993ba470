// DecodeRow of every row kind and DescribeUtf8 on arbitrary bytes, each given
// exactly the bytes it may read (so that ASan sees any read past them), and
// compared with the decoders written out plainly: printf, the C library's UTC
// calendar and a UTF-8 encoder of its own.

#include "FuzzCheck.h"
#include "ReferenceUtf8.h"

#include "core/inspector/ValueDecoders.h"
#include "core/text/Windows1252.h"

#include <bit>
#include <ctime>
#include <memory>

namespace {

using byteloom::RowKind;
using byteloom::fuzz::UnitsToUtf8;

// Decodes the one sequence at `bytes` and phrases it as DescribeUtf8 must, so it needs at least
// one readable byte. The lead byte fixes the length. Too few bytes, or a later byte not of the
// form 10xxxxxx, gives a message instead. For example, C3 A9 gives length 2 and point (0x03 << 6)
// | 0x29 = 0xE9, printed as "U+00E9  é  (2 bytes)".
std::string ReferenceUtf8(const std::uint8_t* bytes, std::int64_t available)
{
    const std::uint8_t lead = bytes[0];
    int length = 0;
    char32_t codePoint = 0;
    if (lead <= 0x7F) {
        length = 1;
        codePoint = lead;
    } else if (lead >= 0xC0 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return "(not a UTF-8 lead byte)";
    }
    if (available < length)
        return "(sequence runs past end of file)";
    for (int index = 1; index < length; ++index) {
        if ((bytes[index] & 0xC0) != 0x80)
            return "(invalid continuation byte)";
        codePoint = codePoint << 6 | (bytes[index] & 0x3F);
    }
    char buffer[64];
    // Only points below 0x20 and 0x7F count as controls here; any other point is printed with its
    // text.
    if (codePoint < 0x20 || codePoint == 0x7F) {
        std::snprintf(buffer, sizeof buffer, "U+%04X (control)", static_cast<unsigned>(codePoint));
        return buffer;
    }
    // The point goes back through UTF-16 and UnitsToUtf8, so its text comes by a path apart from
    // the decoder under test. Points from 0x10000 up are split into a surrogate pair.
    std::u16string units;
    if (codePoint < 0x10000) {
        units.push_back(static_cast<char16_t>(codePoint));
    } else {
        units.push_back(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
    }
    std::snprintf(buffer, sizeof buffer, "U+%04X  ", static_cast<unsigned>(codePoint));
    std::string text = buffer + UnitsToUtf8(units);
    std::snprintf(buffer, sizeof buffer, "  (%d byte%s)", length, length == 1 ? "" : "s");
    return text + buffer;
}

// Formats one value into 64 bytes; snprintf cuts longer output short.
std::string Printed(const char* format, auto value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Builds one unsigned value from the row's width in bytes, in the chosen byte order, then formats
// it by kind. Input shorter than the width gives a message instead, and that message tells no
// bytes apart from too few.
std::string ReferenceRow(RowKind kind, const std::uint8_t* bytes, std::int64_t available, bool littleEndian)
{
    const std::int64_t width = byteloom::RowWidth(kind);
    if (available < width)
        return available == 0 ? "(end of file)" : "(not enough bytes)";
    std::uint64_t value = 0;
    for (std::int64_t index = 0; index < width; ++index) {
        // With width 2 and bytes 01 02, little-endian gives 0x0201 and big-endian gives 0x0102.
        const std::int64_t significance = littleEndian ? index : width - 1 - index;
        value |= std::uint64_t{bytes[index]} << (8 * significance);
    }
    // Sign-extends the width's top bit. For width 1 and value 0xFF: 0xFF ^ 0x80 = 0x7F, and 0x7F -
    // 0x80 wraps to all ones, which is -1.
    const auto asSigned = [&] {
        const std::uint64_t signBit = std::uint64_t{1} << (8 * width - 1);
        return static_cast<long long>((value ^ signBit) - signBit);
    };
    switch (kind) {
    case RowKind::Binary: {
        std::string text;
        // Uses only the first byte, most significant bit first.
        for (int bit = 7; bit >= 0; --bit)
            text.push_back((bytes[0] >> bit & 1) != 0 ? '1' : '0');
        return text;
    }
    case RowKind::Int8:
    case RowKind::Int16:
    case RowKind::Int32:
    case RowKind::Int64: return Printed("%lld", asSigned());
    case RowKind::UInt8:
    case RowKind::UInt16:
    case RowKind::UInt32:
    case RowKind::UInt64: return Printed("%llu", static_cast<unsigned long long>(value));
    case RowKind::Float32:
        // Nine and seventeen significant digits are enough to tell any two floats, or any two
        // doubles, apart.
        return Printed("%.9g", static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(value))));
    case RowKind::Float64: return Printed("%.17g", std::bit_cast<double>(value));
    case RowKind::Character: {
        // Bytes below 0x20 and 0x7F are shown as controls. Every other byte goes through the
        // Windows-1252 table to one UTF-16 unit.
        if (bytes[0] < 0x20 || bytes[0] == 0x7F)
            return Printed("(control 0x%02X)", static_cast<unsigned>(bytes[0]));
        return UnitsToUtf8(std::u16string(1, byteloom::Windows1252ToUnicode(bytes[0])));
    }
    case RowKind::Utf8: return ReferenceUtf8(bytes, available);
    case RowKind::UnixTime: {
        // The assembled value is read as seconds since 1970 in UTC. tm_year counts from 1900 and
        // tm_mon from 0, hence the offsets.
        const auto seconds = static_cast<std::time_t>(value);
        std::tm calendar{};
        gmtime_r(&seconds, &calendar);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d UTC", calendar.tm_year + 1900,
                      calendar.tm_mon + 1, calendar.tm_mday, calendar.tm_hour, calendar.tm_min, calendar.tm_sec);
        return buffer;
    }
    }
    // Any kind the switch does not name yields empty text.
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace byteloom;
    // With no bytes there is not even the byte-order flag.
    if (size == 0)
        return 0;
    // The low bit of the first byte picks the byte order; the bytes after it are what the rows
    // decode.
    const bool littleEndian = (data[0] & 1) != 0;
    const std::uint8_t* bytes = data + 1;
    const auto count = static_cast<std::int64_t>(size - 1);
    // Every count of bytes left, from none to more than any row reads.
    for (std::int64_t available = 0; available <= std::min<std::int64_t>(count, 10); ++available) {
        // The copy holds exactly `available` bytes. With none, `exact` stays null, so the decoders
        // are also given a null pointer with a count of zero.
        std::unique_ptr<std::uint8_t[]> exact;
        if (available > 0) {
            exact = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(available));
            std::copy(bytes, bytes + available, exact.get());
        }
        // Describes the input for a failure message; to_string of the flag gives "1" or "0".
        const auto detail = [&] {
            return "bytes " + fuzz::DumpBytes(bytes, static_cast<std::size_t>(available)) + "little-endian " +
                   std::to_string(littleEndian);
        };
        for (int number = 0; number < RowKindCount; ++number) {
            const auto kind = static_cast<RowKind>(number);
            const DecodedRow row = DecodeRow(kind, exact.get(), available, littleEndian);
            // A row is enabled exactly when the bytes left cover its width.
            FUZZ_CHECK(row.enabled == (available >= RowWidth(kind)), detail());
            FUZZ_CHECK(row.text == ReferenceRow(kind, exact.get(), available, littleEndian),
                       detail() + " kind " + std::to_string(number) + " text " + row.text);
        }
        // Only with at least one byte, since ReferenceUtf8 reads the lead byte unconditionally.
        if (available > 0) {
            const std::string described = DescribeUtf8(exact.get(), available);
            FUZZ_CHECK(described == ReferenceUtf8(exact.get(), available), detail() + " text " + described);
        }
    }
    return 0;
}
