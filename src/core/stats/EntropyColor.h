#pragma once

#include <cstdint>

namespace byteloom {

// The colour of an entropy (0 to 8 bits per byte) on the strip and its
// legend, as 0xRRGGBB: dark blue for runs of one value, through green (text,
// tables) and yellow (machine code) to red for compressed or encrypted bytes.
[[nodiscard]] std::uint32_t EntropyColor(double bitsPerByte);

}  // namespace byteloom
