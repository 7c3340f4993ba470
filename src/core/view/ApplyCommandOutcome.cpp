/*
 * Carries out a CommandOutcome on the view, the status bar, the beeper and the message boxes, in
 * that order. Each part of the outcome is optional, and an absent part leaves its target
 * untouched.
 */
#include "core/view/ApplyCommandOutcome.h"

#include "core/platform/Beeper.h"
#include "core/platform/StatusMessages.h"
#include "core/platform/UserMessages.h"
#include "core/view/HexViewModel.h"

namespace byteloom {

void ApplyCommandOutcome(const OutcomeTargets& targets, const CommandOutcome& outcome)
{
    if (outcome.Placement) {
        const CaretPlacement& placement = *outcome.Placement;
        // Without scrolling, the selection is set in place. With scrolling, a bare caret on a
        // nonzero nibble goes through PlaceCaret, the only call that is given the nibble index;
        // any other case goes through SetSelection.
        if (!placement.ScrollIntoView)
            targets.View.SetSelectionInPlace(placement.SelectionAnchor, placement.CaretOffset);
        else if (placement.SelectionAnchor == placement.CaretOffset && placement.NibbleIndex != 0)
            targets.View.PlaceCaret(placement.CaretOffset, placement.NibbleIndex);
        else
            targets.View.SetSelection(placement.SelectionAnchor, placement.CaretOffset);
    }
    if (!outcome.StatusText.empty())
        targets.Status.SetMessageText(outcome.StatusText);
    if (outcome.Beep)
        targets.Beep.Beep(*outcome.Beep);
    // The earlier message is shown before the main one, so the two appear in that order.
    if (outcome.EarlierMessage)
        targets.Messages.ShowMessage(outcome.EarlierMessage->Text, outcome.EarlierMessage->Icon);
    if (outcome.Message)
        targets.Messages.ShowMessage(outcome.Message->Text, outcome.Message->Icon);
}

}  // namespace byteloom
