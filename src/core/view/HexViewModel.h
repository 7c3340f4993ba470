#pragma once

#include "core/caret/ViewState.h"
#include "core/view/ScrollModel.h"
#include "core/view/ViewLayout.h"
#include "core/view/ViewMetrics.h"
#include "core/view/ViewSettings.h"

#include <cstdint>
#include <optional>

namespace byteloom {

class CHexDoc;
class ViewHost;

// A point in client coordinates.
struct ClientPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const ClientPoint&, const ClientPoint&) = default;
};

// The byte and the column under a point.
struct HitResult {
    std::int64_t Offset = 0;
    ActiveColumn Column = ActiveColumn::HexColumn;
    friend bool operator==(const HitResult&, const HitResult&) = default;
};

// The hex view without its window: caret, selection, scroll position and the
// geometry they live in. Every change of caret, anchor, nibble, column, typing
// mode and scroll position goes through the operations below, which keep the
// caret and anchor within [0, size] and ask for the repaint and the status
// refresh themselves; the window only passes events in and draws what it says.
class HexViewModel {
public:
    HexViewModel(const CHexDoc& document, const ViewSettings& settings);

    // Until a host is set, the model changes its state but tells nobody.
    void SetHost(ViewHost* host) { m_host = host; }
    [[nodiscard]] ViewHost* Host() const { return m_host; }

    [[nodiscard]] const ViewState& State() const { return m_state; }
    [[nodiscard]] const ViewSettings& Settings() const { return m_settings; }
    [[nodiscard]] const ViewMetrics& Metrics() const { return m_metrics; }
    [[nodiscard]] const CHexDoc& Document() const { return m_document; }
    [[nodiscard]] std::int64_t DocumentSize() const;
    [[nodiscard]] ViewLayout Layout() const;
    [[nodiscard]] std::optional<SelectionRange> Selection() const;

    // New metrics (a new font) take effect with the next layout update.
    void SetMetrics(const ViewMetrics& metrics) { m_metrics = metrics; }
    void SetClientSize(int width, int height);

    // Each new or opened document starts at the top with the caret on byte 0;
    // the active column and the typing mode carry over.
    void ResetForNewDocument();
    // After every change of the document: caret and anchor into [0, size],
    // the scroll position into range, repaint, refresh the status.
    void OnDocumentChanged();

    void UpdateScrollBars();
    void EnsureVisible(std::int64_t offset);
    void ScrollToRow(std::int64_t row);
    [[nodiscard]] HitResult HitTest(ClientPoint point, std::optional<ActiveColumn> hint) const;
    // Moves the caret (the anchor too unless `extend`), the nibble back to the
    // high digit, and scrolls the caret into view.
    void SetCaret(std::int64_t offset, bool extend);
    // SetCaret in the given column: a click picks the column with the byte.
    void SetCaretInColumn(ActiveColumn column, std::int64_t offset, bool extend);
    // The anchor on `anchor`, the caret on `caret`, the nibble on the high
    // digit, the caret scrolled into view.
    void SetSelection(std::int64_t anchor, std::int64_t caret);
    // SetSelection without scrolling: the rows shown stay where they are.
    void SetSelectionInPlace(std::int64_t anchor, std::int64_t caret);
    // After an edit: caret and anchor on `offset`, on the given nibble.
    void PlaceCaret(std::int64_t offset, int nibbleIndex);
    // The caret follows a dragging pointer: no scrolling, the anchor stays.
    void DragCaretTo(std::int64_t offset);
    // Which digit of the caret's byte the next hex digit types; only repaints.
    void SetNibble(int nibbleIndex);
    // The other column becomes active (Tab); the selection stays.
    void SwitchColumn();
    void SetInsertMode(bool insertMode);
    // A new row width: back to the left edge, the caret's row kept in view.
    void SetRowWidth(int bytesPerRow);
    // A new text size; the window rebuilds the font and then calls EnsureVisible.
    void SetFontPoints(int fontPoints) { m_settings.FontPoints = fontPoints; }

    void ScrollVertically(ScrollRequest request, int trackPosition);
    void ScrollHorizontally(ScrollRequest request, int trackPosition);
    // Scrolls the columns so that pixel `x` of the content is at the left edge.
    void ScrollToX(int x);

    void Repaint();
    void RefreshStatus();

private:
    [[nodiscard]] std::int64_t ClampOffset(std::int64_t offset) const;
    // Scrolls the caret into view, repaints and refreshes the status.
    void ShowCaretChange();
    [[nodiscard]] int HitHexColumn(int x, const ViewLayout& layout) const;
    void PublishScrollBars(const ViewLayout& layout);

    const CHexDoc& m_document;
    ViewSettings m_settings;
    ViewMetrics m_metrics;
    ViewState m_state;
    ViewHost* m_host = nullptr;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    // Set while the scroll bars are updated: publishing them may resize the
    // client area, whose handler comes back here and must do nothing.
    bool m_inLayout = false;
};

}  // namespace byteloom
