#pragma once

#include "core/view/ScrollModel.h"
#include "core/view/ViewLayout.h"
#include "core/view/ViewMetrics.h"
#include "core/view/ViewSettings.h"
#include "core/view/ViewState.h"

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
// geometry they live in. Every caret, selection and scroll change of the view
// goes through here; the window only passes events in and draws what it says.
class HexViewModel {
public:
    HexViewModel(const CHexDoc& document, const ViewSettings& settings);

    // Until a host is set, the model changes its state but tells nobody.
    void SetHost(ViewHost* host) { m_host = host; }
    [[nodiscard]] ViewHost* Host() const { return m_host; }

    [[nodiscard]] const ViewState& State() const { return m_state; }
    // For command handlers that set caret and anchor themselves; they keep
    // both within [0, size] and then call EnsureVisible, Repaint and RefreshStatus.
    [[nodiscard]] ViewState& MutableState() { return m_state; }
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
    void SetCaret(std::int64_t offset, bool extend);
    void SetSelection(std::int64_t anchor, std::int64_t caret);

    void ScrollVertically(ScrollRequest request, int trackPosition);
    void ScrollHorizontally(ScrollRequest request, int trackPosition);

    void Repaint();
    void RefreshStatus();

private:
    [[nodiscard]] std::int64_t ClampOffset(std::int64_t offset) const;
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
