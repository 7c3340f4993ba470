/*
 * Keeps caret, anchor, nibble, column, typing mode and scroll position in one ViewState, and
 * derives geometry from a ViewLayout rebuilt on each call from the metrics, row width, live
 * document size and client size. Caret setters clamp offsets to the current size, then either
 * scroll into view through ShowCaretChange or only repaint and refresh the status. The scroll
 * position is clamped before the bars are published to the host. While no host is set, host calls
 * are skipped.
 */
#include "core/view/HexViewModel.h"

#include "core/document/CHexDoc.h"
#include "core/view/ViewHost.h"

#include <algorithm>

namespace byteloom {

HexViewModel::HexViewModel(const CHexDoc& document, const ViewSettings& settings)
    : m_document(document), m_settings(settings)
{
}

// Read from the document on every call, so each clamp sees the size after the latest edit.
std::int64_t HexViewModel::DocumentSize() const
{
    return m_document.Size();
}

ViewLayout HexViewModel::Layout() const
{
    // A fresh value each call; methods take one copy so every step of an operation uses the same
    // geometry.
    return ViewLayout(m_metrics, m_settings.BytesPerRow, DocumentSize(), m_clientWidth, m_clientHeight);
}

std::optional<SelectionRange> HexViewModel::Selection() const
{
    return GetSelectionRange(m_state.CaretOffset, m_state.SelectionAnchor, DocumentSize());
}

void HexViewModel::SetClientSize(int width, int height)
{
    m_clientWidth = std::max(0, width);
    m_clientHeight = std::max(0, height);
}

std::int64_t HexViewModel::ClampOffset(std::int64_t offset) const
{
    // The upper bound is the size itself, not size - 1, because the caret may stand on the end
    // position after the last byte. With 10 bytes, 12 becomes 10 and -3 becomes 0.
    return std::clamp<std::int64_t>(offset, 0, DocumentSize());
}

void HexViewModel::ResetForNewDocument()
{
    // Repaints and scroll bars are left to the caller; Column and InsertMode are not touched.
    m_state.SelectionAnchor = 0;
    m_state.CaretOffset = 0;
    m_state.TopRow = 0;
    m_state.ScrollX = 0;
    m_state.NibbleIndex = 0;
}

void HexViewModel::OnDocumentChanged()
{
    // Clamped before the layout pass: after a shrink from 100 to 40 bytes, a caret on 90 lands on
    // 40.
    m_state.CaretOffset = ClampOffset(m_state.CaretOffset);
    m_state.SelectionAnchor = ClampOffset(m_state.SelectionAnchor);
    UpdateScrollBars();
    Repaint();
    RefreshStatus();
}

void HexViewModel::UpdateScrollBars()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    // A horizontal bar that appears or goes changes the client height, and so
    // the vertical page; when publishing resized the client area, one more
    // pass with the new size settles both bars.
    for (int pass = 0; pass < 3; ++pass) {
        const ViewLayout layout = Layout();
        ClampScrollPosition(layout, m_state);
        PublishScrollBars(layout);
        if (layout.ClientWidth() == m_clientWidth && layout.ClientHeight() == m_clientHeight)
            break;
    }
    m_inLayout = false;
}

void HexViewModel::PublishScrollBars(const ViewLayout& layout)
{
    if (m_host != nullptr)
        m_host->PublishScrollBars(ComputeScrollBars(layout, m_state));
}

void HexViewModel::EnsureVisible(std::int64_t offset)
{
    offset = ClampOffset(offset);
    const ViewLayout layout = Layout();
    const int bytesPerRow = layout.BytesPerRow();
    // Example: with 16 bytes per row, offset 100 is on row 6; with TopRow 0 and 5 visible rows,
    // TopRow becomes 6 - 5 + 1 = 2, so row 6 is the last shown.
    const std::int64_t row = offset / bytesPerRow;
    const int visibleRows = layout.VisibleRows();
    if (row < m_state.TopRow)
        m_state.TopRow = row;
    else if (row >= m_state.TopRow + visibleRows)
        m_state.TopRow = row - visibleRows + 1;

    const int column = static_cast<int>(offset % bytesPerRow);
    const ViewMetrics& metrics = layout.Metrics();
    const bool textColumn = m_state.Column == ActiveColumn::TextColumn;
    // A hex cell is two characters wide and a text cell one; when scrolling sideways, the margin
    // is kept free on both sides of the cell.
    const int x = textColumn ? layout.TextCellLeft(column) : layout.HexCellLeft(column);
    const int width = textColumn ? metrics.CharWidth : 2 * metrics.CharWidth;
    if (x - metrics.Margin < m_state.ScrollX)
        m_state.ScrollX = std::max(0, x - metrics.Margin);
    else if (x + width + metrics.Margin > m_state.ScrollX + layout.ClientWidth())
        m_state.ScrollX = x + width + metrics.Margin - layout.ClientWidth();
    // Also clamps TopRow and ScrollX, which the steps above may have pushed out of range, and
    // publishes them.
    UpdateScrollBars();
}

void HexViewModel::ScrollToRow(std::int64_t row)
{
    const ViewLayout layout = Layout();
    // An unchanged row returns early, so repeated scrolls at an edge cause no repaint.
    row = std::clamp<std::int64_t>(row, 0, layout.MaxTopRow());
    if (row == m_state.TopRow)
        return;
    m_state.TopRow = row;
    PublishScrollBars(layout);
    Repaint();
}

HitResult HexViewModel::HitTest(ClientPoint point, std::optional<ActiveColumn> hint) const
{
    const ViewLayout layout = Layout();
    const ViewMetrics& metrics = layout.Metrics();
    const int bytesPerRow = layout.BytesPerRow();
    const int x = point.X + m_state.ScrollX;
    // A point in the header counts as the row above TopRow; the clamp below turns it into row 0
    // when TopRow is 0.
    std::int64_t row = point.Y < metrics.HeaderHeight
                           ? m_state.TopRow - 1
                           : m_state.TopRow + (point.Y - metrics.HeaderHeight) / metrics.RowHeight;

    HitResult hit;
    // A hint forces the column, so a drag stays in the column it began in even across the
    // separator.
    hit.Column = hint ? *hint : (x >= layout.SeparatorX() ? ActiveColumn::TextColumn : ActiveColumn::HexColumn);
    int column = 0;
    if (hit.Column == ActiveColumn::TextColumn) {
        const int textLeft = layout.TextCellLeft(0);
        column = x >= textLeft ? (x - textLeft) / metrics.CharWidth : 0;
    } else {
        column = HitHexColumn(x, layout);
    }
    column = std::clamp(column, 0, bytesPerRow - 1);
    row = std::clamp<std::int64_t>(row, 0, layout.LastRow());
    // Past the last byte the offset becomes the end position: with 20 bytes and 16 per row, row 1
    // column 10 gives 26, then 20.
    hit.Offset = std::min(row * bytesPerRow + column, layout.DocumentSize());
    return hit;
}

int HexViewModel::HitHexColumn(int x, const ViewLayout& layout) const
{
    if (x < layout.HexCellLeft(0))
        return 0;
    const int lastColumn = layout.BytesPerRow() - 1;
    const int charWidth = layout.Metrics().CharWidth;
    // A point in the space after a cell, or in the group gap, belongs to that
    // cell up to half a character before the next one.
    for (int column = 0; column < lastColumn; ++column) {
        // With CharWidth 8, a point belongs to a column until 4 pixels before the next cell's left
        // edge.
        if (x < layout.HexCellLeft(column + 1) - charWidth / 2)
            return column;
    }
    return lastColumn;
}

void HexViewModel::ShowCaretChange()
{
    // EnsureVisible runs first so the repaint already uses the new TopRow and ScrollX.
    EnsureVisible(m_state.CaretOffset);
    Repaint();
    RefreshStatus();
}

void HexViewModel::SetCaret(std::int64_t offset, bool extend)
{
    const std::int64_t caret = ClampOffset(offset);
    m_state.CaretOffset = caret;
    if (!extend)
        m_state.SelectionAnchor = caret;
    m_state.NibbleIndex = 0;
    ShowCaretChange();
}

void HexViewModel::SetCaretInColumn(ActiveColumn column, std::int64_t offset, bool extend)
{
    m_state.Column = column;
    SetCaret(offset, extend);
}

void HexViewModel::SetSelection(std::int64_t anchor, std::int64_t caret)
{
    m_state.NibbleIndex = 0;
    m_state.SelectionAnchor = ClampOffset(anchor);
    m_state.CaretOffset = ClampOffset(caret);
    ShowCaretChange();
}

void HexViewModel::SetSelectionInPlace(std::int64_t anchor, std::int64_t caret)
{
    m_state.NibbleIndex = 0;
    m_state.SelectionAnchor = ClampOffset(anchor);
    m_state.CaretOffset = ClampOffset(caret);
    Repaint();
    RefreshStatus();
}

void HexViewModel::PlaceCaret(std::int64_t offset, int nibbleIndex)
{
    m_state.CaretOffset = m_state.SelectionAnchor = ClampOffset(offset);
    m_state.NibbleIndex = nibbleIndex == 0 ? 0 : 1;
    ShowCaretChange();
}

void HexViewModel::DragCaretTo(std::int64_t offset)
{
    const std::int64_t caret = ClampOffset(offset);
    // Nothing happens only when the caret stays and no low digit is pending; otherwise it
    // repaints.
    if (caret == m_state.CaretOffset && m_state.NibbleIndex == 0)
        return;
    m_state.CaretOffset = caret;
    m_state.NibbleIndex = 0;
    Repaint();
    RefreshStatus();
}

void HexViewModel::SetNibble(int nibbleIndex)
{
    m_state.NibbleIndex = nibbleIndex == 0 ? 0 : 1;
    Repaint();
}

void HexViewModel::SwitchColumn()
{
    m_state.Column = m_state.Column == ActiveColumn::HexColumn ? ActiveColumn::TextColumn : ActiveColumn::HexColumn;
    m_state.NibbleIndex = 0;
    ShowCaretChange();
}

void HexViewModel::SetInsertMode(bool insertMode)
{
    m_state.InsertMode = insertMode;
    m_state.NibbleIndex = 0;
    Repaint();
    RefreshStatus();
}

void HexViewModel::ScrollVertically(ScrollRequest request, int trackPosition)
{
    if (const auto row = VerticalScrollTarget(request, Layout(), m_state.TopRow, trackPosition))
        ScrollToRow(*row);
}

void HexViewModel::ScrollHorizontally(ScrollRequest request, int trackPosition)
{
    const auto scrollX = HorizontalScrollTarget(request, Layout(), m_state.ScrollX, trackPosition);
    if (!scrollX)
        return;
    m_state.ScrollX = *scrollX;
    UpdateScrollBars();
    Repaint();
}

void HexViewModel::SetRowWidth(int bytesPerRow)
{
    m_settings.BytesPerRow = ViewSettings::ValidBytesPerRow(bytesPerRow);
    m_state.ScrollX = 0;
    // ScrollX is zeroed first so EnsureVisible recomputes it, and the caret's row, against the new
    // row width.
    EnsureVisible(m_state.CaretOffset);
    Repaint();
}

void HexViewModel::ScrollToX(int x)
{
    ScrollHorizontally(ScrollRequest::Thumb, x);
}

void HexViewModel::Repaint()
{
    if (m_host != nullptr)
        m_host->Repaint();
}

void HexViewModel::RefreshStatus()
{
    if (m_host != nullptr)
        m_host->RefreshStatus();
}

}  // namespace byteloom
