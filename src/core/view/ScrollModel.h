#pragma once

#include "core/caret/ViewState.h"
#include "core/view/ViewLayout.h"

#include <cstdint>
#include <optional>

namespace byteloom {

// One scroll bar as published: positions run from Minimum to Maximum inclusive
// and Page of them are in view at once.
struct ScrollBarModel {
    int Minimum = 0;
    int Maximum = 0;
    int Page = 1;
    int Position = 0;

    // False when everything fits: the vertical bar is then shown disabled and
    // the horizontal bar is hidden.
    [[nodiscard]] bool Scrollable() const { return Maximum - Minimum >= Page; }
    // The highest position of the bar's top edge (a slider's maximum value).
    [[nodiscard]] int TopmostPosition() const;

    friend bool operator==(const ScrollBarModel&, const ScrollBarModel&) = default;
};

struct ScrollBars {
    ScrollBarModel Vertical;
    ScrollBarModel Horizontal;
    friend bool operator==(const ScrollBars&, const ScrollBars&) = default;
};

// What the user asked a scroll bar to do.
enum class ScrollRequest { LineBack, LineForward, PageBack, PageForward, Thumb, ToStart, ToEnd, EndScroll };

// Brings TopRow and ScrollX into the ranges the layout allows.
void ClampScrollPosition(const ViewLayout& layout, ViewState& state);

// The bars for the current position. Rows are plain scroll positions with no
// scaling, so a document of more rows than 32 bits hold saturates the bar.
[[nodiscard]] ScrollBars ComputeScrollBars(const ViewLayout& layout, const ViewState& state);

// The first row a vertical scroll request asks for, before clamping; none when
// the request moves nothing.
[[nodiscard]] std::optional<std::int64_t> VerticalScrollTarget(ScrollRequest request, const ViewLayout& layout,
                                                               std::int64_t topRow, int trackPosition);

// The ScrollX a horizontal scroll request asks for, before clamping; none when
// the request moves nothing.
[[nodiscard]] std::optional<int> HorizontalScrollTarget(ScrollRequest request, const ViewLayout& layout,
                                                        int scrollX, int trackPosition);

// Adds `delta` to the wheel remainder and takes the whole notches (120 each)
// out of it, toward zero; the rest waits for the next wheel message.
[[nodiscard]] int TakeWholeNotches(int& wheelRemainder, int delta);

}  // namespace byteloom
