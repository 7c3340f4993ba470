#pragma once

#include <cstddef>
#include <cstdint>

// CRC-32 (zlib's) by carry-less multiplication (Crc32Pclmul.cpp, built for
// PCLMULQDQ and SSE4.1); only called once the processor has said it has both.
namespace byteloom::crc32pclmul {

// At least this many bytes, a multiple of 16, go to Fold.
inline constexpr std::size_t kMinimumLength = 64;

// Folds `length` bytes (>= kMinimumLength, a multiple of 16) into `crc`, the
// inverted running value zlib keeps, and returns the new inverted value.
[[nodiscard]] std::uint32_t Fold(std::uint32_t crc, const std::uint8_t* data, std::size_t length);

}  // namespace byteloom::crc32pclmul
