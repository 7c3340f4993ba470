/*
 * Turns the few bytes at the caret into the texts of the inspector's rows. ReadInspectedBytes
 * copies at most MaxDecodedBytes bytes and notes how many remain. DecodeRow checks the kind's
 * width against that count and builds one unsigned number in the chosen byte order. It then
 * formats that number for its kind: as bits, a signed or unsigned integer, a float, a code-page
 * character, a UTF-8 sequence or a UTC time.
 */
#include "core/inspector/ValueDecoders.h"

#include "core/bytes/ByteSource.h"
#include "core/text/Utf8.h"
#include "core/text/Windows1252.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace byteloom {

namespace {

// The w bytes at the offset as one unsigned number in the chosen byte order.
std::uint64_t Assemble(const std::uint8_t* bytes, std::int64_t width, bool littleEndian)
{
    // Builds the number most significant byte first; in little-endian the last byte is taken
    // first, so bytes 34 12 give 0x1234, and in big-endian they give 0x3412.
    std::uint64_t value = 0;
    for (std::int64_t index = 0; index < width; ++index) {
        const std::int64_t source = littleEndian ? width - 1 - index : index;
        value = (value << 8) | bytes[source];
    }
    return value;
}

// The w-byte number read as two's complement.
std::int64_t SignExtend(std::uint64_t value, std::int64_t width)
{
    // Shifting the value's top bit up to bit 63 and arithmetically back copies it into every bit
    // above. For example, width 2 and 0xFFFE give -2; width 8 shifts by 0 and only reinterprets.
    const int unusedBits = static_cast<int>(64 - 8 * width);
    return static_cast<std::int64_t>(value << unusedBits) >> unusedBits;
}

std::string FormatBinary(std::uint8_t byte)
{
    // Starts as all zeros and sets only the 1 bits, with the leftmost character for bit 7, so 0xA5
    // gives 10100101.
    std::string text(8, '0');
    for (int bit = 0; bit < 8; ++bit) {
        if ((byte >> (7 - bit)) & 1)
            text[static_cast<std::size_t>(bit)] = '1';
    }
    return text;
}

// printf's general conversion with the given number of significant digits.
// Infinities and NaNs come out as the C library spells them ("inf", "-inf",
// "nan", "-nan").
std::string FormatGeneral(double value, int precision)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    return buffer;
}

std::string FormatCharacter(std::uint8_t byte)
{
    // Control codes below 0x20 and DEL have no glyph to show, so their code is printed in hex
    // instead.
    if (byte < 0x20 || byte == 0x7F) {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "(control 0x%02X)", static_cast<unsigned>(byte));
        return buffer;
    }
    // Other bytes map through the code page to one UTF-16 unit, then to UTF-8 for the row text.
    const char16_t unit = Windows1252ToUnicode(byte);
    return Utf16ToUtf8(std::u16string_view(&unit, 1));
}

struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The Gregorian date of a day counted from 1970-01-01, for days >= 0. The
// calendar is worked out here so that the text never depends on the time
// zone or the C library's time functions.
CivilDate CivilFromDays(std::int64_t days)
{
    // Worked example for days 0: shifted 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear
    // 306, monthFromMarch 10, giving day 1, month 1 and year 369 + 1600 + 1 = 1970.
    const std::int64_t shifted = days + 719468;  // from 0000-03-01
    const std::int64_t era = shifted / 146097;
    const std::int64_t dayOfEra = shifted - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months are counted from March (0) to February (11), so the leap day falls at the very end of
    // the year.
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<unsigned>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const auto month = static_cast<unsigned>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // January and February belong to the calendar year after the March-based one, hence the added
    // 1.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

std::string FormatUnixTime(std::uint32_t seconds)
{
    const std::int64_t total = seconds;
    // Plain division and remainder suffice because the unsigned 32-bit input is never negative;
    // 86400 seconds gives 1970-01-02 00:00:00 UTC.
    const CivilDate date = CivilFromDays(total / 86400);
    const std::int64_t secondOfDay = total % 86400;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u %02lld:%02lld:%02lld UTC",
                  static_cast<long long>(date.year), date.month, date.day,
                  static_cast<long long>(secondOfDay / 3600), static_cast<long long>(secondOfDay / 60 % 60),
                  static_cast<long long>(secondOfDay % 60));
    return buffer;
}

std::string FormatInteger(RowKind kind, std::uint64_t value, std::int64_t width)
{
    switch (kind) {
    case RowKind::Int8:
    case RowKind::Int16:
    case RowKind::Int32:
    case RowKind::Int64:
        // The signed kinds reread the assembled bits as two's complement, so the byte 0xFF shows
        // -1 as Int8 and 255 as UInt8.
        return std::to_string(SignExtend(value, width));
    default:
        return std::to_string(value);
    }
}

}  // namespace

InspectedBytes ReadInspectedBytes(const ByteSource* bytes, std::int64_t offset)
{
    InspectedBytes inspected;
    // Without data or at a negative offset the result stays at Available 0 with zeroed bytes,
    // which DecodeRow shows as end of file.
    if (bytes == nullptr || offset < 0)
        return inspected;
    // Past the end the count is clamped to 0 rather than going negative; at most MaxDecodedBytes
    // bytes are read, and the rest of the array stays zero.
    inspected.Available = std::max<std::int64_t>(0, bytes->Size() - offset);
    if (inspected.Available > 0)
        bytes->Read(offset, std::min(inspected.Available, MaxDecodedBytes), inspected.Bytes.data());
    return inspected;
}

DecodedRow DecodeRow(RowKind kind, const std::uint8_t* bytes, std::int64_t available, bool littleEndian)
{
    const std::int64_t width = RowWidth(kind);
    // This check runs before any byte is touched, so a null pointer with 0 available is never
    // read. No bytes means end of file; some bytes but too few means not enough bytes.
    if (available < width)
        return {available <= 0 ? "(end of file)" : "(not enough bytes)", false};

    // Assembled once for every kind; the width check above keeps it within the available bytes.
    const std::uint64_t value = Assemble(bytes, width, littleEndian);
    switch (kind) {
    case RowKind::Binary:
        return {FormatBinary(bytes[0]), true};
    case RowKind::Float32:
        // The low 32 bits are the float's encoding. Nine significant digits for floats and
        // seventeen for doubles are enough to tell any two values apart.
        return {FormatGeneral(static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(value))), 9), true};
    case RowKind::Float64:
        return {FormatGeneral(std::bit_cast<double>(value), 17), true};
    case RowKind::Character:
        return {FormatCharacter(bytes[0]), true};
    case RowKind::Utf8:
        // Passes at most MaxDecodedBytes available bytes, although a sequence never needs more
        // than four.
        return {DescribeUtf8(bytes, std::min(available, MaxDecodedBytes)), true};
    case RowKind::UnixTime:
        return {FormatUnixTime(static_cast<std::uint32_t>(value)), true};
    default:
        return {FormatInteger(kind, value, width), true};
    }
}

std::string FormatOffset(std::int64_t offset)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "0x%llX  (%lld)", static_cast<unsigned long long>(offset),
                  static_cast<long long>(offset));
    return buffer;
}

std::string DescribeUtf8(const std::uint8_t* bytes, std::int64_t available)
{
    // The lead byte fixes the length and supplies its own payload bits: 0xC3 means two bytes with
    // payload 0x03. Continuation bytes 80-BF and bytes F8-FF fall to the last branch.
    const std::uint8_t lead = bytes[0];
    std::int64_t length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
        length = 1;
        codePoint = lead;
    } else if (lead >= 0xC0 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return "(not a UTF-8 lead byte)";
    }
    // The length is checked against the bytes that remain before any continuation byte is read.
    if (available < length)
        return "(sequence runs past end of file)";
    for (std::int64_t index = 1; index < length; ++index) {
        const std::uint8_t continuation = bytes[index];
        if ((continuation & 0xC0) != 0x80)
            return "(invalid continuation byte)";
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (continuation & 0x3Fu);
    }

    char buffer[64];
    if (codePoint < 0x20 || codePoint == 0x7F) {
        std::snprintf(buffer, sizeof buffer, "U+%04X (control)", static_cast<unsigned>(codePoint));
        return buffer;
    }
    // The character goes through UTF-16 as the code point's one or two units;
    // values from lead bytes F5-F7 make units that are no valid pair.
    std::u16string units;
    // Above U+FFFF the code point is split into a surrogate pair: U+1F600 gives D83D DE00.
    if (codePoint < 0x10000) {
        units.push_back(static_cast<char16_t>(codePoint));
    } else {
        units.push_back(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
    }
    std::snprintf(buffer, sizeof buffer, "U+%04X  ", static_cast<unsigned>(codePoint));
    std::string text = buffer;
    text += Utf16ToUtf8(units);
    // The count is the length of the sequence, with the singular only for one byte.
    std::snprintf(buffer, sizeof buffer, "  (%d byte%s)", static_cast<int>(length), length == 1 ? "" : "s");
    text += buffer;
    return text;
}

}  // namespace byteloom
