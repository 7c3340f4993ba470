#pragma once

#include "core/platform/DefaultDpi.h"
#include "core/platform/MulDiv.h"

namespace byteloom {

// The pixel sizes every coordinate of the view is built from. The initial
// values stand until the first font is built.
struct ViewMetrics {
    int CharWidth = 8;
    int RowHeight = 18;
    int HeaderHeight = 24;
    int Margin = 8;
    int RowTextOffset = 2;
    int HeaderTextOffset = 4;

    // `fontHeight` is the font's full line height and `zeroAdvance` the width
    // of "0"; the spacing around them scales with the dpi.
    [[nodiscard]] static ViewMetrics FromFont(int fontHeight, int zeroAdvance, int dpi);
    // The font's character height in pixels for a size in points.
    [[nodiscard]] static int FontPixelSize(int fontPoints, int dpi);
    // A dpi that could not be read is taken as 96.
    [[nodiscard]] static int UsableDpi(int queriedDpi) { return queriedDpi > 0 ? queriedDpi : DefaultDpi; }

    friend bool operator==(const ViewMetrics&, const ViewMetrics&) = default;
};

}  // namespace byteloom
