#pragma once

#include "core/caret/ViewState.h"
#include "core/commands/CommandOutcome.h"

#include <cstdint>

namespace byteloom {

class CHexDoc;
class ClipboardText;

// The bytes a paste replaces.
struct ReplaceSpan {
    std::int64_t Start = 0;
    std::int64_t Length = 0;
    friend bool operator==(const ReplaceSpan&, const ReplaceSpan&) = default;
};

// A selection is replaced whatever the typing mode; else insert mode inserts
// before the caret byte and overwrite mode overwrites from the caret on,
// appending what does not fit before the end.
[[nodiscard]] ReplaceSpan PasteTarget(const ViewState& state, std::int64_t size, std::int64_t pastedCount);

// Puts `count` bytes in place of PasteTarget as one undo step; the caret
// lands just after them, with no selection. No bytes: nothing happens.
[[nodiscard]] CommandOutcome PasteBytes(CHexDoc& document, const ViewState& state, const std::uint8_t* bytes,
                                        std::int64_t count);

// Paste: the clipboard's text up to its first NUL, read as hex bytes in the
// hex column (a text that is not hex is explained to the user and nothing
// changes) and as the UTF-8 bytes of the text in the text column.
[[nodiscard]] CommandOutcome PasteCommand(CHexDoc& document, const ViewState& state, const ClipboardText& clipboard);

}  // namespace byteloom
