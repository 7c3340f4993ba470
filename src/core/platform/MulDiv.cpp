#include "core/platform/MulDiv.h"

#include <limits>

namespace byteloom {

std::int64_t MulDiv(std::int64_t number, std::int64_t numerator, std::int64_t denominator)
{
    if (denominator == 0)
        return -1;
    // The product of two 64-bit numbers takes up to 127 bits; the magnitudes
    // are worked out unsigned so that not even the most negative input overflows.
    using Wide = unsigned __int128;
    const __int128 product = static_cast<__int128>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const Wide magnitude = product < 0 ? Wide{0} - static_cast<Wide>(product) : static_cast<Wide>(product);
    const Wide divisor = denominator < 0 ? Wide{0} - static_cast<Wide>(static_cast<__int128>(denominator))
                                         : static_cast<Wide>(denominator);
    const Wide rounded = (magnitude + divisor / 2) / divisor;
    const Wide largest = static_cast<Wide>(std::numeric_limits<std::int64_t>::max());
    if (rounded > largest + (negative ? 1 : 0))
        return -1;
    const auto low = static_cast<std::uint64_t>(rounded);
    return static_cast<std::int64_t>(negative ? 0 - low : low);
}

int MulDiv(int a, int b, int c)
{
    const std::int64_t result = MulDiv(std::int64_t{a}, std::int64_t{b}, std::int64_t{c});
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}

}  // namespace byteloom
