#include "core/edit/JournalCommands.h"

#include "core/document/CHexDoc.h"
#include "core/edit/EditMessages.h"
#include "core/platform/UserMessages.h"

#include <algorithm>
#include <new>

namespace byteloom {

namespace {

// `step` is the document's Undo or Redo; either may need memory to grow the
// document back, and fails then with nothing changed.
EditOutcome Replay(CHexDoc& document, UserMessages& messages, bool (CHexDoc::*step)(std::int64_t&))
{
    std::int64_t offset = 0;
    try {
        if (!(document.*step)(offset))
            return {};
    } catch (const std::bad_alloc&) {
        messages.ShowMessage(EditOutOfMemoryMessage, MessageIcon::Error);
        return {};
    }
    const std::int64_t caret = std::clamp<std::int64_t>(offset, 0, document.Size());
    return {CaretPlacement{caret, caret}};
}

}  // namespace

EditOutcome UndoCommand(CHexDoc& document, UserMessages& messages)
{
    return Replay(document, messages, &CHexDoc::Undo);
}

EditOutcome RedoCommand(CHexDoc& document, UserMessages& messages)
{
    return Replay(document, messages, &CHexDoc::Redo);
}

}  // namespace byteloom
