/*
 * Turns View menu command ids into a row width or a font size, applies the value to the hex view
 * model and writes it to the "View" section of the settings.
 */
#include "core/view/ViewSettingsCommands.h"

#include "core/commands/CommandId.h"
#include "core/platform/SettingsStore.h"
#include "core/view/HexViewModel.h"

#include <algorithm>

namespace byteloom {

int RowWidthOf(int commandId)
{
    switch (commandId) {
    case ID_VIEW_ROW_8: return 8;
    case ID_VIEW_ROW_32: return 32;
    default: return 16;
    }
}

int ZoomedFontPoints(int commandId, int fontPoints)
{
    // Any id other than zoom in or zoom out gives the default size. The clamp means that a step
    // past either limit returns the current size, which ApplyZoom then treats as no change.
    int points = ViewSettings::DefaultFontPoints;
    if (commandId == ID_VIEW_ZOOM_IN)
        points = fontPoints + 1;
    else if (commandId == ID_VIEW_ZOOM_OUT)
        points = fontPoints - 1;
    return std::clamp(points, ViewSettings::MinFontPoints, ViewSettings::MaxFontPoints);
}

void ApplyRowWidth(HexViewModel& model, SettingsStore& settings, int commandId)
{
    const int width = RowWidthOf(commandId);
    settings.WriteInt("View", "BytesPerRow", width);
    model.SetRowWidth(width);
}

void ApplyZoom(HexViewModel& model, SettingsStore& settings, int commandId, const std::function<void()>& rebuildFont)
{
    const int points = ZoomedFontPoints(commandId, model.Settings().FontPoints);
    // An unchanged size skips everything below. This covers a clamped step or a reset while
    // already at the default, so nothing is written, rebuilt or repainted.
    if (points == model.Settings().FontPoints)
        return;
    model.SetFontPoints(points);
    settings.WriteInt("View", "FontPoints", points);
    if (rebuildFont)
        rebuildFont();
    // The font was rebuilt at the new size just before this, so the caret's offset is brought back
    // into view before the repaint.
    model.EnsureVisible(model.State().CaretOffset);
    model.Repaint();
}

}  // namespace byteloom
