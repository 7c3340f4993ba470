/*
 * Applies an edit's caret placement to the view, if it has one: with ScrollIntoView through
 * SetSelection, otherwise by writing anchor and caret clamped to 0..size into the view state at
 * the first nibble, then repainting and refreshing the status.
 */
#include "core/edit/ApplyEditOutcome.h"

#include "core/view/HexViewModel.h"

#include <algorithm>

namespace byteloom {

void ApplyEditOutcome(HexViewModel& view, const EditOutcome& outcome)
{
    if (!outcome.Placement)
        return;
    const CaretPlacement& placement = *outcome.Placement;
    if (placement.ScrollIntoView) {
        view.SetSelection(placement.SelectionAnchor, placement.CaretOffset);
        return;
    }
    const std::int64_t size = view.DocumentSize();
    ViewState& state = view.MutableState();
    state.SelectionAnchor = std::clamp<std::int64_t>(placement.SelectionAnchor, 0, size);
    state.CaretOffset = std::clamp<std::int64_t>(placement.CaretOffset, 0, size);
    state.NibbleIndex = 0;
    view.Repaint();
    view.RefreshStatus();
}

}  // namespace byteloom
