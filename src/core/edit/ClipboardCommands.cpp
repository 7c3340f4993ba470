/*
 * Turns a byte range into clipboard text and reports the result as a command outcome.
 * BuildRangeText formats in place when one span covers the range and otherwise gathers the spans
 * first. ExportToClipboard checks the size, catches allocation failure and hands the text over.
 * Copy and Cut take their range from caret and anchor; Cut copies in the active column's form,
 * then deletes the selection.
 */
#include "core/edit/ClipboardCommands.h"

#include "core/bytes/ByteSource.h"
#include "core/document/CHexDoc.h"
#include "core/edit/DeleteCommands.h"
#include "core/edit/EditMessages.h"
#include "core/platform/ClipboardText.h"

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
        // The first span already holds the whole range, so it is formatted where it lies and the
        // visit stops.
        if (length == range.Count) {
            text = BuildClipboardText(form, data, length);
            inOneSpan = true;
            return false;
        }
        // Room for the whole range is taken once, at the first span.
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

CopyResult ExportToClipboard(const ByteSource& bytes, CopyRange range, ClipboardForm form, ClipboardText& clipboard)
{
    // The size is checked before any text is built, so an oversized range allocates nothing.
    if (!FitsClipboard(form, range.Count))
        return CopyResult::TooLarge;
    std::string text;
    try {
        text = BuildRangeText(bytes, range, form);
    } catch (const std::bad_alloc&) {
        return CopyResult::OutOfMemory;
    }
    if (!clipboard.SetText(text))
        return CopyResult::ClipboardBusy;
    return CopyResult::Copied;
}

CommandOutcome CopyOutcome(CopyResult result)
{
    switch (result) {
    case CopyResult::Copied:
    // Having nothing to copy is no failure and shows no message.
    case CopyResult::NothingToCopy: return {};
    case CopyResult::TooLarge: return CommandOutcome::Failure(SelectionTooLargeMessage, MessageIcon::Warning);
    case CopyResult::OutOfMemory: return CommandOutcome::Failure(CopyOutOfMemoryMessage, MessageIcon::Error);
    case CopyResult::ClipboardBusy: return CommandOutcome::Failure(ClipboardBusyMessage, MessageIcon::Warning);
    }
    return {};
}

namespace {

CopyResult CopyRangeOf(const CHexDoc& document, const ViewState& state, ClipboardForm form, ClipboardText& clipboard)
{
    const auto range = GetCopyRange(state.CaretOffset, state.SelectionAnchor, document.Size());
    if (!range)
        return CopyResult::NothingToCopy;
    return ExportToClipboard(document.Bytes(), *range, form, clipboard);
}

}  // namespace

CommandOutcome CopyCommand(const CHexDoc& document, const ViewState& state, ClipboardForm form,
                           ClipboardText& clipboard)
{
    return CopyOutcome(CopyRangeOf(document, state, form, clipboard));
}

CommandOutcome CutCommand(CHexDoc& document, const ViewState& state, ClipboardText& clipboard)
{
    // Cut acts only on a selection; without one, nothing reaches the clipboard.
    if (!GetSelectionRange(state.CaretOffset, state.SelectionAnchor, document.Size()))
        return {};
    const CopyResult copied = CopyRangeOf(document, state, CopyFormFor(state.Column), clipboard);
    // Only a busy clipboard lets the deletion go ahead; a range too large or out of memory stops
    // the cut before anything is deleted.
    if (copied != CopyResult::Copied && copied != CopyResult::ClipboardBusy)
        return CopyOutcome(copied);
    CommandOutcome deleted = DeleteSelection(document, state);
    // A deletion that failed speaks for itself; one that was done still tells
    // the user that the clipboard does not hold the bytes.
    if (copied == CopyResult::ClipboardBusy && deleted.Succeeded)
        deleted.Message = CopyOutcome(copied).Message;
    return deleted;
}

}  // namespace byteloom
