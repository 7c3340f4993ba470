/*
 * Picks the span a copy exports: the selection, else the single byte at the caret, else nothing.
 */
#include "core/edit/CopyRange.h"

#include "core/caret/ViewState.h"

#include <algorithm>

namespace byteloom {

std::optional<CopyRange> GetCopyRange(std::int64_t caretOffset, std::int64_t selectionAnchor, std::int64_t size)
{
    if (size <= 0)
        return std::nullopt;
    if (const auto selection = GetSelectionRange(caretOffset, selectionAnchor, size))
        return CopyRange{selection->lo, selection->Count()};
    // Clamping turns the end position into the last byte: size 5, caret 5 gives {4, 1}.
    return CopyRange{std::clamp<std::int64_t>(caretOffset, 0, size - 1), 1};
}

}  // namespace byteloom
