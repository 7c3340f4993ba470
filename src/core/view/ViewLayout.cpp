/*
 * Derives every horizontal position from the offset digits, CharWidth and Margin, and every
 * vertical one from HeaderHeight and RowHeight. Hex cells are three characters apart, with one
 * extra character after each group of eight. The separator, text column and content width all hang
 * off the last hex cell.
 */
#include "core/view/ViewLayout.h"

#include <algorithm>

namespace byteloom {

ViewLayout::ViewLayout(const ViewMetrics& metrics, int bytesPerRow, std::int64_t documentSize, int clientWidth,
                       int clientHeight)
    : m_metrics(metrics),
      m_bytesPerRow(bytesPerRow),
      m_documentSize(documentSize),
      m_clientWidth(clientWidth),
      m_clientHeight(clientHeight),
      m_offsetDigits(OffsetDigitsFor(documentSize))
{
}

int ViewLayout::OffsetDigitsFor(std::int64_t documentSize)
{
    const auto size = static_cast<std::uint64_t>(documentSize);
    int digits = 1;
    // A shift by 64 bits is undefined, so 16 digits is the cap rather than a test.
    while (digits < 16 && (size >> (4 * digits)) != 0)
        ++digits;
    // 0xFFFFFFFF needs 8 digits and 0x100000000 needs 9; smaller sizes still get 8.
    return std::max(8, digits);
}

int ViewLayout::VisibleRows() const
{
    return std::max(1, (m_clientHeight - m_metrics.HeaderHeight) / m_metrics.RowHeight);
}

std::int64_t ViewLayout::MaxTopRow() const
{
    return std::max<std::int64_t>(0, RowCount() - VisibleRows());
}

int ViewLayout::HexCellLeft(int column) const
{
    // With 8 digits, CharWidth 8 and Margin 8, column 0 starts at 88, column 1 at 112 and column 8
    // at 288, the extra 8 being the group gap.
    return (m_offsetDigits + 3 * column + column / 8) * m_metrics.CharWidth + 3 * m_metrics.Margin;
}

int ViewLayout::TextCellLeft(int column) const
{
    return HexCellLeft(m_bytesPerRow - 1) + (4 + column) * m_metrics.CharWidth;
}

int ViewLayout::OffsetColumnRight() const
{
    return m_offsetDigits * m_metrics.CharWidth + 2 * m_metrics.Margin;
}

int ViewLayout::SeparatorX() const
{
    return HexCellLeft(m_bytesPerRow - 1) + 3 * m_metrics.CharWidth;
}

int ViewLayout::ContentWidth() const
{
    // At 16 bytes per row in that example, the last hex cell is at 456, the separator at 480, the
    // text starts at 488 and the content width is 624.
    return HexCellLeft(m_bytesPerRow - 1) + (m_bytesPerRow + 4) * m_metrics.CharWidth + m_metrics.Margin;
}

int ViewLayout::RowTop(int visibleIndex) const
{
    return m_metrics.HeaderHeight + visibleIndex * m_metrics.RowHeight;
}

}  // namespace byteloom
