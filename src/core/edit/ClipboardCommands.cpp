#include "core/edit/ClipboardCommands.h"

#include "core/document/CHexDoc.h"
#include "core/edit/DeleteCommands.h"
#include "core/edit/EditMessages.h"
#include "core/platform/ClipboardText.h"
#include "core/platform/UserMessages.h"

#include <new>
#include <string>

namespace byteloom {

ClipboardForm CopyFormFor(ActiveColumn column)
{
    return column == ActiveColumn::TextColumn ? ClipboardForm::Text : ClipboardForm::HexString;
}

CopyResult ExportToClipboard(const std::uint8_t* bytes, CopyRange range, ClipboardForm form, ClipboardText& clipboard,
                             UserMessages& messages)
{
    if (!FitsClipboard(form, range.Count)) {
        messages.ShowMessage(SelectionTooLargeMessage, MessageIcon::Warning);
        return CopyResult::TooLarge;
    }
    std::string text;
    try {
        text = BuildClipboardText(form, bytes + range.First, range.Count);
    } catch (const std::bad_alloc&) {
        messages.ShowMessage(CopyOutOfMemoryMessage, MessageIcon::Error);
        return CopyResult::OutOfMemory;
    }
    if (!clipboard.SetText(text)) {
        messages.ShowMessage(ClipboardBusyMessage, MessageIcon::Warning);
        return CopyResult::ClipboardBusy;
    }
    return CopyResult::Copied;
}

CopyResult CopyCommand(const CHexDoc& document, const ViewState& state, ClipboardForm form, ClipboardText& clipboard,
                       UserMessages& messages)
{
    const auto range = GetCopyRange(state.CaretOffset, state.SelectionAnchor, document.Size());
    if (!range)
        return CopyResult::NothingToCopy;
    return ExportToClipboard(document.FileBytes(), *range, form, clipboard, messages);
}

EditOutcome CutCommand(CHexDoc& document, const ViewState& state, ClipboardText& clipboard, UserMessages& messages)
{
    if (!GetSelectionRange(state.CaretOffset, state.SelectionAnchor, document.Size()))
        return {};
    const CopyResult copied = CopyCommand(document, state, CopyFormFor(state.Column), clipboard, messages);
    if (copied != CopyResult::Copied && copied != CopyResult::ClipboardBusy)
        return {};
    return DeleteSelection(document, state, messages);
}

}  // namespace byteloom
