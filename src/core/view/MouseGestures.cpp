#include "core/view/MouseGestures.h"

#include "core/view/ViewHost.h"

#include <algorithm>

namespace byteloom {

void MouseGestures::LeftPress(ClientPoint point, bool shift)
{
    if (point.Y < m_model.Metrics().HeaderHeight)
        return;
    const HitResult hit = m_model.HitTest(point, std::nullopt);
    m_dragging = true;
    // Shift keeps the anchor, so a shift-click extends the selection.
    m_model.SetCaretInColumn(hit.Column, hit.Offset, shift);
}

bool MouseGestures::InsideRows(int y) const
{
    return y >= m_model.Metrics().HeaderHeight && y < m_model.Layout().ClientHeight();
}

void MouseGestures::LeftMove(ClientPoint point, bool leftButtonDown)
{
    if (!m_dragging)
        return;
    // The release went elsewhere (another window took the mouse): the drag is over.
    if (!leftButtonDown) {
        LeftRelease();
        return;
    }
    if (ViewHost* host = m_model.Host()) {
        if (InsideRows(point.Y))
            host->StopAutoScroll();
        else
            host->StartAutoScroll();
    }
    const HitResult hit = m_model.HitTest(point, m_model.State().Column);
    if (hit.Offset == m_model.State().CaretOffset)
        return;
    m_model.DragCaretTo(hit.Offset);
}

void MouseGestures::AutoScrollTick(ClientPoint cursor)
{
    if (!m_dragging) {
        if (ViewHost* host = m_model.Host())
            host->StopAutoScroll();
        return;
    }
    const ViewMetrics& metrics = m_model.Metrics();
    const int clientBottom = m_model.Layout().ClientHeight();
    // One row per tick, and one more for every full row the pointer is beyond the edge.
    const std::int64_t topRow = m_model.State().TopRow;
    if (cursor.Y < metrics.HeaderHeight)
        m_model.ScrollToRow(topRow - 1 - (metrics.HeaderHeight - cursor.Y) / metrics.RowHeight);
    else if (cursor.Y >= clientBottom)
        m_model.ScrollToRow(topRow + 1 + (cursor.Y - clientBottom) / metrics.RowHeight);

    const int y = std::clamp(cursor.Y, metrics.HeaderHeight, std::max(metrics.HeaderHeight, clientBottom - 1));
    m_model.DragCaretTo(m_model.HitTest({cursor.X, y}, m_model.State().Column).Offset);
}

void MouseGestures::LeftRelease()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    if (ViewHost* host = m_model.Host())
        host->StopAutoScroll();
}

void MouseGestures::RightPress(ClientPoint point)
{
    if (point.Y < m_model.Metrics().HeaderHeight)
        return;
    const HitResult hit = m_model.HitTest(point, std::nullopt);
    if (const auto selection = m_model.Selection(); selection && selection->lo <= hit.Offset && hit.Offset <= selection->hi)
        return;
    m_model.SetCaretInColumn(hit.Column, hit.Offset, false);
}

ClientPoint MouseGestures::KeyboardMenuPoint() const
{
    const ViewLayout layout = m_model.Layout();
    const ViewState& state = m_model.State();
    const ViewMetrics& metrics = layout.Metrics();
    const int bytesPerRow = layout.BytesPerRow();
    const auto column = static_cast<int>(state.CaretOffset % bytesPerRow);
    const std::int64_t rowOnScreen = state.CaretOffset / bytesPerRow - state.TopRow + 1;
    // The caret may be scrolled far out of the rows shown; the point must still fit an int.
    const std::int64_t y = rowOnScreen * metrics.RowHeight + metrics.HeaderHeight;
    return {layout.HexCellLeft(column) - state.ScrollX,
            static_cast<int>(std::clamp<std::int64_t>(y, -0x40000000, 0x40000000))};
}

WheelAction MouseGestures::Wheel(int delta, bool ctrl, int wheelScrollLines)
{
    // A message without vertical movement (a horizontal wheel, or a touchpad
    // gesture starting or ending) is not a vertical wheel notch: it neither
    // zooms nor scrolls.
    if (delta == 0)
        return WheelAction::None;
    if (ctrl)
        return delta > 0 ? WheelAction::ZoomIn : WheelAction::ZoomOut;
    const int lines = wheelScrollLines < 0 ? m_model.Layout().VisibleRows() : wheelScrollLines;
    const int notches = TakeWholeNotches(m_wheelRemainder, delta);
    if (notches != 0)
        m_model.ScrollToRow(m_model.State().TopRow - static_cast<std::int64_t>(notches) * lines);
    return WheelAction::None;
}

}  // namespace byteloom
