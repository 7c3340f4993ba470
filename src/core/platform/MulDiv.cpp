#include "core/platform/MulDiv.h"

#include <limits>

namespace byteloom {

std::int64_t MulDiv(std::int64_t number, std::int64_t numerator, std::int64_t denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = number * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const std::uint64_t magnitude = product < 0 ? 0 - static_cast<std::uint64_t>(product)
                                                : static_cast<std::uint64_t>(product);
    const std::uint64_t divisor =
        denominator < 0 ? 0 - static_cast<std::uint64_t>(denominator) : static_cast<std::uint64_t>(denominator);
    const auto rounded = static_cast<std::int64_t>((magnitude + divisor / 2) / divisor);
    return negative ? -rounded : rounded;
}

int MulDiv(int a, int b, int c)
{
    const std::int64_t result = MulDiv(std::int64_t{a}, std::int64_t{b}, std::int64_t{c});
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}

}  // namespace byteloom
