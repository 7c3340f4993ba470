#pragma once

#include <cstdint>

namespace byteloom {

// number × numerator ÷ denominator with a 128-bit intermediate, rounded to
// the nearest integer with halves away from zero; -1 when the denominator is
// 0 or the result does not fit in 64 bits. No input overflows.
[[nodiscard]] std::int64_t MulDiv(std::int64_t number, std::int64_t numerator, std::int64_t denominator);

// The same for 32-bit pixel sizes; -1 also when the result does not fit in 32 bits.
[[nodiscard]] int MulDiv(int a, int b, int c);

}  // namespace byteloom
