#include "core/edit/DeleteCommands.h"

#include "core/caret/ViewState.h"
#include "core/document/CHexDoc.h"
#include "core/edit/EditMessages.h"
#include "core/edit/ReplaceOrReport.h"

#include <algorithm>

namespace byteloom {

EditOutcome DeleteSelection(CHexDoc& document, const ViewState& state, UserMessages& messages)
{
    const auto selection = GetSelectionRange(state.CaretOffset, state.SelectionAnchor, document.Size());
    if (!selection)
        return {};
    if (!ReplaceOrReport(document, selection->lo, selection->Count(), nullptr, 0, messages, EditOutOfMemoryMessage))
        return {};
    const std::int64_t caret = std::clamp<std::int64_t>(selection->lo, 0, document.Size());
    return {CaretPlacement{caret, caret}};
}

EditOutcome DeleteCommand(CHexDoc& document, const ViewState& state, UserMessages& messages)
{
    if (GetSelectionRange(state.CaretOffset, state.SelectionAnchor, document.Size()))
        return DeleteSelection(document, state, messages);
    const std::int64_t caret = state.CaretOffset;
    if (caret < 0 || caret >= document.Size())
        return {};
    if (!ReplaceOrReport(document, caret, 1, nullptr, 0, messages, EditOutOfMemoryMessage))
        return {};
    return {CaretPlacement{caret, caret}};
}

}  // namespace byteloom
