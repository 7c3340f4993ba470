#pragma once

#include "core/caret/ViewState.h"
#include "core/commands/CommandOutcome.h"
#include "core/edit/ClipboardForms.h"
#include "core/edit/CopyRange.h"

#include <cstdint>

namespace byteloom {

class ByteSource;
class CHexDoc;
class ClipboardText;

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
// clipboard. The length is checked before the bytes are read, so a refused
// range is never touched.
CopyResult ExportToClipboard(const ByteSource& bytes, CopyRange range, ClipboardForm form, ClipboardText& clipboard);

// What the user is told of a copy: every failure in a message box, a copy
// that was made or had nothing to copy in silence.
[[nodiscard]] CommandOutcome CopyOutcome(CopyResult result);

// Copy (with CopyFormFor), Copy as Hex String and Copy as C Array: the copy
// range of the document and view in `form`.
[[nodiscard]] CommandOutcome CopyCommand(const CHexDoc& document, const ViewState& state, ClipboardForm form,
                                         ClipboardText& clipboard);

// Cut: Copy, then the selection is deleted. A busy clipboard still lets the
// deletion happen (the edit can be undone, and the user is told the clipboard
// was not written); a text that was refused or could not be built deletes
// nothing, so the bytes are never lost.
[[nodiscard]] CommandOutcome CutCommand(CHexDoc& document, const ViewState& state, ClipboardText& clipboard);

}  // namespace byteloom
