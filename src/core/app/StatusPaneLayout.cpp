#include "core/app/StatusPaneLayout.h"

namespace byteloom {

std::int64_t MulDiv(std::int64_t number, std::int64_t numerator, std::int64_t denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = number * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const std::uint64_t magnitude = product < 0 ? 0 - static_cast<std::uint64_t>(product)
                                                : static_cast<std::uint64_t>(product);
    const std::uint64_t divisor =
        denominator < 0 ? 0 - static_cast<std::uint64_t>(denominator) : static_cast<std::uint64_t>(denominator);
    const auto rounded = static_cast<std::int64_t>((magnitude + divisor / 2) / divisor);
    return negative ? -rounded : rounded;
}

std::array<int, StatusPaneCount> StatusPaneWidths(int dpi)
{
    static constexpr std::array<int, StatusPaneCount> widthsAt96 = {120, 200, 280, 170, 80};
    const int effectiveDpi = dpi == 0 ? DefaultDpi : dpi;
    std::array<int, StatusPaneCount> widths{};
    for (int index = 0; index < StatusPaneCount; ++index)
        widths[index] = static_cast<int>(MulDiv(widthsAt96[index], effectiveDpi, DefaultDpi));
    return widths;
}

const std::array<std::string_view, StatusPaneCount - 1>& InitialIndicatorTexts()
{
    static constexpr std::array<std::string_view, StatusPaneCount - 1> texts = {
        "Offset: 0x0000000000 (0000000000)", "Selection: 0000000000 bytes", "Size: 0000000000 bytes", "OVERWRITE"};
    return texts;
}

}  // namespace byteloom
