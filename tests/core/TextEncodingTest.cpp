/*
 * Checks that the Windows-1252 tables map both ways, and that UTF-16 text encodes to UTF-8 with
 * lone surrogates replaced by EF BF BD.
 */
#include "core/text/Utf8.h"
#include "core/text/Windows1252.h"

#include <gtest/gtest.h>

namespace byteloom {
namespace {

TEST(Windows1252Test, EveryByteRoundTripsThroughItsCharacter)
{
    // A round trip over all 256 bytes shows that each byte maps to its own character, and that the
    // reverse table knows each of those characters.
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        EXPECT_EQ(UnicodeToWindows1252(Windows1252ToUnicode(byte)), byte) << value;
    }
}

TEST(Windows1252Test, MapsTheCodePagesOwnCharacters)
{
    EXPECT_EQ(Windows1252ToUnicode(0x80), u'\u20AC');
    EXPECT_EQ(Windows1252ToUnicode(0x9F), u'\u0178');
    EXPECT_EQ(Windows1252ToUnicode(0xE9), u'\u00E9');
    // Byte 0x81 has no character of its own in the code page and maps to the control code of the
    // same value.
    EXPECT_EQ(Windows1252ToUnicode(0x81), u'\u0081');
    EXPECT_EQ(UnicodeToWindows1252(u'\u2122'), 0x99);
    // Characters outside the code page have no byte, not even a look-alike.
    EXPECT_EQ(UnicodeToWindows1252(u'\u0100'), std::nullopt);
    // U+0080 has no byte, because 0x80 maps to the euro sign and nothing else maps back to 0x80.
    EXPECT_EQ(UnicodeToWindows1252(u'\u0080'), std::nullopt);
    EXPECT_EQ(UnicodeToWindows1252(u'\u4E2D'), std::nullopt);
}

TEST(Utf8Test, EncodesEveryLengthAndReplacesLoneSurrogates)
{
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    // The rows cover 1-, 2-, 3- and 4-byte sequences and keep an embedded NUL. A high surrogate
    // followed by a valid pair is replaced alone, and the pair then encodes normally.
    const Case cases[] = {
        {u"", ""},
        {u"A\r\n", "A\r\n"},
        {std::u16string(1, u'\0'), std::string(1, '\0')},
        {u"\u00E9", "\xC3\xA9"},
        {u"\u20AC", "\xE2\x82\xAC"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::u16string(1, char16_t(0xD800)), "\xEF\xBF\xBD"},
        {std::u16string{char16_t(0xDC00), u'x'}, "\xEF\xBF\xBDx"},
        {std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf16ToUtf8(c.text), c.bytes);
}

}  // namespace
}  // namespace byteloom
