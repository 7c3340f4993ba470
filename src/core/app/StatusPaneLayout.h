#pragma once

#include <array>
#include <string_view>

namespace byteloom {

// The status bar's panes: the message pane first, then the offset,
// selection, size and typing-mode indicators. How wide each one is drawn is
// the window's business.
inline constexpr int StatusPaneCount = 5;

// What the four indicator panes show before the first status refresh.
[[nodiscard]] const std::array<std::string_view, StatusPaneCount - 1>& InitialIndicatorTexts();

// The message pane's text while nothing else is shown there.
inline constexpr std::string_view IdleMessage = "Ready";

}  // namespace byteloom
