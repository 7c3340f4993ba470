#pragma once

#include <cstdint>

namespace byteloom {

// How common a byte value is in typical files (executables, libraries and
// their text): 0 for the rarest, 255 for the most common (0x00). The matchers
// filter on the two pattern bytes least likely to occur, so that the filter
// rarely stops on binaries where 00 and FF fill whole pages. With folding a
// letter counts as common as its commoner case.
[[nodiscard]] int ByteCommonness(std::uint8_t byte, bool fold);

}  // namespace byteloom
