#include "ui/checksum/ChecksumController.h"

#include "core/app/BusyScope.h"
#include "core/app/BusyState.h"
#include "core/app/DelayedProgress.h"
#include "core/app/WorkerRun.h"
#include "core/caret/ViewState.h"
#include "core/checksum/ChecksumCalculator.h"
#include "core/checksum/ChecksumRangeText.h"
#include "core/commands/CommandId.h"
#include "core/document/CHexDoc.h"
#include "core/platform/UserMessages.h"
#include "ui/checksum/CChecksumDlg.h"
#include "ui/commands/CommandActions.h"
#include "ui/view/CHexView.h"

#include <QMainWindow>

#include <new>

namespace byteloom {

namespace {

std::chrono::milliseconds g_progressDelay = ChecksumController::kDefaultProgressDelay;

// How often the window's thread looks at the run's progress, letting the
// window's events through in between.
constexpr std::chrono::milliseconds kPollInterval{20};

constexpr const char* kUnreadableMessage =
    "Some bytes could not be read from the file, so no checksum is shown: it would not be the file's.";
constexpr const char* kOutOfMemoryMessage = "There is not enough memory to compute the checksums.";

}  // namespace

void ChecksumController::SetProgressDelay(std::chrono::milliseconds delay)
{
    g_progressDelay = delay;
}

ChecksumController::ChecksumController(const EditorContext& context) : m_context(context)
{
    // As Find All: an empty document has nothing to sum.
    const CHexDoc& document = m_context.Document;
    m_context.Commands.SetHandler(ID_TOOLS_CHECKSUMS, [this] { ShowChecksums(); },
                                  [&document] { return CommandState{document.Size() > 0}; });
}

void ChecksumController::ShowChecksums()
{
    if (m_context.Busy.IsBusy())
        return;
    const CHexDoc& document = m_context.Document;
    const ViewState& view = m_context.View.State();
    const auto selection = GetSelectionRange(view.CaretOffset, view.SelectionAnchor, document.Size());
    const std::int64_t offset = selection ? selection->lo : 0;
    const std::int64_t length = selection ? selection->Count() : document.Size();

    ChecksumResult result;
    try {
        const BusyScope busy(m_context.Busy);
        DelayedProgress progress(m_context.Prompts, "Computing checksums...", g_progressDelay);
        const ByteSource& bytes = document.Bytes();
        WorkerRun<ChecksumResult> run([&bytes, offset, length](const ProgressCallback& report) {
            return ChecksumCalculator::Compute(bytes, offset, length, report);
        });
        // The display's total is the range's from the start, before the work's first report.
        const ProgressCallback report = progress.Callback();
        result = run.Wait([&report, length](std::int64_t done, std::int64_t) { return report(done, length); },
                          kPollInterval);
    } catch (const std::bad_alloc&) {
        m_context.Messages.ShowMessage(kOutOfMemoryMessage, MessageIcon::Error);
        return;
    }
    if (result.Outcome == ChecksumOutcome::Cancelled)
        return;
    if (result.Outcome == ChecksumOutcome::Unreadable) {
        m_context.Messages.ShowMessage(kUnreadableMessage, MessageIcon::Warning);
        return;
    }
    CChecksumDlg dialog(result, ChecksumRangeText(offset, length, selection.has_value()), m_context.Clipboard,
                        m_context.Messages, &m_context.Window);
    dialog.exec();
}

}  // namespace byteloom
