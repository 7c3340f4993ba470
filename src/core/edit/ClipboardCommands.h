#pragma once

#include "core/caret/ViewState.h"
#include "core/edit/ClipboardForms.h"
#include "core/edit/CopyRange.h"
#include "core/edit/EditOutcome.h"

#include <cstdint>

namespace byteloom {

class ByteSource;
class CHexDoc;
class ClipboardText;
class UserMessages;

enum class CopyResult {
    Copied,
    // An empty document: nothing was done.
    NothingToCopy,
    // The text would not fit the clipboard; refused before it was built.
    TooLarge,
    // The text could not be built for lack of memory.
    OutOfMemory,
    // The clipboard could not be written: another program holds it.
    ClipboardBusy,
};

// Copy puts the hex string on the clipboard from the hex column and the text
// form from the text column.
[[nodiscard]] ClipboardForm CopyFormFor(ActiveColumn column);

// Builds the whole text of `range` of `bytes` in `form`, then writes it to the
// clipboard; every failure is shown to the user. The length is checked before
// the bytes are read, so a refused range is never touched.
CopyResult ExportToClipboard(const ByteSource& bytes, CopyRange range, ClipboardForm form, ClipboardText& clipboard,
                             UserMessages& messages);

// Copy (with CopyFormFor), Copy as Hex String and Copy as C Array: the copy
// range of the document and view in `form`.
CopyResult CopyCommand(const CHexDoc& document, const ViewState& state, ClipboardForm form, ClipboardText& clipboard,
                       UserMessages& messages);

// Cut: Copy, then the selection is deleted. A busy clipboard still lets the
// deletion happen (the edit can be undone); a text that was refused or could
// not be built deletes nothing, so the bytes are never lost.
EditOutcome CutCommand(CHexDoc& document, const ViewState& state, ClipboardText& clipboard, UserMessages& messages);

}  // namespace byteloom
