/*
 * Builds pixel metrics from a font's measurements, scaling the fixed spacing by dpi over 96 and
 * centring the text in rows and header.
 */
#include "core/view/ViewMetrics.h"

namespace byteloom {

ViewMetrics ViewMetrics::FromFont(int fontHeight, int zeroAdvance, int dpi)
{
    dpi = UsableDpi(dpi);
    ViewMetrics metrics;
    metrics.CharWidth = zeroAdvance;
    // At 144 dpi and font height 16, rows are 22 high, the header 31, and the text offsets are 3
    // and 7.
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
