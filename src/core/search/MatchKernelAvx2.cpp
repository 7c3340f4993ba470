// The AVX2 kernels. This whole file is compiled with -mavx2 (see
// src/core/CMakeLists.txt) and reached only through Avx2MatchKernels, which
// is called after a check of the processor.

#include "core/search/MatchKernel.h"

#include <immintrin.h>

namespace byteloom {
namespace {

// Tests 32 candidate starts at once for the two filter bytes, each folded by OR with its mask and
// compared with the wanted byte.
class Avx2PairProbe {
public:
    static constexpr std::int64_t kWidth = 32;

    explicit Avx2PairProbe(const PreparedPattern& pattern)
        : m_firstMask(_mm256_set1_epi8(static_cast<char>(pattern.FoldMask[pattern.First]))),
          m_firstWant(_mm256_set1_epi8(static_cast<char>(pattern.Folded[pattern.First]))),
          m_secondMask(_mm256_set1_epi8(static_cast<char>(pattern.FoldMask[pattern.Second]))),
          m_secondWant(_mm256_set1_epi8(static_cast<char>(pattern.Folded[pattern.Second])))
    {
    }

    // first and second point at the filter positions of the block's first start; bit k of the
    // result is set when start k of the block matches at both.
    [[nodiscard]] std::uint32_t PairBits(const std::uint8_t* first, const std::uint8_t* second) const
    {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(second));
        const __m256i both = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, m_firstMask), m_firstWant),
                                              _mm256_cmpeq_epi8(_mm256_or_si256(b, m_secondMask), m_secondWant));
        // Each compare gives 0xFF or 0x00 per byte, and movemask gathers their high bits into the
        // 32-bit result.
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(both));
    }

private:
    __m256i m_firstMask;
    __m256i m_firstWant;
    __m256i m_secondMask;
    __m256i m_secondWant;
};

}  // namespace
}  // namespace byteloom

#include "core/search/MatchKernelScan.h"

namespace byteloom {

MatchKernels Avx2MatchKernels()
{
    // Forward, Backward, List and ListRuns, all built on this probe.
    return {&ScanForward<Avx2PairProbe>, &ScanBackward<Avx2PairProbe>, &ListForward<Avx2PairProbe>, &ListRuns<Avx2PairProbe>};
}

}  // namespace byteloom
