/*
 * Tests the text-to-bytes side of the inspector. `ParseValue` turns typed text for a row kind into
 * an `EncodedValue` of that row's width, in the chosen byte order, or refuses it. The cases pin
 * the accepted grammar and ranges per kind, and the texts that must be refused. `ConvertUnsigned`
 * is checked against the C library's `wcstoull`, and `IsNumberSpace` against `iswspace` over every
 * UTF-16 unit. Round trips confirm that what `DecodeRow` shows can be typed back into the same
 * bytes, and `DecideValueWrite` is checked to write only when the value fits inside the data.
 */
#include "core/inspector/ValueDecoders.h"
#include "core/inspector/ValueParsers.h"
#include "core/text/NumberText.h"
#include "core/text/Utf8.h"
#include "core/text/Windows1252.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <random>
#include <string>
#include <vector>

namespace byteloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Names for the `littleEndian` flag taken by the parsers and decoders.
constexpr bool Little = true;
constexpr bool Big = false;

// Used only to label failure messages: every non-ASCII unit becomes '?', so the result cannot be
// turned back into the text.
std::string Narrow(std::u16string_view text)
{
    std::string narrow;
    for (const char16_t unit : text)
        narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
    return narrow;
}

// Returns just the first `count` bytes, and checks that `count` always equals `RowWidth` for the
// kind: an accepted value fills its row exactly.
std::optional<Bytes> Parse(RowKind kind, std::u16string_view text, bool littleEndian = Little)
{
    const std::optional<EncodedValue> value = ParseValue(kind, text, littleEndian);
    if (!value)
        return std::nullopt;
    EXPECT_EQ(value->count, RowWidth(kind));
    return Bytes(value->bytes.begin(), value->bytes.begin() + value->count);
}

struct Accepted {
    RowKind kind;
    std::u16string_view text;
    // Expected bytes are given in little-endian order, which is `Parse`'s default.
    Bytes bytes;  // little-endian
};

TEST(InspectorParseTest, AcceptsValuesInEachRowsRange)
{
    // Notable rules: a sign may precede hex, so Int8 "-0x80" is -128, which is 0x80. Leading zeros
    // stay decimal ("007" is 7). Binary ignores spaces between its digits (" 1 1 " is 3). Floats
    // saturate rather than refuse: 1e39 is infinity in Float32, and 1e-50 becomes 0. Character
    // maps through Windows-1252, so U+20AC becomes 0x80, while U+0081 passes through as 0x81.
    const Accepted cases[] = {
        {RowKind::Int8, u"-128", {0x80}},
        {RowKind::Int8, u"127", {0x7F}},
        {RowKind::Int8, u"0x7F", {0x7F}},
        {RowKind::Int8, u"+5", {0x05}},
        {RowKind::Int8, u" \t42\r\n ", {0x2A}},
        {RowKind::Int8, u"-0", {0x00}},
        {RowKind::Int8, u"-0x80", {0x80}},
        {RowKind::UInt8, u"255", {0xFF}},
        {RowKind::UInt8, u"0xff", {0xFF}},
        {RowKind::UInt8, u"0XFF", {0xFF}},
        {RowKind::UInt8, u"007", {0x07}},
        {RowKind::Int16, u"258", {0x02, 0x01}},
        {RowKind::Int16, u"-32768", {0x00, 0x80}},
        {RowKind::UInt16, u"65535", {0xFF, 0xFF}},
        {RowKind::Int32, u"0x10", {0x10, 0, 0, 0}},
        {RowKind::Int32, u"-2147483648", {0, 0, 0, 0x80}},
        {RowKind::UInt32, u"4294967295", {0xFF, 0xFF, 0xFF, 0xFF}},
        {RowKind::Int64, u"-9223372036854775808", {0, 0, 0, 0, 0, 0, 0, 0x80}},
        {RowKind::Int64, u"9223372036854775807", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {RowKind::UInt64, u"18446744073709551615", Bytes(8, 0xFF)},
        {RowKind::UInt64, u"0xFFFFFFFFFFFFFFFF", Bytes(8, 0xFF)},
        {RowKind::UInt64, u"0x1F", {0x1F, 0, 0, 0, 0, 0, 0, 0}},
        {RowKind::UInt16, u"+0xBEEF", {0xEF, 0xBE}},
        {RowKind::Binary, u"1", {0x01}},
        {RowKind::Binary, u"101", {0x05}},
        {RowKind::Binary, u"0000 0001", {0x01}},
        {RowKind::Binary, u"1010 0101", {0xA5}},
        {RowKind::Binary, u"11111111", {0xFF}},
        {RowKind::Binary, u" 1 1 ", {0x03}},
        {RowKind::Float32, u"1", {0x00, 0x00, 0x80, 0x3F}},
        {RowKind::Float32, u"1e39", {0x00, 0x00, 0x80, 0x7F}},
        {RowKind::Float32, u"-1e39", {0x00, 0x00, 0x80, 0xFF}},
        {RowKind::Float32, u"3.4028235e38", {0xFF, 0xFF, 0x7F, 0x7F}},
        {RowKind::Float32, u"0.1", {0xCD, 0xCC, 0xCC, 0x3D}},
        {RowKind::Float32, u"1e-50", {0x00, 0x00, 0x00, 0x00}},
        {RowKind::Float32, u" 0x1p-2\t", {0x00, 0x00, 0x80, 0x3E}},
        {RowKind::Float32, u"INF", {0x00, 0x00, 0x80, 0x7F}},
        {RowKind::Float64, u"-0", {0, 0, 0, 0, 0, 0, 0, 0x80}},
        {RowKind::Float64, u"0.1", {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}},
        {RowKind::Float64, u"1e400", {0, 0, 0, 0, 0, 0, 0xF0, 0x7F}},
        {RowKind::Float64, u"-Infinity", {0, 0, 0, 0, 0, 0, 0xF0, 0xFF}},
        {RowKind::Float64, u"+.5", {0, 0, 0, 0, 0, 0, 0xE0, 0x3F}},
        {RowKind::Float64, u"5.", {0, 0, 0, 0, 0, 0, 0x14, 0x40}},
        {RowKind::Float64, u"0X1.8P1", {0, 0, 0, 0, 0, 0, 0x08, 0x40}},
        {RowKind::Float64, u"4.9406564584124654e-324", {0x01, 0, 0, 0, 0, 0, 0, 0}},
        {RowKind::Character, u"A", {0x41}},
        {RowKind::Character, u" ", {0x20}},
        {RowKind::Character, u"\u20AC", {0x80}},
        {RowKind::Character, u"\u00E9", {0xE9}},
        {RowKind::Character, u"\u0081", {0x81}},
    };
    for (const Accepted& c : cases) {
        // The trace names each case by its text and its numeric kind, since one loop runs all of
        // them.
        SCOPED_TRACE(Narrow(c.text) + " kind " + std::to_string(static_cast<int>(c.kind)));
        EXPECT_EQ(Parse(c.kind, c.text), c.bytes);
    }
}

TEST(InspectorParseTest, ParsesNotANumberWithItsSign)
{
    // Each spelling must give a NaN whatever its payload text, and keep the sign when one is
    // typed.
    for (const std::u16string_view text : {u"nan", u"NaN(123)", u" -nan "}) {
        const auto bytes = Parse(RowKind::Float64, text);
        ASSERT_TRUE(bytes.has_value()) << Narrow(text);
        // In little-endian Float64, byte 6 holds the low four exponent bits and the top fraction
        // bits. The mask 0xF8 requires the exponent to be all ones and the top fraction bit to be
        // set, and bit 7 of byte 7 is the sign.
        EXPECT_EQ((*bytes)[6] & 0xF8, 0xF8) << Narrow(text);
        EXPECT_EQ(((*bytes)[7] & 0x80) != 0, text.find(u'-') != std::u16string_view::npos) << Narrow(text);
    }
    const auto single = Parse(RowKind::Float32, u"nan");
    ASSERT_TRUE(single.has_value());
    // A single-precision NaN decodes back as plain "nan", which the round-trip test below relies
    // on when it skips NaNs.
    EXPECT_EQ(DecodeRow(RowKind::Float32, single->data(), 4, Little).text, "nan");
}

TEST(InspectorParseTest, RefusesTextsOutsideTheRowsGrammarOrRange)
{
    struct Refused {
        RowKind kind;
        std::u16string_view text;
    };
    // Refusals worth noting: hex gets no two's-complement reading (Int8 "0x80" is 128, too large).
    // Any minus refuses an unsigned row, even "-0". Non-ASCII digits and the no-break space are
    // refused. Binary allows at most 8 digits, a space but not a tab, and no "0b". The embedded
    // null shows that the whole view is parsed, not a C string. Character refuses anything outside
    // Windows-1252, and the UTF-8 and Unix time rows refuse everything.
    const Refused cases[] = {
        {RowKind::Int8, u"128"},
        {RowKind::Int8, u"-129"},
        {RowKind::Int8, u"0x80"},
        {RowKind::Int8, u"1.5"},
        {RowKind::Int8, u"abc"},
        {RowKind::Int8, u"-"},
        {RowKind::Int8, u"+"},
        {RowKind::Int8, u""},
        {RowKind::Int8, u"   "},
        {RowKind::Int8, u"--5"},
        {RowKind::Int8, u"4 2"},
        {RowKind::Int8, u"42x"},
        {RowKind::Int8, u"\u0664\u0662"},
        {RowKind::Int8, u"\u00A042"},
        {RowKind::Int8, u"-0x"},
        {RowKind::UInt8, u"-1"},
        {RowKind::UInt8, u"-0"},
        {RowKind::UInt8, u"256"},
        {RowKind::UInt8, u"0x100"},
        {RowKind::UInt8, u"0xg"},
        {RowKind::Int16, u"32768"},
        {RowKind::Int16, u"0x0x"},
        {RowKind::UInt16, u"65536"},
        {RowKind::Int32, u"2147483648"},
        {RowKind::Int32, u"0x-1"},
        // After the sign and the prefix only digits: none of the conversion's
        // own white space, second sign or second "0x".
        {RowKind::UInt64, u"+-1"},
        {RowKind::UInt64, u"0x-1"},
        {RowKind::UInt64, u"0x+1"},
        {RowKind::Int8, u"- 5"},
        {RowKind::Int8, u"+ 5"},
        {RowKind::Int8, u"-+5"},
        {RowKind::UInt8, u"0x 5"},
        {RowKind::UInt8, u"0x\t5"},
        {RowKind::Int16, u"0x0x10"},
        {RowKind::UInt32, u"0x0X5"},
        {RowKind::Int64, u"-0x-8000000000000000"},
        {RowKind::Int64, u"--9223372036854775808"},
        {RowKind::UInt32, u"4294967296"},
        {RowKind::Int64, u"9223372036854775808"},
        {RowKind::Int64, u"-9223372036854775809"},
        {RowKind::Int64, u"0x8000000000000000"},
        {RowKind::UInt64, u"18446744073709551616"},
        {RowKind::UInt64, u"0x10000000000000000"},
        {RowKind::UInt64, u"99999999999999999999999"},
        {RowKind::UInt64, u"-99999999999999999999999"},
        {RowKind::Binary, u""},
        {RowKind::Binary, u"   "},
        {RowKind::Binary, u"111111111"},
        {RowKind::Binary, u"2"},
        {RowKind::Binary, u"0b1"},
        {RowKind::Binary, u"1\t0"},
        {RowKind::Float32, u""},
        {RowKind::Float32, u"1.5f"},
        {RowKind::Float32, u"1,5"},
        {RowKind::Float32, u"1e"},
        {RowKind::Float32, u"0x"},
        {RowKind::Float32, u"0x1p"},
        {RowKind::Float64, u"--1"},
        {RowKind::Float64, u"+-1"},
        {RowKind::Float64, u"infinit"},
        {RowKind::Float64, u"nan("},
        {RowKind::Float64, u"."},
        {RowKind::Float64, u"1 2"},
        {RowKind::Float64, u"\u0661"},
        {RowKind::Float64, std::u16string_view(u"1\0", 2)},
        {RowKind::Character, u""},
        {RowKind::Character, u"AB"},
        {RowKind::Character, u"\u0100"},
        {RowKind::Character, u"\u4E2D"},
        {RowKind::Character, u"\U0001F600"},
        {RowKind::Utf8, u"A"},
        {RowKind::UnixTime, u"0"},
    };
    // Each text must be refused for its kind; the failure message gives the narrowed text and the
    // kind number.
    for (const Refused& c : cases)
        EXPECT_FALSE(ParseValue(c.kind, c.text, Little).has_value())
            << Narrow(c.text) << " kind " << static_cast<int>(c.kind);
}

TEST(InspectorParseTest, ZeroXAloneIsRefusedInEveryIntegerRowAndAPrefixedNumberIsHex)
{
    // The loop assumes that Int8 through UInt64 are contiguous in `RowKind`.
    for (int number = static_cast<int>(RowKind::Int8); number <= static_cast<int>(RowKind::UInt64); ++number) {
        const auto kind = static_cast<RowKind>(number);
        // A prefix with no digits after it is refused rather than read as zero, with or without
        // surrounding spaces or a sign.
        EXPECT_FALSE(ParseValue(kind, u"0x", Little).has_value()) << number;
        EXPECT_FALSE(ParseValue(kind, u" 0X ", Little).has_value()) << number;
        EXPECT_FALSE(ParseValue(kind, u"+0x", Little).has_value()) << number;
        const auto bytes = Parse(kind, u"0x1F");
        ASSERT_TRUE(bytes.has_value()) << number;
        // 0x1F is 31, found in byte 0 because the order is little-endian.
        EXPECT_EQ((*bytes)[0], 31) << number;
    }
}

TEST(InspectorParseTest, BigEndianReversesMultiByteValuesOnly)
{
    // 258 is 0x0102, so big-endian gives 01 02. The one-byte rows (Int8, Binary) come out the same
    // in either order.
    EXPECT_EQ(Parse(RowKind::Int16, u"258", Big), (Bytes{0x01, 0x02}));
    EXPECT_EQ(Parse(RowKind::UInt32, u"0x01020304", Big), (Bytes{0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(Parse(RowKind::UInt32, u"0x01020304", Little), (Bytes{0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(Parse(RowKind::Float32, u"1", Big), (Bytes{0x3F, 0x80, 0x00, 0x00}));
    EXPECT_EQ(Parse(RowKind::Float64, u"-0", Big), (Bytes{0x80, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Parse(RowKind::Int8, u"-2", Big), (Bytes{0xFE}));
    EXPECT_EQ(Parse(RowKind::Binary, u"1", Big), (Bytes{0x01}));
}

TEST(InspectorParseTest, SignedAndUnsignedParsersHonourTheirLimits)
{
    // Bounds are inclusive: -10 is accepted for [-10, 10] and -11 is not. Hex counts against the
    // same bounds (0xA is 10), and INT64_MIN itself is reachable.
    EXPECT_EQ(ParseSigned(u"-10", -10, 10), -10);
    EXPECT_EQ(ParseSigned(u"-11", -10, 10), std::nullopt);
    EXPECT_EQ(ParseSigned(u"11", -10, 10), std::nullopt);
    EXPECT_EQ(ParseSigned(u"0xA", -10, 10), 10);
    EXPECT_EQ(ParseSigned(u"-9223372036854775808", INT64_MIN, INT64_MAX), INT64_MIN);
    EXPECT_EQ(ParseUnsigned(u"10", 10), 10u);
    EXPECT_EQ(ParseUnsigned(u"11", 10), std::nullopt);
    // The unsigned form takes only a maximum and accepts a leading plus sign before a hex prefix.
    EXPECT_EQ(ParseUnsigned(u"+0xa", 10), 10u);
}

TEST(InspectorParseTest, TrimsExactlyTheCLocalesWhiteSpace)
{
    // The test program runs in the C locale.
    for (std::uint32_t unit = 0; unit <= 0xFFFF; ++unit)
        EXPECT_EQ(IsNumberSpace(static_cast<char16_t>(unit)), std::iswspace(static_cast<wint_t>(unit)) != 0) << unit;
    // Only the ends are trimmed: the space inside "12 3" stays.
    EXPECT_EQ(TrimNumberSpace(u" \t\n\v\f\r12 3\r\n"), u"12 3");
    // U+00A0 and U+3000 are not white space in the C locale, so nothing is trimmed here.
    EXPECT_EQ(TrimNumberSpace(u"\u00A012\u3000"), u"\u00A012\u3000");
    // Text made only of white space trims to empty.
    EXPECT_EQ(TrimNumberSpace(u" \t "), u"");
}

// Random texts through the conversion and through the C library's wcstoull:
// the value, the units used and the overflow report agree.
TEST(InspectorParseTest, ConversionAgreesWithWcstoull)
{
    // The alphabet mixes digits, hex letters, a letter that is valid in neither base, prefix
    // letters, signs and spaces, so invalid input and early stops happen often.
    const std::u16string alphabet = u"0123456789abcdefgxX+- \t9FfZ";
    std::mt19937 random(99);
    for (int round = 0; round < 50000; ++round) {
        std::u16string text;
        // Every 50th text is 18 to 25 characters long, so runs of digits can exceed 64 bits and
        // report overflow; the rest are 0 to 7 characters.
        const std::size_t length = round % 50 == 0 ? 18 + random() % 8 : random() % 8;
        for (std::size_t index = 0; index < length; ++index)
            text.push_back(alphabet[random() % alphabet.size()]);
        // A third of the texts get a leading "0x", which exercises how the prefix is handled in
        // base 10 and in base 16.
        if (round % 3 == 0)
            text.insert(0, u"0x");
        for (const int base : {10, 16}) {
            // A unit-by-unit copy, which is exact because the alphabet is ASCII.
            const std::wstring wide(text.begin(), text.end());
            wchar_t* end = nullptr;
            // `wcstoull` sets `errno` only on failure, so it must be cleared first for the ERANGE
            // check to mean anything.
            errno = 0;
            const unsigned long long expected = std::wcstoull(wide.c_str(), &end, base);
            const bool overflow = errno == ERANGE;
            const UnsignedConversion conversion = ConvertUnsigned(text, base);
            SCOPED_TRACE(Narrow(text) + " base " + std::to_string(base));
            // `used` must count the same units that `wcstoull` consumes, including leading space,
            // sign and prefix; 0 means no number was found.
            EXPECT_EQ(conversion.used, static_cast<std::size_t>(end - wide.c_str()));
            EXPECT_EQ(conversion.overflow, overflow);
            // On overflow both must give the same value, since `wcstoull` returns ULLONG_MAX in
            // that case.
            EXPECT_EQ(conversion.value, expected);
        }
    }
}

// What a row shows, typed back into it, writes the same bytes.
TEST(InspectorParseTest, DecodedTextsParseBackToTheirBytes)
{
    std::mt19937_64 random(5);
    for (int round = 0; round < 20000; ++round) {
        Bytes bytes(8);
        // One 64-bit word supplies 8 bytes, enough for the widest row.
        const std::uint64_t word = random();
        for (std::size_t index = 0; index < 8; ++index)
            bytes[index] = static_cast<std::uint8_t>(word >> (8 * index));
        for (const bool order : {Little, Big}) {
            // This covers every kind from 0 up to Float64, the rows whose shown text the test
            // widens byte by byte; that widening keeps only ASCII text intact.
            for (int number = 0; number <= static_cast<int>(RowKind::Float64); ++number) {
                const auto kind = static_cast<RowKind>(number);
                const DecodedRow row = DecodeRow(kind, bytes.data(), 8, order);
                // The row reads only its first `RowWidth` bytes, so only those must come back.
                const Bytes original(bytes.begin(), bytes.begin() + RowWidth(kind));
                // NaNs keep their sign but not their payload.
                if (row.text.ends_with("nan"))
                    continue;
                const std::u16string typed(row.text.begin(), row.text.end());
                EXPECT_EQ(Parse(kind, typed, order), original) << row.text << " kind " << number;
            }
        }
    }
}

TEST(InspectorParseTest, EveryShownCharacterTypesBackToItsByte)
{
    // This covers 0x20 to 0xFF, the bytes the Character row shows, skipping 0x7F. Each must decode
    // to its Windows-1252 character as UTF-8, and that character must parse back to the same byte.
    for (int value = 0x20; value <= 0xFF; ++value) {
        if (value == 0x7F)
            continue;
        const auto byte = static_cast<std::uint8_t>(value);
        const char16_t unit = Windows1252ToUnicode(byte);
        EXPECT_EQ(DecodeRow(RowKind::Character, &byte, 1, Little).text, Utf16ToUtf8(std::u16string(1, unit)));
        EXPECT_EQ(Parse(RowKind::Character, std::u16string(1, unit)), Bytes{byte}) << value;
    }
}

TEST(InspectorParseTest, WritesOnlyWhenTheValueFitsBeforeTheEnd)
{
    // Offset 6 plus width 4 equals size 10: the value fits exactly. 0x01020304 little-endian is 04
    // 03 02 01.
    const auto write = DecideValueWrite(RowKind::Int32, u"0x01020304", Little, 6, 10);
    ASSERT_TRUE(write.has_value());
    EXPECT_EQ(write->offset, 6);
    EXPECT_EQ(write->count, 4);
    EXPECT_EQ(Bytes(write->bytes.begin(), write->bytes.begin() + 4), (Bytes{0x04, 0x03, 0x02, 0x01}));

    // 7 + 4 = 11 exceeds 10, so the write is refused even though the text is valid.
    EXPECT_FALSE(DecideValueWrite(RowKind::Int32, u"1", Little, 7, 10).has_value());
    EXPECT_FALSE(DecideValueWrite(RowKind::UInt8, u"1", Little, 10, 10).has_value());
    EXPECT_FALSE(DecideValueWrite(RowKind::UInt8, u"1", Little, 0, 0).has_value());
    // Offsets are checked at both ends: a negative offset is refused, and so is an offset equal to
    // the size.
    EXPECT_FALSE(DecideValueWrite(RowKind::UInt8, u"1", Little, -1, 10).has_value());
    EXPECT_FALSE(DecideValueWrite(RowKind::UInt8, u"1", Little, INT64_MAX, 10).has_value());
    // INT64_MAX - 4 + 8 cannot be represented, so the bounds check must refuse this without the
    // sum wrapping around.
    EXPECT_FALSE(DecideValueWrite(RowKind::UInt64, u"1", Little, INT64_MAX - 4, INT64_MAX).has_value());
    EXPECT_FALSE(DecideValueWrite(RowKind::UInt8, u"256", Little, 0, 10).has_value());
    EXPECT_FALSE(DecideValueWrite(RowKind::Utf8, u"A", Little, 0, 10).has_value());
    // The last byte, offset 9 of 10, is writable; a one-byte value ignores the big-endian flag.
    const auto last = DecideValueWrite(RowKind::UInt8, u"255", Big, 9, 10);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->offset, 9);
    EXPECT_EQ(last->count, 1);
    EXPECT_EQ(last->bytes[0], 0xFF);
}

}  // namespace
}  // namespace byteloom
