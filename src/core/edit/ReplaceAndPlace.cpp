/*
 * Turns a document range replacement into a command outcome, so that running out of memory becomes
 * an error message instead of an exception, and success becomes a caret placement.
 */
#include "core/edit/ReplaceAndPlace.h"

#include "core/document/CHexDoc.h"
#include "core/edit/EditMessages.h"

#include <new>

namespace byteloom {

CommandOutcome EditOutOfMemory()
{
    return CommandOutcome::Failure(EditOutOfMemoryMessage, MessageIcon::Error);
}

CommandOutcome ReplaceAndPlace(CHexDoc& document, std::int64_t offset, std::int64_t length,
                               const std::uint8_t* newBytes, std::int64_t count, CaretPlacement after, bool coalesce)
{
    // Only std::bad_alloc is turned into an outcome; any other exception from ReplaceRange reaches
    // the caller.
    try {
        document.ReplaceRange(offset, length, newBytes, count, coalesce);
    } catch (const std::bad_alloc&) {
        return EditOutOfMemory();
    }
    return CommandOutcome::Placed(after);
}

}  // namespace byteloom
