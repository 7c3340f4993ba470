#pragma once

#include <functional>

namespace byteloom {

class HexViewModel;
class SettingsStore;

// The View menu's row widths and zoom steps. Every change is written to the
// settings at once, so the next start shows the same layout.

// 8 or 32 for their commands; 16 for its own and for any other number.
[[nodiscard]] int RowWidthOf(int commandId);
// One point up or down, clamped into the usable sizes; any other number resets.
[[nodiscard]] int ZoomedFontPoints(int commandId, int fontPoints);

// Sets the row width and writes it, also when it did not change.
void ApplyRowWidth(HexViewModel& model, SettingsStore& settings, int commandId);
// Sets and writes the new text size, then has `rebuildFont` make the font and
// brings the caret into view. A size that does not change does nothing.
void ApplyZoom(HexViewModel& model, SettingsStore& settings, int commandId, const std::function<void()>& rebuildFont);

}  // namespace byteloom
