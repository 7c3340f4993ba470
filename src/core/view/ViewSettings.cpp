/*
 * Reads the two view settings under the View section and replaces unusable values instead of
 * failing.
 */
#include "core/view/ViewSettings.h"

#include "core/platform/SettingsStore.h"

#include <algorithm>

namespace byteloom {

ViewSettings ViewSettings::Read(const SettingsStore& store)
{
    ViewSettings settings;
    settings.BytesPerRow = ValidBytesPerRow(store.ReadInt("View", "BytesPerRow", DefaultBytesPerRow));
    settings.FontPoints = ValidFontPoints(store.ReadInt("View", "FontPoints", DefaultFontPoints));
    return settings;
}

int ViewSettings::ValidBytesPerRow(int stored)
{
    // A row width such as 24 becomes 16.
    return (stored == 8 || stored == 16 || stored == 32) ? stored : DefaultBytesPerRow;
}

int ViewSettings::ValidFontPoints(int stored)
{
    // A stored 40 becomes 36, and 2 becomes 6.
    return std::clamp(stored, MinFontPoints, MaxFontPoints);
}

}  // namespace byteloom
