#pragma once

namespace byteloom {

class SettingsStore;

// The hex view's two persistent settings, read once when the view is created.
// A stored value the view cannot use is replaced, silently, by a usable one.
struct ViewSettings {
    static constexpr int DefaultBytesPerRow = 16;
    static constexpr int DefaultFontPoints = 11;
    static constexpr int MinFontPoints = 6;
    static constexpr int MaxFontPoints = 36;

    int BytesPerRow = DefaultBytesPerRow;
    int FontPoints = DefaultFontPoints;

    [[nodiscard]] static ViewSettings Read(const SettingsStore& store);
    // Only the three row widths the View menu offers are shown; anything else is 16.
    [[nodiscard]] static int ValidBytesPerRow(int stored);
    [[nodiscard]] static int ValidFontPoints(int stored);
};

}  // namespace byteloom
