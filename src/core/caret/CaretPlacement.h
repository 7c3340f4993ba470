#pragma once

#include <cstdint>

namespace byteloom {

// Where a command leaves the caret: the view clamps both offsets into
// [0, size], repaints and refreshes the status.
struct CaretPlacement {
    std::int64_t SelectionAnchor = 0;
    std::int64_t CaretOffset = 0;
    // Which digit of the caret's byte the next hex digit types: 0 for the
    // high one, 1 after the high digit of a byte was typed.
    int NibbleIndex = 0;
    // Select All leaves the view where it is, even with the caret off screen;
    // every other command scrolls the caret into view.
    bool ScrollIntoView = true;
    friend bool operator==(const CaretPlacement&, const CaretPlacement&) = default;
};

}  // namespace byteloom
