#pragma once

#include "core/document/DocumentObserver.h"
#include "ui/commands/EditorContext.h"
#include "ui/commands/FeatureController.h"

#include <QTimer>

#include <chrono>
#include <cstdint>

namespace byteloom {

class CByteStatsPane;

// The Byte Statistics pane: the View menu's command shows and hides it
// (checked while it is shown). It measures the selection, or the whole
// document when nothing is selected, on demand: its Refresh button, the
// first time it is shown and after a load while it is shown. The count runs
// on a thread of its own, with the progress dialog and its Cancel once it
// takes a while; a cancelled run leaves the pane as it was. An edit marks
// what it shows as out of date rather than measuring again at each key.
// A click on the entropy strip puts the caret on the block's first byte.
class ByteStatsController : public FeatureController, public DocumentObserver {
public:
    // How long a run goes before its progress dialog shows.
    static constexpr std::chrono::milliseconds kDefaultProgressDelay{500};
    static void SetProgressDelay(std::chrono::milliseconds delay);

    explicit ByteStatsController(const EditorContext& context);
    ~ByteStatsController() override;
    ByteStatsController(const ByteStatsController&) = delete;
    ByteStatsController& operator=(const ByteStatsController&) = delete;

    void OnDocumentUpdate(const DocumentChange& change) override;

    [[nodiscard]] CByteStatsPane& Pane() const { return *m_pane; }

private:
    void Refresh();
    // Measures once the events of the moment are through (the pane laid out
    // at its size, the load that asked for it finished) and no modal dialog
    // is up, if the pane is still shown and still has nothing of the current
    // document.
    void RefreshSoon();
    void MoveCaretTo(std::int64_t offset);

    EditorContext m_context;
    CByteStatsPane* m_pane = nullptr;
    // RefreshSoon's wait: goes with the controller, so that it cannot fire after it.
    QTimer m_refreshTimer;
    // What the pane shows, if anything, is not of the document now loaded.
    bool m_needsMeasuring = true;
};

}  // namespace byteloom
