#pragma once

#include <cstdint>
#include <string>

namespace byteloom {

// The four indicator texts of the status bar.
struct StatusTexts {
    std::string offset;
    std::string selection;
    std::string size;
    std::string mode;
};

// "Offset: 0xFF (255)": upper-case hex without leading zeros, then decimal.
[[nodiscard]] std::string FormatOffsetText(std::int64_t caretOffset);
// "Selection: 16 bytes (0x10-0x1F)" for the selection between caret and
// anchor, "No selection" when there is none.
[[nodiscard]] std::string FormatSelectionText(std::int64_t caretOffset, std::int64_t selectionAnchor,
                                              std::int64_t size);
// "Size: 1024 bytes".
[[nodiscard]] std::string FormatSizeText(std::int64_t size);
// "INSERT" or "OVERWRITE".
[[nodiscard]] std::string FormatModeText(bool insertMode);

[[nodiscard]] StatusTexts MakeStatusTexts(std::int64_t caretOffset, std::int64_t selectionAnchor, std::int64_t size,
                                          bool insertMode);

}  // namespace byteloom
