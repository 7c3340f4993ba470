#pragma once

#include "core/platform/DefaultDpi.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace byteloom {

inline constexpr int StatusPaneCount = 5;

// The widths in pixels of the message pane and the four indicator panes at
// this DPI; a DPI of 0 (unknown) counts as 96.
[[nodiscard]] std::array<int, StatusPaneCount> StatusPaneWidths(int dpi);

// What the four indicator panes show before the first status refresh.
[[nodiscard]] const std::array<std::string_view, StatusPaneCount - 1>& InitialIndicatorTexts();

// The message pane's text while nothing else is shown there.
inline constexpr std::string_view IdleMessage = "Ready";

}  // namespace byteloom
