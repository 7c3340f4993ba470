/*
 * Maps an entropy to a colour by linear interpolation between fixed stops ordered by bits, mixing
 * each colour channel separately and rounding it.
 */
#include "core/stats/EntropyColor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace byteloom {

namespace {

struct ColorStop {
    double Bits;
    std::uint32_t Color;
};

// Stops must stay sorted by Bits with distinct values: the search takes the first stop at or above
// the input, and equal neighbours would divide by zero.
constexpr std::array kStops = {
    ColorStop{0.0, 0x0A1A5C}, ColorStop{3.0, 0x1A9850}, ColorStop{5.5, 0xF2E030},
    ColorStop{7.0, 0xF08A24}, ColorStop{8.0, 0xD7191C},
};

std::uint32_t Channel(std::uint32_t color, int shift) { return (color >> shift) & 0xFF; }

std::uint32_t Mix(std::uint32_t from, std::uint32_t to, double weight)
{
    std::uint32_t mixed = 0;
    for (const int shift : {16, 8, 0}) {
        const double start = Channel(from, shift);
        const double end = Channel(to, shift);
        // Each 8-bit channel moves `weight` of the way and is rounded to nearest; weight 0.5
        // between 0 and 255 gives 128.
        mixed |= static_cast<std::uint32_t>(std::lround(start + (end - start) * weight)) << shift;
    }
    return mixed;
}

}  // namespace

std::uint32_t EntropyColor(double bitsPerByte)
{
    // NaN and infinities become 0 and other values are clamped, so the weight computed below stays
    // in [0, 1].
    const double bits = std::isfinite(bitsPerByte) ? std::clamp(bitsPerByte, 0.0, 8.0) : 0.0;
    for (std::size_t index = 1; index < kStops.size(); ++index) {
        const ColorStop& low = kStops[index - 1];
        const ColorStop& high = kStops[index];
        // For example, 4.25 bits lies between the 3.0 and 5.5 stops, giving weight 0.5.
        if (bits <= high.Bits)
            return Mix(low.Color, high.Color, (bits - low.Bits) / (high.Bits - low.Bits));
    }
    return kStops.back().Color;
}

}  // namespace byteloom
