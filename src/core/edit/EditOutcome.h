#pragma once

#include <cstdint>
#include <optional>

namespace byteloom {

// Where an edit command leaves the view: the view clamps both offsets into
// [0, size], sets NibbleIndex to 0, repaints and refreshes the status.
struct CaretPlacement {
    std::int64_t SelectionAnchor = 0;
    std::int64_t CaretOffset = 0;
    // Select All leaves the view where it is, even with the caret off screen;
    // every other command scrolls the caret into view.
    bool ScrollIntoView = true;
    friend bool operator==(const CaretPlacement&, const CaretPlacement&) = default;
};

// What an edit command asks of the view once it has run. The bytes have
// already changed (or not) through the document, which told its observers.
struct EditOutcome {
    // None: the command left caret, selection and NibbleIndex alone.
    std::optional<CaretPlacement> Placement;
};

}  // namespace byteloom
