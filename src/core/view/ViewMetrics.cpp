#include "core/view/ViewMetrics.h"

#include <cstdint>
#include <limits>

namespace byteloom {

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = product < 0 ? -product : product;
    const std::int64_t divisor = c < 0 ? -static_cast<std::int64_t>(c) : c;
    const std::int64_t quotient = (magnitude + divisor / 2) / divisor;
    const std::int64_t result = negative ? -quotient : quotient;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}

ViewMetrics ViewMetrics::FromFont(int fontHeight, int zeroAdvance, int dpi)
{
    dpi = UsableDpi(dpi);
    ViewMetrics metrics;
    metrics.CharWidth = zeroAdvance;
    metrics.RowHeight = fontHeight + MulDiv(4, dpi, 96);
    metrics.HeaderHeight = metrics.RowHeight + MulDiv(6, dpi, 96);
    metrics.RowTextOffset = (metrics.RowHeight - fontHeight) / 2;
    metrics.HeaderTextOffset = (metrics.HeaderHeight - fontHeight) / 2;
    metrics.Margin = metrics.CharWidth;
    return metrics;
}

int ViewMetrics::FontPixelSize(int fontPoints, int dpi)
{
    return MulDiv(fontPoints, UsableDpi(dpi), 72);
}

}  // namespace byteloom
