/*
 * Hands an edit outcome's caret placement, if any, to the view model.
 */
#include "core/view/ApplyEditOutcome.h"

#include "core/view/HexViewModel.h"


namespace byteloom {

void ApplyEditOutcome(HexViewModel& view, const EditOutcome& outcome)
{
    if (!outcome.Placement)
        return;
    const CaretPlacement& placement = *outcome.Placement;
    // Only SetSelection scrolls; SetSelectionInPlace leaves TopRow and ScrollX as they are.
    if (placement.ScrollIntoView) {
        view.SetSelection(placement.SelectionAnchor, placement.CaretOffset);
        return;
    }
    view.SetSelectionInPlace(placement.SelectionAnchor, placement.CaretOffset);
}

}  // namespace byteloom
