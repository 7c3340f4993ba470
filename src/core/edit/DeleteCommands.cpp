/*
 * Deletes by replacing a span with no bytes through ReplaceAndPlace, so each deletion is one
 * replace and the caret lands where the span began.
 */
#include "core/edit/DeleteCommands.h"

#include "core/caret/ViewState.h"
#include "core/document/CHexDoc.h"
#include "core/edit/ReplaceAndPlace.h"

namespace byteloom {

CommandOutcome DeleteSelection(CHexDoc& document, const ViewState& state)
{
    const auto selection = GetSelectionRange(state.CaretOffset, state.SelectionAnchor, document.Size());
    if (!selection)
        return {};
    return ReplaceAndPlace(document, selection->lo, selection->Count(), nullptr, 0,
                           CaretPlacement{selection->lo, selection->lo});
}

CommandOutcome DeleteCommand(CHexDoc& document, const ViewState& state)
{
    if (GetSelectionRange(state.CaretOffset, state.SelectionAnchor, document.Size()))
        return DeleteSelection(document, state);
    const std::int64_t caret = state.CaretOffset;
    // A negative caret or the end position (caret equal to Size) has no byte under it, so nothing
    // is deleted.
    if (caret < 0 || caret >= document.Size())
        return {};
    return ReplaceAndPlace(document, caret, 1, nullptr, 0, CaretPlacement{caret, caret});
}

}  // namespace byteloom
