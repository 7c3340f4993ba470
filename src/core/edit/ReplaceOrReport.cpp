/*
 * Replaces a document range and turns a failed allocation into a message shown at once and a false
 * result.
 */
#include "core/edit/ReplaceOrReport.h"

#include "core/document/CHexDoc.h"
#include "core/platform/UserMessages.h"

#include <new>

namespace byteloom {

bool ReplaceOrReport(CHexDoc& document, std::int64_t offset, std::int64_t length, const std::uint8_t* newBytes,
                     std::int64_t count, UserMessages& messages, const char* outOfMemoryMessage)
{
    try {
        // Coalescing is always off here, while ReplaceAndPlace lets its caller choose it.
        document.ReplaceRange(offset, length, newBytes, count, false);
        return true;
    } catch (const std::bad_alloc&) {
        messages.ShowMessage(outOfMemoryMessage, MessageIcon::Error);
        return false;
    }
}

}  // namespace byteloom
