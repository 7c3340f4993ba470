#include "core/search/SearchCommandRules.h"

#include "core/commands/CommandId.h"

namespace byteloom {

std::optional<bool> SearchCommandEnabled(int commandId, std::int64_t documentSize)
{
    switch (commandId) {
    // Searching needs something to search in.
    case ID_EDIT_FIND:
    case ID_EDIT_FIND_NEXT:
    case ID_EDIT_FIND_PREVIOUS:
        return documentSize > 0;
    // Go to always works, to offset 0 at least.
    case ID_EDIT_GOTO:
        return true;
    default:
        return std::nullopt;
    }
}

FindAgainStep DecideFindAgain(const SearchState& state)
{
    // An empty Find box is nothing to repeat, whatever the other settings say.
    return state.FindText.empty() ? FindAgainStep::AskForPattern : FindAgainStep::SearchAgain;
}

}  // namespace byteloom
