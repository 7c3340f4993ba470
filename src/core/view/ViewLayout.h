#pragma once

#include "core/view/ViewMetrics.h"

#include <cstdint>

namespace byteloom {

// Every coordinate of the view, from the metrics, the row width, the document
// size and the client size. X values are content coordinates: on screen they
// are drawn at x - ScrollX. A cheap value: make one whenever an input changes.
class ViewLayout {
public:
    ViewLayout(const ViewMetrics& metrics, int bytesPerRow, std::int64_t documentSize, int clientWidth,
               int clientHeight);

    // Digits of the row offsets: enough for the document size itself, since the
    // position just past the last byte has a row too, and never fewer than 8.
    [[nodiscard]] static int OffsetDigitsFor(std::int64_t documentSize);

    [[nodiscard]] const ViewMetrics& Metrics() const { return m_metrics; }
    [[nodiscard]] int BytesPerRow() const { return m_bytesPerRow; }
    [[nodiscard]] std::int64_t DocumentSize() const { return m_documentSize; }
    [[nodiscard]] int ClientWidth() const { return m_clientWidth; }
    [[nodiscard]] int ClientHeight() const { return m_clientHeight; }
    [[nodiscard]] int OffsetDigits() const { return m_offsetDigits; }

    // One row more than the full rows: the last row holds the end position.
    [[nodiscard]] std::int64_t RowCount() const { return LastRow() + 1; }
    [[nodiscard]] std::int64_t LastRow() const { return m_documentSize / m_bytesPerRow; }
    // Whole rows that fit under the header; at least one, however small the window.
    [[nodiscard]] int VisibleRows() const;
    // The first row a scroll position may start at so that the last row still shows.
    [[nodiscard]] std::int64_t MaxTopRow() const;

    [[nodiscard]] int HexCellLeft(int column) const;
    [[nodiscard]] int TextCellLeft(int column) const;
    [[nodiscard]] int OffsetTextLeft() const { return m_metrics.Margin; }
    [[nodiscard]] int OffsetColumnRight() const;
    // The line between the hex and the text column; hit testing splits the columns there.
    [[nodiscard]] int SeparatorX() const;
    [[nodiscard]] int ContentWidth() const;
    // Top of the i-th data row on screen, counted from the first row shown.
    [[nodiscard]] int RowTop(int visibleIndex) const;

private:
    ViewMetrics m_metrics;
    int m_bytesPerRow;
    std::int64_t m_documentSize;
    int m_clientWidth;
    int m_clientHeight;
    int m_offsetDigits;
};

}  // namespace byteloom
