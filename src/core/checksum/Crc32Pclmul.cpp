#include "core/checksum/Crc32Pclmul.h"

#include <immintrin.h>

// Four 128-bit lanes folded over 64 bytes at a time, then into one lane, then
// reduced to 32 bits (Barrett), after Intel's "Fast CRC Computation for
// Generic Polynomials Using PCLMULQDQ", with the constants of the reflected
// polynomial 0xEDB88320 that zlib uses.
namespace byteloom::crc32pclmul {

namespace {

__m128i Load(const std::uint8_t* data) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data)); }

__m128i Constants(std::uint64_t low, std::uint64_t high)
{
    return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

// x * k.low and x * k.high folded 128 bits forward, with `next` added.
__m128i FoldInto(__m128i x, __m128i k, __m128i next)
{
    const __m128i low = _mm_clmulepi64_si128(x, k, 0x00);
    const __m128i high = _mm_clmulepi64_si128(x, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

}  // namespace

std::uint32_t Fold(std::uint32_t crc, const std::uint8_t* data, std::size_t length)
{
    const __m128i k1k2 = Constants(0x0154442bd4, 0x01c6e41596);
    const __m128i k3k4 = Constants(0x01751997d0, 0x00ccaa009e);
    const __m128i k5k0 = Constants(0x0163cd6124, 0);
    const __m128i poly = Constants(0x01db710641, 0x01f7011641);

    __m128i x1 = _mm_xor_si128(Load(data), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = Load(data + 16);
    __m128i x3 = Load(data + 32);
    __m128i x4 = Load(data + 48);
    data += 64;
    length -= 64;
    while (length >= 64) {
        x1 = FoldInto(x1, k1k2, Load(data));
        x2 = FoldInto(x2, k1k2, Load(data + 16));
        x3 = FoldInto(x3, k1k2, Load(data + 32));
        x4 = FoldInto(x4, k1k2, Load(data + 48));
        data += 64;
        length -= 64;
    }
    x1 = FoldInto(x1, k3k4, x2);
    x1 = FoldInto(x1, k3k4, x3);
    x1 = FoldInto(x1, k3k4, x4);
    while (length >= 16) {
        x1 = FoldInto(x1, k3k4, Load(data));
        data += 16;
        length -= 16;
    }

    // 128 bits to 64.
    const __m128i mask = _mm_setr_epi32(-1, 0, -1, 0);
    __m128i x0 = _mm_clmulepi64_si128(x1, k3k4, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x0);
    x0 = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, mask), k5k0, 0x00), x0);

    // Barrett reduction to 32 bits.
    x0 = _mm_clmulepi64_si128(_mm_and_si128(x1, mask), poly, 0x10);
    x0 = _mm_clmulepi64_si128(_mm_and_si128(x0, mask), poly, 0x00);
    x1 = _mm_xor_si128(x1, x0);
    return static_cast<std::uint32_t>(_mm_extract_epi32(x1, 1));
}

}  // namespace byteloom::crc32pclmul
