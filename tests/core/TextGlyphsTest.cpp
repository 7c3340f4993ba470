/*
 * Pins the text column's glyph rule, in which bytes 0x20..0x7E show as themselves and every other
 * byte as '.'. It also checks that TextGlyphs, ShowsAsItself, the clipboard text form and
 * PaintPlan::TextGlyph agree on all 256 bytes.
 */
#include "core/edit/ClipboardForms.h"
#include "core/text/TextGlyphs.h"
#include "core/view/PaintPlan.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace byteloom {
namespace {

TEST(TextGlyphs, PrintableAsciiShowsAsItselfAndEveryOtherByteAsADot)
{
    struct Case {
        std::uint8_t byte;
        char glyph;
    };
    // Byte 0x2E is itself '.', so the glyph alone cannot tell it apart from a replaced byte;
    // ShowsAsItself is what separates the two cases.
    const Case cases[] = {
        {0x00, '.'}, {0x09, '.'}, {0x1F, '.'}, {0x20, ' '}, {0x2E, '.'}, {0x41, 'A'},
        {0x7E, '~'}, {0x7F, '.'}, {0x80, '.'}, {0xA0, '.'}, {0xE9, '.'}, {0xFF, '.'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextGlyphs[c.byte], c.glyph) << int(c.byte);
        EXPECT_EQ(ShowsAsItself(c.byte), c.byte >= 0x20 && c.byte <= 0x7E) << int(c.byte);
    }
    int shown = 0;
    for (int value = 0; value < 256; ++value)
        shown += ShowsAsItself(static_cast<std::uint8_t>(value)) ? 1 : 0;
    // That gives 95 printable bytes, from space to tilde.
    EXPECT_EQ(shown, 0x7E - 0x20 + 1);
}

// The text copied to the clipboard reads exactly as the text column shows the bytes.
TEST(TextGlyphs, TheTextCopyAndTheTextColumnShowEveryByteAlike)
{
    std::array<std::uint8_t, 256> bytes{};
    for (std::size_t value = 0; value < bytes.size(); ++value)
        bytes[value] = static_cast<std::uint8_t>(value);
    // Bytes 0..255 are laid out in order, so copied[value] lines up with TextGlyphs[value], one
    // character per byte.
    const std::string copied = BuildTextForm(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    ASSERT_EQ(copied.size(), bytes.size());
    for (std::size_t value = 0; value < bytes.size(); ++value) {
        EXPECT_EQ(copied[value], TextGlyphs[value]) << value;
        EXPECT_EQ(PaintPlan::TextGlyph(bytes[value]), TextGlyphs[value]) << value;
    }
}

}  // namespace
}  // namespace byteloom
