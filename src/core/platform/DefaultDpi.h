#pragma once

namespace byteloom {

// The dots per inch of a screen at 100% scale. Pixel sizes of the layout are
// given at this DPI and scaled to the screen's; a DPI the system could not
// tell counts as this one.
inline constexpr int DefaultDpi = 96;

}  // namespace byteloom
