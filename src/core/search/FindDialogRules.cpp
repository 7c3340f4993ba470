/*
 * Checks the Find / Replace dialog's fields before it closes. All of them are first copied into
 * the remembered search state. Then the Find text must build a non-empty pattern and, for Replace
 * All, the replacement must parse.
 */
#include "core/search/FindDialogRules.h"

#include "core/search/SearchPattern.h"

namespace byteloom {

FindDialogCheck ValidateFindDialog(SearchState& state, const FindDialogFields& fields, FindDialogButton button)
{
    state.FindText = fields.FindText;
    state.ReplaceText = fields.ReplaceText;
    state.SearchMode = fields.CheckedMode >= 0 && fields.CheckedMode <= 2 ? fields.CheckedMode : kSearchModeHex;
    state.MatchCase = fields.MatchCase;
    state.SearchBackward = fields.SearchBackward;

    FindDialogCheck check;
    auto findBytes = BuildPattern(state.FindText, state.SearchMode);
    if (!findBytes || findBytes->empty()) {
        check.Message = state.SearchMode == kSearchModeHex ? "Enter hex bytes to find, such as 4D 5A 90 00."
                                                           : "Enter the text to find.";
        check.Focus = FindDialogFocus::FindBox;
        return check;
    }
    check.FindBytes = std::move(*findBytes);
    if (button == FindDialogButton::ReplaceAll) {
        auto replaceBytes = BuildPattern(state.ReplaceText, state.SearchMode);
        // An empty replacement passes: only text that fails to parse is refused.
        if (!replaceBytes) {
            check.Message = "The replacement is not valid hex. Use pairs of hex digits, such as 00 FF.";
            check.Focus = FindDialogFocus::ReplaceBox;
            // A refusal carries no bytes to search for.
            check.FindBytes.clear();
            return check;
        }
        check.ReplaceBytes = std::move(*replaceBytes);
    }
    check.Accepted = true;
    return check;
}

}  // namespace byteloom
