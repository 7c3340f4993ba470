/*
 * Turns clipboard text into bytes and writes them over one span as a single edit. PasteCommand
 * cuts the text at its first NUL and hands it to PasteHex or PasteText by active column; both end
 * in PasteBytes, which takes its span from PasteTarget and calls ReplaceAndPlace.
 */
#include "core/edit/PasteCommand.h"

#include "core/document/CHexDoc.h"
#include "core/edit/EditMessages.h"
#include "core/edit/ParseHexBytes.h"
#include "core/edit/ReplaceAndPlace.h"
#include "core/platform/ClipboardText.h"
#include "core/text/Utf8.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace byteloom {

namespace {

CommandOutcome PasteHex(CHexDoc& document, const ViewState& state, std::u16string_view text)
{
    const auto bytes = ParseHexBytes(text);
    // Malformed hex is refused; text with only separators parses to no bytes and reaches
    // PasteBytes with count 0, which does nothing.
    if (!bytes)
        return CommandOutcome::Failure(NoHexBytesMessage, MessageIcon::Information);
    return PasteBytes(document, state, bytes->data(), static_cast<std::int64_t>(bytes->size()));
}

CommandOutcome PasteText(CHexDoc& document, const ViewState& state, std::u16string_view text)
{
    // The text column pastes the UTF-8 encoding, so one non-ASCII character may become several
    // bytes.
    const std::string utf8 = Utf16ToUtf8(text);
    return PasteBytes(document, state, reinterpret_cast<const std::uint8_t*>(utf8.data()),
                      static_cast<std::int64_t>(utf8.size()));
}

}  // namespace

ReplaceSpan PasteTarget(const ViewState& state, std::int64_t size, std::int64_t pastedCount)
{
    if (const auto selection = GetSelectionRange(state.CaretOffset, state.SelectionAnchor, size))
        return {selection->lo, selection->Count()};
    const std::int64_t caret = std::clamp<std::int64_t>(state.CaretOffset, 0, std::max<std::int64_t>(size, 0));
    if (state.InsertMode)
        return {caret, 0};
    // Overwrite covers only the bytes left before the end: size 10, caret 8, 5 pasted gives {8,
    // 2}, so 3 bytes are appended.
    return {caret, std::min(size - caret, pastedCount)};
}

CommandOutcome PasteBytes(CHexDoc& document, const ViewState& state, const std::uint8_t* bytes, std::int64_t count)
{
    if (count <= 0)
        return {};
    const ReplaceSpan target = PasteTarget(state, document.Size(), count);
    const std::int64_t caret = target.Start + count;
    return ReplaceAndPlace(document, target.Start, target.Length, bytes, count, CaretPlacement{caret, caret});
}

CommandOutcome PasteCommand(CHexDoc& document, const ViewState& state, const ClipboardText& clipboard)
{
    // std::bad_alloc from reading, parsing, converting or editing becomes the edit out-of-memory
    // outcome.
    try {
        const std::optional<std::u16string> clipboardText = clipboard.GetText();
        if (!clipboardText)
            return {};
        std::u16string_view text = *clipboardText;
        // With no NUL, find gives npos and substr keeps the whole text.
        text = text.substr(0, text.find(u'\0'));
        if (text.empty())
            return {};
        if (state.Column == ActiveColumn::HexColumn)
            return PasteHex(document, state, text);
        return PasteText(document, state, text);
    } catch (const std::bad_alloc&) {
        // The text or its bytes did not fit in memory; the document is untouched.
        return EditOutOfMemory();
    }
}

}  // namespace byteloom
