#include "core/edit/InsertBytesCommand.h"

#include "core/document/CHexDoc.h"
#include "core/edit/EditMessages.h"
#include "core/edit/ParseHexBytes.h"
#include "core/platform/UserMessages.h"

#include <algorithm>
#include <limits>
#include <new>

namespace byteloom {

namespace {

bool IsWhiteSpace(char16_t unit)
{
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}

bool IsDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

}  // namespace

std::u16string FormatInsertCount(std::int64_t count)
{
    const std::string digits = std::to_string(count);
    return {digits.begin(), digits.end()};
}

std::u16string FormatFillByte(std::uint8_t fillByte)
{
    constexpr char16_t HexDigits[] = u"0123456789ABCDEF";
    return {HexDigits[fillByte >> 4], HexDigits[fillByte & 0xF]};
}

std::int64_t ParseInsertCount(std::u16string_view text)
{
    std::size_t index = 0;
    while (index < text.size() && IsWhiteSpace(text[index]))
        ++index;
    bool negative = false;
    if (index < text.size() && (text[index] == u'+' || text[index] == u'-')) {
        negative = text[index] == u'-';
        ++index;
    }
    // Accumulated as a magnitude so that the smallest value is reachable too.
    constexpr std::uint64_t LargestMagnitude = std::uint64_t{1} << 63;
    std::uint64_t magnitude = 0;
    bool overflowed = false;
    for (; index < text.size() && IsDigit(text[index]); ++index) {
        const auto digit = static_cast<std::uint64_t>(text[index] - u'0');
        if (magnitude > (LargestMagnitude - digit) / 10)
            overflowed = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    if (negative)
        return overflowed ? std::numeric_limits<std::int64_t>::min() : static_cast<std::int64_t>(0 - magnitude);
    if (overflowed || magnitude == LargestMagnitude)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(magnitude);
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

EditOutcome InsertBytesCommand(CHexDoc& document, const ViewState& state, const InsertBytesValues& values,
                               UserMessages& messages)
{
    const std::int64_t count = values.InsertCount;
    if (count < 1 || count > MaxInsertCount)
        return {};
    const std::int64_t size = document.Size();
    const auto selection = GetSelectionRange(state.CaretOffset, state.SelectionAnchor, size);
    const std::int64_t at = selection ? selection->lo : std::clamp<std::int64_t>(state.CaretOffset, 0, size);

    // The run is one piece that repeats the byte: no memory for its bytes.
    try {
        document.ReplaceRangeByFill(at, 0, count, values.FillByte);
    } catch (const std::bad_alloc&) {
        messages.ShowMessage(InsertOutOfMemoryMessage, MessageIcon::Error);
        return {};
    }
    return {CaretPlacement{at, at + count - 1}};
}

}  // namespace byteloom
