#pragma once

#include <cstdint>

namespace byteloom {

// The most bytes one read or write call of a load or a save moves; progress
// is reported after each such chunk.
inline constexpr std::int64_t MaxFileChunk = 0x4000000;

}  // namespace byteloom
