// The SSE2 kernels, which every x86-64 processor runs.
#include "core/search/MatchKernel.h"

#include <emmintrin.h>

namespace byteloom {
namespace {

// Holds the two filter bytes broadcast to all 16 lanes. Each data byte is ORed with its fold mask
// and then compared with the folded byte. With mask 0x20, both 'A' (0x41) and 'a' (0x61) become
// 0x61; with mask 0 the compare is exact.
class Sse2PairProbe {
public:
    // One candidate start per byte lane of an __m128i.
    static constexpr std::int64_t kWidth = 16;

    explicit Sse2PairProbe(const PreparedPattern& pattern)
        : m_firstMask(_mm_set1_epi8(static_cast<char>(pattern.FoldMask[pattern.First]))),
          m_firstWant(_mm_set1_epi8(static_cast<char>(pattern.Folded[pattern.First]))),
          m_secondMask(_mm_set1_epi8(static_cast<char>(pattern.FoldMask[pattern.Second]))),
          m_secondWant(_mm_set1_epi8(static_cast<char>(pattern.Folded[pattern.Second])))
    {
    }

    // Loads 16 unaligned bytes at each pointer. Bit i is set only when first[i] passes the first
    // filter byte and second[i] passes the second.
    [[nodiscard]] std::uint32_t PairBits(const std::uint8_t* first, const std::uint8_t* second) const
    {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second));
        const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, m_firstMask), m_firstWant),
                                           _mm_cmpeq_epi8(_mm_or_si128(b, m_secondMask), m_secondWant));
        // Each lane of `both` is 0xFF or 0, so bit i copies lane i and bits 16 to 31 stay zero.
        return static_cast<std::uint32_t>(_mm_movemask_epi8(both));
    }

private:
    __m128i m_firstMask;
    __m128i m_firstWant;
    __m128i m_secondMask;
    __m128i m_secondWant;
};

}  // namespace
}  // namespace byteloom

#include "core/search/MatchKernelScan.h"

namespace byteloom {

MatchKernels Sse2MatchKernels()
{
    // Brace initialisation fills MatchKernels in its member order, so this list must follow that
    // order.
    return {&ScanForward<Sse2PairProbe>, &ScanBackward<Sse2PairProbe>, &ListForward<Sse2PairProbe>, &ListRuns<Sse2PairProbe>};
}

}  // namespace byteloom
