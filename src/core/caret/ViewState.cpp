/*
 * Turns caret and anchor into the inclusive selection, or into the whole document when there is no
 * selection.
 */
#include "core/caret/ViewState.h"

#include <algorithm>

namespace byteloom {

std::optional<SelectionRange> GetSelectionRange(std::int64_t caretOffset, std::int64_t selectionAnchor,
                                                std::int64_t size)
{
    if (caretOffset == selectionAnchor || size <= 0)
        return std::nullopt;
    // An end at the end position is pulled back to the last byte: size 16, caret 16, anchor 4
    // gives 4..15.
    const std::int64_t hi = std::min(std::max(caretOffset, selectionAnchor), size - 1);
    const std::int64_t lo = std::min(std::min(caretOffset, selectionAnchor), hi);
    return SelectionRange{lo, hi};
}

MeasuredRange SelectionOrWholeDocument(const ViewState& state, std::int64_t size)
{
    if (const auto selection = GetSelectionRange(state.CaretOffset, state.SelectionAnchor, size))
        return {selection->lo, selection->Count(), true};
    // A negative size is measured as zero bytes.
    return {0, std::max<std::int64_t>(size, 0), false};
}

}  // namespace byteloom
