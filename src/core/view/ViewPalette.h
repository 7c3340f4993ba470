/*
 * Defines an 8-bit RGB colour and the hex view's fixed colours, which PaintPlan uses for its fills
 * and glyph layers.
 */
#pragma once

#include <cstdint>

namespace byteloom {

struct Rgb {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The hex view's colours.
namespace palette {
inline constexpr Rgb ClientBackground{255, 255, 255};
inline constexpr Rgb OffsetBand{246, 247, 250};
inline constexpr Rgb Stripe{249, 250, 252};
inline constexpr Rgb HeaderBand{238, 241, 246};
inline constexpr Rgb Separator{220, 225, 233};
inline constexpr Rgb HeaderLabel{112, 120, 138};
inline constexpr Rgb RowOffset{96, 108, 134};
// Build picks Focused or Unfocused for the caret fill and focus labels, depending on whether the
// view has focus.
inline constexpr Rgb Focused{30, 96, 220};
inline constexpr Rgb Unfocused{150, 156, 168};
inline constexpr Rgb Selection{207, 225, 253};
inline constexpr Rgb CaretOutline{150, 180, 236};
inline constexpr Rgb GlyphNormal{28, 32, 40};
inline constexpr Rgb GlyphDim{180, 186, 196};
inline constexpr Rgb GlyphChanged{206, 38, 52};
// Used for the glyph under a block caret, on top of the focus fill.
inline constexpr Rgb GlyphOnCaret{255, 255, 255};
inline constexpr Rgb EmptyHint{150, 156, 168};
}  // namespace palette

}  // namespace byteloom
