/*
 * Turns a document size into a select-all placement; size 10 gives anchor 0, caret 9.
 */
#include "core/edit/SelectAllCommand.h"

namespace byteloom {

CommandOutcome SelectAllCommand(std::int64_t size)
{
    if (size <= 0)
        return {};
    return CommandOutcome::Placed({.SelectionAnchor = 0, .CaretOffset = size - 1, .ScrollIntoView = false});
}

}  // namespace byteloom
