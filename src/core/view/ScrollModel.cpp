/*
 * Maps the view's layout and scroll state onto scroll bar models and back. ComputeScrollBars
 * publishes rows and pixels as bar positions. The two target functions turn a bar request into a
 * wanted TopRow or ScrollX that may overshoot, and ClampScrollPosition brings such a target into
 * range. TakeWholeNotches works on a wheel remainder the caller keeps between messages.
 */
#include "core/view/ScrollModel.h"

#include <algorithm>

namespace byteloom {

namespace {

// These limits keep the int casts below in range; 0x7FFFFFFF is the largest 32-bit int.
constexpr std::int64_t MaxBarMaximum = 0x7FFFFFFE;
constexpr std::int64_t MaxBarPosition = 0x7FFFFFFF;
constexpr int WheelDeltaPerNotch = 120;

}  // namespace

int ScrollBarModel::TopmostPosition() const
{
    // Computed in 64 bits before the cast. With Maximum 99, Page 20 and Minimum 0, the result is
    // 80.
    return std::max(Minimum, static_cast<int>(static_cast<std::int64_t>(Maximum) - Page + 1));
}

void ClampScrollPosition(const ViewLayout& layout, ViewState& state)
{
    state.TopRow = std::clamp<std::int64_t>(state.TopRow, 0, layout.MaxTopRow());
    // A content width of 624 in a 500-pixel client allows ScrollX from 0 to 124; a wider client
    // allows only 0.
    state.ScrollX = std::clamp(state.ScrollX, 0, std::max(0, layout.ContentWidth() - layout.ClientWidth()));
}

ScrollBars ComputeScrollBars(const ViewLayout& layout, const ViewState& state)
{
    ScrollBars bars;
    // With 100 rows and 20 visible, Maximum 99 and Page 20 give a TopmostPosition of 80, which
    // equals MaxTopRow, so the bar and the clamp agree.
    bars.Vertical.Maximum = static_cast<int>(std::min(layout.LastRow(), MaxBarMaximum));
    bars.Vertical.Page = layout.VisibleRows();
    bars.Vertical.Position = static_cast<int>(std::clamp<std::int64_t>(state.TopRow, 0, MaxBarPosition));
    // Likewise, TopmostPosition comes to ContentWidth - ClientWidth, the clamp limit of ScrollX.
    bars.Horizontal.Maximum = layout.ContentWidth() - 1;
    bars.Horizontal.Page = std::max(1, layout.ClientWidth());
    bars.Horizontal.Position = state.ScrollX;
    return bars;
}

std::optional<std::int64_t> VerticalScrollTarget(ScrollRequest request, const ViewLayout& layout,
                                                 std::int64_t topRow, int trackPosition)
{
    const int page = layout.VisibleRows();
    switch (request) {
    case ScrollRequest::LineBack: return topRow - 1;
    case ScrollRequest::LineForward: return topRow + 1;
    case ScrollRequest::PageBack: return topRow - page;
    case ScrollRequest::PageForward: return topRow + page;
    case ScrollRequest::Thumb: return trackPosition;
    case ScrollRequest::ToStart: return 0;
    // RowCount lies past MaxTopRow; clamping brings it back to the last scroll position.
    case ScrollRequest::ToEnd: return layout.RowCount();
    case ScrollRequest::EndScroll: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> HorizontalScrollTarget(ScrollRequest request, const ViewLayout& layout, int scrollX,
                                          int trackPosition)
{
    const int step = 3 * layout.Metrics().CharWidth;
    const int page = std::max(1, layout.ClientWidth());
    switch (request) {
    case ScrollRequest::LineBack: return scrollX - step;
    case ScrollRequest::LineForward: return scrollX + step;
    case ScrollRequest::PageBack: return scrollX - page;
    case ScrollRequest::PageForward: return scrollX + page;
    case ScrollRequest::Thumb: return trackPosition;
    case ScrollRequest::ToStart:
    case ScrollRequest::ToEnd:
    case ScrollRequest::EndScroll: return std::nullopt;
    }
    return std::nullopt;
}

int TakeWholeNotches(int& wheelRemainder, int delta)
{
    // Summed in 64 bits: the remainder is below one notch, but the delta of a
    // single message may be as large as an int holds.
    const std::int64_t total = std::int64_t{wheelRemainder} + delta;
    // Division truncates toward zero: remainder 100 plus delta 50 gives 1 notch and leaves 30,
    // while remainder 0 and delta -200 give -1 notch and leave -80.
    const auto notches = static_cast<int>(total / WheelDeltaPerNotch);
    wheelRemainder = static_cast<int>(total - std::int64_t{notches} * WheelDeltaPerNotch);
    return notches;
}

}  // namespace byteloom
