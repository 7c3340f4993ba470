#pragma once

#include <cstdint>
#include <optional>

namespace byteloom {

enum class ActiveColumn { HexColumn, TextColumn };

// The bytes lo..hi, both included.
struct SelectionRange {
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    [[nodiscard]] std::int64_t Count() const { return hi - lo + 1; }
    friend bool operator==(const SelectionRange&, const SelectionRange&) = default;
};

// The hex view's editing and scrolling state.
struct ViewState {
    std::int64_t CaretOffset = 0;
    std::int64_t SelectionAnchor = 0;
    int NibbleIndex = 0;
    ActiveColumn Column = ActiveColumn::HexColumn;
    bool InsertMode = false;
    std::int64_t TopRow = 0;
    int ScrollX = 0;
};

// The one selection rule: the inclusive range between caret and anchor, an
// end at the end position reaching the last byte; none when they are equal
// or the document is empty.
[[nodiscard]] std::optional<SelectionRange> GetSelectionRange(std::int64_t caretOffset, std::int64_t selectionAnchor,
                                                              std::int64_t size);

// What a tool that reads a range (the checksums, the byte statistics) works
// on: the selection, or the whole document when nothing is selected.
struct MeasuredRange {
    std::int64_t Offset = 0;
    std::int64_t Length = 0;
    bool IsSelection = false;
};

[[nodiscard]] MeasuredRange SelectionOrWholeDocument(const ViewState& state, std::int64_t size);

}  // namespace byteloom
