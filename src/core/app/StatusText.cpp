/*
 * Formats the caret offset, the selection, the document size and the typing mode as status-bar
 * texts, each with snprintf into a fixed buffer. MakeStatusTexts bundles all four for one refresh.
 */
#include "core/app/StatusText.h"

#include "core/caret/ViewState.h"

#include <cinttypes>
#include <cstdio>

namespace byteloom {

namespace {

// Room for the longest text: three 64-bit numbers and the words around them.
constexpr std::size_t TextCapacity = 128;

}  // namespace

std::string FormatOffsetText(std::int64_t caretOffset)
{
    char text[TextCapacity];
    // The hex form reads the offset as unsigned, so -1 prints as 0xFFFFFFFFFFFFFFFF beside (-1).
    std::snprintf(text, sizeof text, "Offset: 0x%" PRIX64 " (%" PRId64 ")", static_cast<std::uint64_t>(caretOffset),
                  caretOffset);
    return text;
}

std::string FormatSelectionText(std::int64_t caretOffset, std::int64_t selectionAnchor, std::int64_t size)
{
    const auto range = GetSelectionRange(caretOffset, selectionAnchor, size);
    // When GetSelectionRange gives nothing, the fixed text is returned without formatting.
    if (!range)
        return "No selection";
    char text[TextCapacity];
    // The longest result is 76 characters: 11 for the prefix, 19 digits, 10 for " bytes (0x", 16
    // hex digits, 3 for "-0x", 16 more and ")".
    std::snprintf(text, sizeof text, "Selection: %" PRId64 " bytes (0x%" PRIX64 "-0x%" PRIX64 ")", range->Count(),
                  static_cast<std::uint64_t>(range->lo), static_cast<std::uint64_t>(range->hi));
    return text;
}

std::string FormatSizeText(std::int64_t size)
{
    char text[TextCapacity];
    std::snprintf(text, sizeof text, "Size: %" PRId64 " bytes", size);
    return text;
}

std::string FormatModeText(bool insertMode)
{
    return insertMode ? "INSERT" : "OVERWRITE";
}

StatusTexts MakeStatusTexts(std::int64_t caretOffset, std::int64_t selectionAnchor, std::int64_t size,
                            bool insertMode)
{
    // The order matches the fields of StatusTexts.
    return {FormatOffsetText(caretOffset), FormatSelectionText(caretOffset, selectionAnchor, size),
            FormatSizeText(size), FormatModeText(insertMode)};
}

}  // namespace byteloom
