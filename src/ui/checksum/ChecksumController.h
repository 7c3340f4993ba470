#pragma once

#include "ui/commands/EditorContext.h"
#include "ui/commands/FeatureController.h"
#include "ui/commands/NeedsBytesState.h"

#include <chrono>

namespace byteloom {

// Tools > Checksums: sums the selection, or the whole document when nothing
// is selected, on a thread of its own while the window's events go on, and
// shows the values in a dialog. A long run shows a progress dialog whose
// Cancel ends it with nothing shown.
class ChecksumController : public FeatureController {
public:
    // How long a run goes before its progress dialog shows.
    static constexpr std::chrono::milliseconds kDefaultProgressDelay{500};
    static void SetProgressDelay(std::chrono::milliseconds delay);

    explicit ChecksumController(const EditorContext& context);
    ChecksumController(const ChecksumController&) = delete;
    ChecksumController& operator=(const ChecksumController&) = delete;

private:
    void ShowChecksums();

    EditorContext m_context;
    NeedsBytesState m_state;
};

}  // namespace byteloom
