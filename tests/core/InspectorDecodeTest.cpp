/*
 * Tests the data inspector's decoders. DecodeRow turns up to eight bytes at the caret into one
 * display row of a given RowKind in a chosen byte order, ReadInspectedBytes gathers those bytes
 * from a ByteSource, DescribeUtf8 names the UTF-8 sequence found there, and FormatOffset prints
 * the caret offset. Worked tables pin exact texts, then two seeded random runs compare the number
 * and Unix-time rows against printf and the std::chrono calendar. A row is enabled only when
 * enough bytes remain for its width; otherwise its text gives the reason.
 */
#include "core/inspector/ValueDecoders.h"

#include "support/SplitBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace byteloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Named values for the littleEndian flag, so that table rows read as byte orders.
constexpr bool Little = true;
constexpr bool Big = false;

// Passes the vector's whole length as the available count, so each row sees exactly the bytes it
// is given.
DecodedRow Decode(RowKind kind, const Bytes& bytes, bool littleEndian = Little)
{
    return DecodeRow(kind, bytes.data(), static_cast<std::int64_t>(bytes.size()), littleEndian);
}

std::string Hex(const Bytes& bytes)
{
    std::string text;
    // Room for two hex digits, the trailing space and the terminator.
    char buffer[4];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", byte);
        text += buffer;
    }
    return text;
}

TEST(InspectorDecodeTest, DecodesTheWorkedExamples)
{
    struct Case {
        Bytes bytes;
        RowKind kind;
        bool littleEndian;
        std::string text;
    };
    const Bytes oneToFour{0x01, 0x02, 0x03, 0x04};
    const Bytes allOnes(8, 0xFF);
    // Traces: 01 02 03 04 reads as 0x04030201 = 67305985 little-endian and 0x01020304 = 16909060
    // big-endian, and its first two bytes give 0x0201 = 513 little or 0x0102 = 258 big. FF 7F read
    // big-endian is 0xFF7F, which is -129 as a signed 16-bit value. Floats print with 9
    // significant digits and doubles with 17, so 0.1 shows its rounding.
    const Case cases[] = {
        {oneToFour, RowKind::UInt32, Little, "67305985"},
        {oneToFour, RowKind::UInt32, Big, "16909060"},
        {oneToFour, RowKind::Int32, Little, "67305985"},
        {oneToFour, RowKind::Int32, Big, "16909060"},
        {oneToFour, RowKind::Int16, Little, "513"},
        {oneToFour, RowKind::UInt16, Big, "258"},
        {oneToFour, RowKind::Float32, Big, "2.38793926e-38"},
        {{0xFF}, RowKind::Int8, Little, "-1"},
        {{0xFF}, RowKind::UInt8, Little, "255"},
        {{0xFF, 0x7F}, RowKind::Int16, Little, "32767"},
        {{0xFF, 0x7F}, RowKind::Int16, Big, "-129"},
        {{0xFF, 0x7F}, RowKind::UInt16, Big, "65407"},
        {{0x00, 0x80}, RowKind::Int16, Little, "-32768"},
        {{0x00, 0x80}, RowKind::UInt16, Little, "32768"},
        {{0x00, 0x00, 0x00, 0x80}, RowKind::Int32, Little, "-2147483648"},
        {{0x00, 0x00, 0x00, 0x80}, RowKind::UInt32, Little, "2147483648"},
        {allOnes, RowKind::UInt64, Little, "18446744073709551615"},
        {allOnes, RowKind::Int64, Big, "-1"},
        {{0, 0, 0, 0, 0, 0, 0, 0x80}, RowKind::Int64, Little, "-9223372036854775808"},
        {{0xA5}, RowKind::Binary, Little, "10100101"},
        {{0x00}, RowKind::Binary, Little, "00000000"},
        {{0x00, 0x00, 0x80, 0x3F}, RowKind::Float32, Little, "1"},
        {{0x3F, 0x80, 0x00, 0x00}, RowKind::Float32, Big, "1"},
        {{0xCD, 0xCC, 0xCC, 0x3D}, RowKind::Float32, Little, "0.100000001"},
        {{0xFF, 0xFF, 0x7F, 0x7F}, RowKind::Float32, Little, "3.40282347e+38"},
        {{0x01, 0x00, 0x00, 0x00}, RowKind::Float32, Little, "1.40129846e-45"},
        {{0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}, RowKind::Float64, Little, "0.10000000000000001"},
        {{0, 0, 0, 0, 0, 0, 0, 0x80}, RowKind::Float64, Little, "-0"},
        // Infinities and NaNs as the C library spells them.
        {{0x00, 0x00, 0x80, 0x7F}, RowKind::Float32, Little, "inf"},
        {{0x00, 0x00, 0x80, 0xFF}, RowKind::Float32, Little, "-inf"},
        {{0x00, 0x00, 0xC0, 0x7F}, RowKind::Float32, Little, "nan"},
        {{0x00, 0x00, 0xC0, 0xFF}, RowKind::Float32, Little, "-nan"},
        {{0, 0, 0, 0, 0, 0, 0xF0, 0x7F}, RowKind::Float64, Little, "inf"},
        {{0, 0, 0, 0, 0, 0, 0xF8, 0xFF}, RowKind::Float64, Little, "-nan"},
        {{0x0A}, RowKind::Character, Little, "(control 0x0A)"},
        {{0x00}, RowKind::Character, Little, "(control 0x00)"},
        {{0x7F}, RowKind::Character, Little, "(control 0x7F)"},
        {{0x20}, RowKind::Character, Little, " "},
        {{0x41}, RowKind::Character, Little, "A"},
        {{0xE9}, RowKind::Character, Little, "\u00E9"},
        {{0x80}, RowKind::Character, Little, "\u20AC"},
        {{0x81}, RowKind::Character, Little, "\u0081"},
        {{0x00, 0x00, 0x00, 0x00}, RowKind::UnixTime, Little, "1970-01-01 00:00:00 UTC"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, RowKind::UnixTime, Little, "2106-02-07 06:28:15 UTC"},
        {{0xFF, 0xFF, 0xFF, 0x7F}, RowKind::UnixTime, Little, "2038-01-19 03:14:07 UTC"},
        {{0x00, 0x00, 0x00, 0x80}, RowKind::UnixTime, Little, "2038-01-19 03:14:08 UTC"},
        {{0x80, 0x00, 0x00, 0x00}, RowKind::UnixTime, Big, "2038-01-19 03:14:08 UTC"},
        // 951782400: the leap day of 2000.
        {{0x38, 0xBB, 0x0C, 0x00}, RowKind::UnixTime, Big, "2000-02-29 00:00:00 UTC"},
    };
    // Character rows show bytes below 0x20 and 0x7F as control codes, and they map 0xE9 to é and
    // 0x80 to the euro sign while 0x81 stays U+0081. UnixTime reads four bytes as unsigned seconds
    // since 1970, so 0xFFFFFFFF lands past 0x7FFFFFFF rather than before 1970.
    for (const Case& c : cases) {
        const DecodedRow row = Decode(c.kind, c.bytes, c.littleEndian);
        EXPECT_EQ(row.text, c.text) << Hex(c.bytes) << "kind " << static_cast<int>(c.kind);
        EXPECT_TRUE(row.enabled);
    }
}

TEST(InspectorDecodeTest, ReadsOnlyTheFewBytesAtTheOffsetAcrossSpans)
{
    // Byte i holds 0x10 + i, so the expected arrays can be read straight off the offsets.
    std::vector<std::uint8_t> data(20);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(0x10 + i);
    // One-byte spans: the eight bytes come from eight of them.
    const testing::SplitBytes bytes(data.data(), 20, testing::SplitBytes::EveryByte(20));
    struct Case {
        const char* what;
        const ByteSource* source;
        std::int64_t offset;
        std::int64_t available;
        std::array<std::uint8_t, MaxDecodedBytes> read;
    };
    // At offset 5 of 20, 15 bytes remain and all eight are read. At 17 only three remain and the
    // other five are zero. At 20, with no source, or at a negative offset, nothing is read and
    // Available is 0.
    const Case cases[] = {
        {"in the middle", &bytes, 5, 15, {0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C}},
        {"near the end: zeros after it", &bytes, 17, 3, {0x21, 0x22, 0x23, 0, 0, 0, 0, 0}},
        {"at the end position", &bytes, 20, 0, {}},
        {"no document", nullptr, 0, 0, {}},
        {"a negative offset", &bytes, -1, 0, {}},
    };
    for (const Case& c : cases) {
        const InspectedBytes inspected = ReadInspectedBytes(c.source, c.offset);
        EXPECT_EQ(inspected.Available, c.available) << c.what;
        EXPECT_EQ(inspected.Bytes, c.read) << c.what;
    }
}

TEST(InspectorDecodeTest, RowsWithoutEnoughBytesAreDisabledWithTheirReason)
{
    const Bytes bytes{0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48};
    // The counts straddle each row width; for 0 a null pointer is passed with zero available.
    for (const std::int64_t available : {0, 1, 2, 3, 4, 7, 8}) {
        for (int number = 0; number < RowKindCount; ++number) {
            const auto kind = static_cast<RowKind>(number);
            const DecodedRow row = DecodeRow(kind, available == 0 ? nullptr : bytes.data(), available, Little);
            // RowWidths is indexed by the kind's number, so its widths must follow RowKind order.
            const bool enough = available >= RowWidths[static_cast<std::size_t>(number)];
            EXPECT_EQ(row.enabled, enough) << "kind " << number << " available " << available;
            if (available == 0)
                EXPECT_EQ(row.text, "(end of file)") << number;
            else if (!enough)
                EXPECT_EQ(row.text, "(not enough bytes)") << number;
            else
                EXPECT_TRUE(row.text != "(end of file)" && row.text != "(not enough bytes)") << number;
        }
    }
}

TEST(InspectorDecodeTest, ThreeBytesLeftDecodeTheOneAndTwoByteRowsOnly)
{
    const Bytes bytes{0x01, 0x02, 0x03};
    for (int number = 0; number < RowKindCount; ++number) {
        const auto kind = static_cast<RowKind>(number);
        // The one- and two-byte kinds plus Utf8. The Utf8 row stays enabled with three bytes and
        // reports on the sequence itself.
        const bool shortRow = kind == RowKind::Binary || kind == RowKind::Int8 || kind == RowKind::UInt8 ||
                              kind == RowKind::Int16 || kind == RowKind::UInt16 || kind == RowKind::Character ||
                              kind == RowKind::Utf8;
        const DecodedRow row = Decode(kind, bytes);
        EXPECT_EQ(row.enabled, shortRow) << number;
        EXPECT_EQ(row.text == "(not enough bytes)", !shortRow) << number;
    }
}

TEST(InspectorDecodeTest, ByteOrderChangesOnlyTheMultiByteRows)
{
    // No leading two-, four- or eight-byte group reads the same reversed, so every row wider than
    // one byte must change when the order flips.
    const Bytes bytes{0xC3, 0xA9, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
    for (int number = 0; number < RowKindCount; ++number) {
        const auto kind = static_cast<RowKind>(number);
        const bool multiByte = RowWidth(kind) > 1;
        EXPECT_EQ(Decode(kind, bytes, Little).text != Decode(kind, bytes, Big).text, multiByte) << number;
    }
}

TEST(InspectorDecodeTest, ReadsNoFurtherThanEightBytesWhateverIsAvailable)
{
    // Exactly eight bytes owned; the count claims a huge document. The
    // sanitizer build catches any read past them.
    const auto bytes = std::make_unique<std::uint8_t[]>(8);
    std::fill_n(bytes.get(), 8, std::uint8_t{0xF0});
    constexpr std::int64_t gigabyte = std::int64_t{1} << 30;
    for (int number = 0; number < RowKindCount; ++number)
        EXPECT_TRUE(DecodeRow(static_cast<RowKind>(number), bytes.get(), gigabyte, Big).enabled) << number;
    // E2 82 AC is the three-byte UTF-8 form of U+20AC; the row gives code point, glyph and length.
    bytes[0] = 0xE2;
    bytes[1] = 0x82;
    bytes[2] = 0xAC;
    EXPECT_EQ(DecodeRow(RowKind::Utf8, bytes.get(), gigabyte, Little).text, "U+20AC  \u20AC  (3 bytes)");
}

TEST(InspectorDecodeTest, DescribesUtf8Sequences)
{
    struct Case {
        Bytes bytes;
        std::string text;
    };
    // Text pattern: code point, two spaces, the character, two spaces, the length; for controls,
    // "(control)" takes the place of glyph and length. Overlong and surrogate forms are decoded,
    // not refused. Errors are a byte that cannot start a sequence, a sequence longer than the
    // bytes available, and a continuation byte outside 0x80..0xBF.
    const Case cases[] = {
        {{0x41}, "U+0041  A  (1 byte)"},
        {{0x20}, "U+0020     (1 byte)"},
        {{0xC3, 0xA9}, "U+00E9  \u00E9  (2 bytes)"},
        {{0xE2, 0x82, 0xAC}, "U+20AC  \u20AC  (3 bytes)"},
        {{0xF0, 0x9F, 0x98, 0x80}, "U+1F600  \U0001F600  (4 bytes)"},
        {{0xF4, 0x8F, 0xBF, 0xBF}, "U+10FFFF  \U0010FFFF  (4 bytes)"},
        {{0xC2, 0x80}, "U+0080  \u0080  (2 bytes)"},
        {{0x0A}, "U+000A (control)"},
        {{0x7F}, "U+007F (control)"},
        {{0x00}, "U+0000 (control)"},
        // Overlong forms are shown as their code point.
        {{0xC0, 0x80}, "U+0000 (control)"},
        {{0xC1, 0xBF}, "U+007F (control)"},
        {{0xE0, 0x80, 0xC1}, "(invalid continuation byte)"},
        {{0xE0, 0x81, 0x81}, "U+0041  A  (3 bytes)"},
        // A surrogate is one lone UTF-16 unit, which UTF-8 text shows as U+FFFD.
        {{0xED, 0xA0, 0x80}, "U+D800  \uFFFD  (3 bytes)"},
        // Beyond U+10FFFF: the computed units are no valid pair.
        {{0xF4, 0x90, 0x80, 0x80}, "U+110000  \uFFFD\uFFFD  (4 bytes)"},
        {{0xF7, 0xBF, 0xBF, 0xBF}, "U+1FFFFF  \uFFFD\uFFFD  (4 bytes)"},
        {{0x80}, "(not a UTF-8 lead byte)"},
        {{0xBF, 0x41}, "(not a UTF-8 lead byte)"},
        {{0xF8, 0x80, 0x80, 0x80, 0x80}, "(not a UTF-8 lead byte)"},
        {{0xFF}, "(not a UTF-8 lead byte)"},
        {{0xC3, 0x41}, "(invalid continuation byte)"},
        {{0xE2, 0x82, 0x41}, "(invalid continuation byte)"},
        {{0xF0, 0x9F, 0x98, 0xC0}, "(invalid continuation byte)"},
        {{0xE2, 0x82}, "(sequence runs past end of file)"},
        {{0xF0, 0x9F, 0x98}, "(sequence runs past end of file)"},
        {{0xC3}, "(sequence runs past end of file)"},
        // Running past the end is found before a bad continuation byte.
        {{0xE2, 0x41}, "(sequence runs past end of file)"},
    };
    // DescribeUtf8 and the Utf8 row must agree, and the row stays enabled even when its text is an
    // error.
    for (const Case& c : cases) {
        EXPECT_EQ(DescribeUtf8(c.bytes.data(), static_cast<std::int64_t>(c.bytes.size())), c.text) << Hex(c.bytes);
        const DecodedRow row = Decode(RowKind::Utf8, c.bytes);
        EXPECT_EQ(row.text, c.text) << Hex(c.bytes);
        EXPECT_TRUE(row.enabled);
    }
}

TEST(InspectorDecodeTest, FormatsTheOffsetInHexAndDecimal)
{
    // Hex is uppercase without padding, and the decimal follows in parentheses after two spaces.
    EXPECT_EQ(FormatOffset(0), "0x0  (0)");
    EXPECT_EQ(FormatOffset(4096), "0x1000  (4096)");
    EXPECT_EQ(FormatOffset(0xABCDEF), "0xABCDEF  (11259375)");
    EXPECT_EQ(FormatOffset(INT64_MAX), "0x7FFFFFFFFFFFFFFF  (9223372036854775807)");
}

// The same bytes read by the compiler's own types and printed by the C
// library, for many random byte patterns in both orders.
template <typename T>
T ReadAs(const Bytes& bytes, bool littleEndian)
{
    // The reference copies bytes straight into a host value, so the file refuses to compile on a
    // big-endian host.
    static_assert(std::endian::native == std::endian::little, "the reference reads host-order values");
    // Takes the first sizeof(T) bytes and reverses them for big-endian, which gives the
    // little-endian host layout of the value.
    Bytes ordered(bytes.begin(), bytes.begin() + sizeof(T));
    if (!littleEndian)
        std::reverse(ordered.begin(), ordered.end());
    T value;
    std::memcpy(&value, ordered.data(), sizeof(T));
    return value;
}

// A 64-byte buffer is enough for the longest %.17g double or 64-bit integer.
std::string Print(const char* format, auto value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

TEST(InspectorDecodeTest, NumbersMatchTheStandardLibraryForRandomBytes)
{
    // A fixed seed repeats the same 20000 patterns on every run, so any failure reproduces.
    std::mt19937_64 random(20240611);
    for (int round = 0; round < 20000; ++round) {
        Bytes bytes(8);
        const std::uint64_t word = random();
        std::memcpy(bytes.data(), &word, 8);
        // Now and then a special float: an infinity, a NaN or a subnormal.
        if (round % 7 == 0) {  // single-precision exponent all ones
            bytes[3] |= 0x7F;
            bytes[2] |= 0x80;
        }
        if (round % 11 == 0) {  // double-precision exponent all ones
            bytes[7] |= 0x7F;
            bytes[6] |= 0xF0;
        }
        // Clearing those bits gives a zero or a subnormal. This runs after the setting above, so
        // round 0 and every 91st round, which match both, end up subnormal.
        if (round % 13 == 0) {  // single-precision subnormal
            bytes[3] &= 0x80;
            bytes[2] &= 0x7F;
        }
        // Labels every failure below with the bytes and the byte order.
        for (const bool order : {Little, Big}) {
            SCOPED_TRACE(Hex(bytes) + (order ? "little" : "big"));
            // %d and %u print the promoted 8-, 16- and 32-bit values; the 64-bit rows use the
            // <cinttypes> macros so that the format fits int64_t.
            EXPECT_EQ(Decode(RowKind::Int8, bytes, order).text, Print("%d", ReadAs<std::int8_t>(bytes, order)));
            EXPECT_EQ(Decode(RowKind::UInt8, bytes, order).text, Print("%u", ReadAs<std::uint8_t>(bytes, order)));
            EXPECT_EQ(Decode(RowKind::Int16, bytes, order).text, Print("%d", ReadAs<std::int16_t>(bytes, order)));
            EXPECT_EQ(Decode(RowKind::UInt16, bytes, order).text, Print("%u", ReadAs<std::uint16_t>(bytes, order)));
            EXPECT_EQ(Decode(RowKind::Int32, bytes, order).text, Print("%d", ReadAs<std::int32_t>(bytes, order)));
            EXPECT_EQ(Decode(RowKind::UInt32, bytes, order).text, Print("%u", ReadAs<std::uint32_t>(bytes, order)));
            EXPECT_EQ(Decode(RowKind::Int64, bytes, order).text,
                      Print("%" PRId64, ReadAs<std::int64_t>(bytes, order)));
            EXPECT_EQ(Decode(RowKind::UInt64, bytes, order).text,
                      Print("%" PRIu64, ReadAs<std::uint64_t>(bytes, order)));
            // The float goes through a double at nine significant digits, enough to tell any two
            // floats apart.
            EXPECT_EQ(Decode(RowKind::Float32, bytes, order).text,
                      Print("%.9g", static_cast<double>(ReadAs<float>(bytes, order))));
            EXPECT_EQ(Decode(RowKind::Float64, bytes, order).text, Print("%.17g", ReadAs<double>(bytes, order)));
        }
    }
}

TEST(InspectorDecodeTest, UnixTimeMatchesTheCalendarForRandomSeconds)
{
    using namespace std::chrono;
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        // Rounds 0 and 1 pin the two ends of the range, 0 and 0xFFFFFFFF; the other rounds use
        // random 32-bit seconds.
        const auto seconds = static_cast<std::uint32_t>(round < 2 ? (round == 0 ? 0u : 0xFFFFFFFFu) : random());
        const sys_seconds time{std::chrono::seconds{seconds}};
        // Flooring to days splits the time into a civil date and a time of day without using the
        // decoder's own arithmetic.
        const sys_days day = floor<days>(time);
        const year_month_day date{day};
        const hh_mm_ss clock{time - day};
        char expected[48];
        std::snprintf(expected, sizeof expected, "%04d-%02u-%02u %02d:%02d:%02d UTC", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                      static_cast<int>(clock.seconds().count()));
        // The seconds are laid out low byte first to match the little-endian read.
        const Bytes bytes{static_cast<std::uint8_t>(seconds), static_cast<std::uint8_t>(seconds >> 8),
                          static_cast<std::uint8_t>(seconds >> 16), static_cast<std::uint8_t>(seconds >> 24)};
        EXPECT_EQ(Decode(RowKind::UnixTime, bytes, Little).text, expected) << seconds;
    }
}

}  // namespace
}  // namespace byteloom
