/*
 * Turns the Insert Bytes form's texts into a count and fill byte, and inserts that run into the
 * document. The format functions fill the boxes, CountBoxRefusesKey filters typing,
 * ValidateInsertBytes reads both texts, and InsertBytesCommand inserts the values.
 */
#include "core/edit/InsertBytesCommand.h"

#include "core/document/CHexDoc.h"
#include "core/edit/EditMessages.h"
#include "core/edit/ParseHexBytes.h"
#include "core/text/HexDigits.h"
#include "core/text/NumberText.h"

#include <algorithm>
#include <new>

namespace byteloom {

std::u16string FormatInsertCount(std::int64_t count)
{
    const std::string digits = std::to_string(count);
    // Decimal digits are ASCII, so widening each char to char16_t keeps the text.
    return {digits.begin(), digits.end()};
}

std::u16string FormatFillByte(std::uint8_t fillByte)
{
    return {static_cast<char16_t>(UpperHexDigits[fillByte >> 4]),
            static_cast<char16_t>(UpperHexDigits[fillByte & 0xF])};
}

std::int64_t ParseInsertCount(std::u16string_view text)
{
    // Only the value is kept; text with no digits reads 0, which the count check then refuses.
    return ConvertSigned(text, 10).value;
}

bool CountBoxRefusesKey(const CountBoxKey& key)
{
    if (key.WithCommandModifier || key.Text.empty() || !key.StartsPrintable)
        return false;
    return !std::all_of(key.Text.begin(), key.Text.end(), [](char16_t unit) { return unit >= u'0' && unit <= u'9'; });
}

InsertBytesValidation ValidateInsertBytes(std::u16string_view countText, std::u16string_view fillText)
{
    const std::int64_t count = ParseInsertCount(countText);
    if (count < 1 || count > MaxInsertCount)
        return {std::nullopt, InsertCountMessage};
    const auto fill = ParseHexBytes(fillText);
    if (!fill || fill->size() != 1)
        return {std::nullopt, FillByteMessage};
    return {InsertBytesValues{count, (*fill)[0]}, {}};
}

CommandOutcome InsertBytesCommand(CHexDoc& document, const ViewState& state, const InsertBytesValues& values)
{
    const std::int64_t count = values.InsertCount;
    // Rechecked so values that skipped validation insert nothing outside 1 through MaxInsertCount.
    if (count < 1 || count > MaxInsertCount)
        return {};
    const std::int64_t size = document.Size();
    const auto selection = GetSelectionRange(state.CaretOffset, state.SelectionAnchor, size);
    // Without a selection the caret is clamped into [0, size]; a caret at size appends the run.
    const std::int64_t at = selection ? selection->lo : std::clamp<std::int64_t>(state.CaretOffset, 0, size);

    // The run is one piece that repeats the byte: no memory for its bytes.
    try {
        document.ReplaceRangeByFill(at, 0, count, values.FillByte);
    } catch (const std::bad_alloc&) {
        return CommandOutcome::Failure(InsertOutOfMemoryMessage, MessageIcon::Error);
    }
    // Anchor on the first inserted byte, caret on the last: at 10 with count 16, bytes 10 through
    // 25 are selected.
    return CommandOutcome::Placed({at, at + count - 1});
}

}  // namespace byteloom
