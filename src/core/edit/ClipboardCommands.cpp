#include "core/edit/ClipboardCommands.h"

#include "core/bytes/ByteSource.h"
#include "core/document/CHexDoc.h"
#include "core/edit/DeleteCommands.h"
#include "core/edit/EditMessages.h"
#include "core/platform/ClipboardText.h"
#include "core/platform/UserMessages.h"

#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace byteloom {

namespace {

// The text of `range` in `form`. A range that lies in one span is formatted
// where it lies; one across spans is first gathered into one block.
std::string BuildRangeText(const ByteSource& bytes, CopyRange range, ClipboardForm form)
{
    std::string text;
    bool inOneSpan = false;
    std::vector<std::uint8_t> gathered;
    bytes.VisitSpans(range.First, range.Count, [&](const std::uint8_t* data, std::int64_t length) {
        if (length == range.Count) {
            text = BuildClipboardText(form, data, length);
            inOneSpan = true;
            return false;
        }
        if (gathered.empty())
            gathered.reserve(static_cast<std::size_t>(range.Count));
        gathered.insert(gathered.end(), data, data + length);
        return true;
    });
    if (!inOneSpan)
        text = BuildClipboardText(form, gathered.data(), range.Count);
    return text;
}

}  // namespace

ClipboardForm CopyFormFor(ActiveColumn column)
{
    return column == ActiveColumn::TextColumn ? ClipboardForm::Text : ClipboardForm::HexString;
}

CopyResult ExportToClipboard(const ByteSource& bytes, CopyRange range, ClipboardForm form, ClipboardText& clipboard,
                             UserMessages& messages)
{
    if (!FitsClipboard(form, range.Count)) {
        messages.ShowMessage(SelectionTooLargeMessage, MessageIcon::Warning);
        return CopyResult::TooLarge;
    }
    std::string text;
    try {
        text = BuildRangeText(bytes, range, form);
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
    return ExportToClipboard(document.Bytes(), *range, form, clipboard, messages);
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
