/*
 * Applies one Data Inspector edit to the document: the edit is decided first, then the same number
 * of bytes is replaced at the offset.
 */
#include "core/inspector/WriteInspectorValue.h"

#include "core/document/CHexDoc.h"
#include "core/edit/EditMessages.h"
#include "core/inspector/InspectorEdit.h"

#include <new>

namespace byteloom {

CommandOutcome WriteInspectorValue(CHexDoc& document, RowKind kind, std::u16string_view text, bool littleEndian,
                                   std::int64_t offset)
{
    const InspectorEdit edit = DecideInspectorEdit(kind, text, littleEndian, offset, document.Size());
    // A refusal carries its own beep; Warning is used if none was set.
    if (edit.Refused())
        return CommandOutcome::Refused(edit.Beep.value_or(BeepKind::Warning));
    const ValueWrite& write = *edit.Write;
    try {
        // The length in equals the length out, so the size of the document stays as it was.
        document.ReplaceRange(write.offset, write.count, write.bytes.data(), write.count, false);
    } catch (const std::bad_alloc&) {
        return CommandOutcome::Failure(EditOutOfMemoryMessage);
    }
    return {};
}

}  // namespace byteloom
