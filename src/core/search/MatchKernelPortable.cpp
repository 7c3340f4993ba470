// The portable kernels: the scan loops of the vector kernels over eight bytes
// held in a 64-bit integer, for processors without SSE2 or AVX2 kernels.
#include "core/search/MatchKernel.h"

#include <bit>
#include <cstring>

namespace byteloom {
namespace {

static_assert(std::endian::native == std::endian::little, "the byte at the lowest address is the lowest byte");

class PortablePairProbe {
public:
    static constexpr std::int64_t kWidth = 8;

    explicit PortablePairProbe(const PreparedPattern& pattern)
        : m_firstMask(Spread(pattern.FoldMask[pattern.First])),
          m_firstWant(Spread(pattern.Folded[pattern.First])),
          m_secondMask(Spread(pattern.FoldMask[pattern.Second])),
          m_secondWant(Spread(pattern.Folded[pattern.Second]))
    {
    }

    [[nodiscard]] std::uint32_t PairBits(const std::uint8_t* first, const std::uint8_t* second) const
    {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, first, 8);
        std::memcpy(&b, second, 8);
        const std::uint64_t both =
            ZeroBytes((a | m_firstMask) ^ m_firstWant) & ZeroBytes((b | m_secondMask) ^ m_secondWant);
        // The high bit of byte k, at bit 8k + 7, moves to bit k: after the
        // shift, the multiply puts bit 8k at 49 + k, and no two of its
        // partial products share a bit, so nothing carries.
        return static_cast<std::uint32_t>((((both >> 7) * 0x0002040810204081ULL) >> 49) & 0xFF);
    }

private:
    static constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;

    [[nodiscard]] static std::uint64_t Spread(std::uint8_t byte) { return 0x0101010101010101ULL * std::uint64_t{byte}; }

    // The high bit set in exactly the bytes of x that are zero: the low seven
    // bits of a byte plus 0x7F reach bit 7 without carrying into the next byte.
    [[nodiscard]] static std::uint64_t ZeroBytes(std::uint64_t x) { return ~(((x & kLow7) + kLow7) | x | kLow7); }

    std::uint64_t m_firstMask;
    std::uint64_t m_firstWant;
    std::uint64_t m_secondMask;
    std::uint64_t m_secondWant;
};

}  // namespace
}  // namespace byteloom

#include "core/search/MatchKernelScan.h"

namespace byteloom {

MatchKernels PortableMatchKernels()
{
    return {&ScanForward<PortablePairProbe>, &ScanBackward<PortablePairProbe>, &ListForward<PortablePairProbe>, &ListRuns<PortablePairProbe>};
}

}  // namespace byteloom
