#include "core/app/StatusPaneLayout.h"

#include "core/platform/MulDiv.h"

namespace byteloom {

std::array<int, StatusPaneCount> StatusPaneWidths(int dpi)
{
    static constexpr std::array<int, StatusPaneCount> widthsAt96 = {120, 200, 280, 170, 80};
    const int effectiveDpi = dpi == 0 ? DefaultDpi : dpi;
    std::array<int, StatusPaneCount> widths{};
    for (std::size_t index = 0; index < widths.size(); ++index)
        widths[index] = MulDiv(widthsAt96[index], effectiveDpi, DefaultDpi);
    return widths;
}

const std::array<std::string_view, StatusPaneCount - 1>& InitialIndicatorTexts()
{
    static constexpr std::array<std::string_view, StatusPaneCount - 1> texts = {
        "Offset: 0x0000000000 (0000000000)", "Selection: 0000000000 bytes", "Size: 0000000000 bytes", "OVERWRITE"};
    return texts;
}

}  // namespace byteloom
