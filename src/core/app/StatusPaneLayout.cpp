/*
 * Keeps the four indicator texts, offset, selection, size and mode, in a constant array that is
 * never rebuilt.
 */
#include "core/app/StatusPaneLayout.h"

namespace byteloom {

const std::array<std::string_view, StatusPaneCount - 1>& InitialIndicatorTexts()
{
    static constexpr std::array<std::string_view, StatusPaneCount - 1> texts = {
        "Offset: 0x0000000000 (0000000000)", "Selection: 0000000000 bytes", "Size: 0000000000 bytes", "OVERWRITE"};
    return texts;
}

}  // namespace byteloom
