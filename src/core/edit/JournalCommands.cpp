#include "core/edit/JournalCommands.h"

#include "core/document/CHexDoc.h"
#include "core/edit/ReplaceAndPlace.h"

#include <algorithm>
#include <new>

namespace byteloom {

namespace {

// `step` is the document's Undo or Redo; either may need memory to grow the
// document back, and fails then with nothing changed.
CommandOutcome Replay(CHexDoc& document, bool (CHexDoc::*step)(std::int64_t&))
{
    std::int64_t offset = 0;
    try {
        if (!(document.*step)(offset))
            return {};
    } catch (const std::bad_alloc&) {
        return EditOutOfMemory();
    }
    const std::int64_t caret = std::clamp<std::int64_t>(offset, 0, document.Size());
    return CommandOutcome::Placed({caret, caret});
}

}  // namespace

CommandOutcome UndoCommand(CHexDoc& document)
{
    return Replay(document, &CHexDoc::Undo);
}

CommandOutcome RedoCommand(CHexDoc& document)
{
    return Replay(document, &CHexDoc::Redo);
}

}  // namespace byteloom
