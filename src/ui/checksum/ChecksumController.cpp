/*
 * Runs Tools > Checksums. The command's enabled state follows whether the document has any bytes,
 * and each status refresh updates it again. A request sums the chosen range through
 * RunWithProgress and shows the values in CChecksumDlg. A cancelled run ends quietly; unreadable
 * bytes or memory exhaustion each show a message instead of the dialog.
 */
#include "ui/checksum/ChecksumController.h"

#include "core/app/BusyState.h"
#include "core/app/RunWithProgress.h"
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

// One delay for the whole program; SetProgressDelay changes it for every run that starts
// afterwards.
std::chrono::milliseconds g_progressDelay = ChecksumController::kDefaultProgressDelay;

constexpr const char* kUnreadableMessage =
    "Some bytes could not be read from the file, so no checksum is shown: it would not be the file's.";
constexpr const char* kOutOfMemoryMessage = "There is not enough memory to compute the checksums.";

}  // namespace

void ChecksumController::SetProgressDelay(std::chrono::milliseconds delay)
{
    g_progressDelay = delay;
}

ChecksumController::ChecksumController(const EditorContext& context)
    : m_context(context), m_state(context.Commands, ID_TOOLS_CHECKSUMS)
{
    m_context.Commands.Bind(ID_TOOLS_CHECKSUMS, this, [this] { ShowChecksums(); });
    // As Find All: an empty document has nothing to sum.
    connect(&m_context.View, &CHexView::statusRefreshRequested, this,
            [this] { m_state.Update(m_context.Document.Size()); });
    // Sets the state once now, so it is right before the first status refresh.
    m_state.Update(m_context.Document.Size());
}

void ChecksumController::ShowChecksums()
{
    // A request made while other work is running is ignored.
    if (m_context.Busy.IsBusy())
        return;
    const CHexDoc& document = m_context.Document;
    const MeasuredRange range = SelectionOrWholeDocument(m_context.View.State(), document.Size());

    ChecksumResult result;
    try {
        const ByteSource& bytes = document.Bytes();
        // The bytes are captured by reference and the range by value; the work reports progress
        // through `report` so the progress dialog can show it and cancel.
        result = RunWithProgress<ChecksumResult>(
            m_context.Busy, m_context.Prompts, "Computing checksums...", g_progressDelay, range.Length,
            [&bytes, range](const ProgressCallback& report) {
                return ChecksumCalculator::Compute(bytes, range.Offset, range.Length, report);
            });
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
    // The dialog is modal over the main window and returns once it is closed.
    CChecksumDlg dialog(result, ChecksumRangeText(range.Offset, range.Length, range.IsSelection), m_context.Clipboard,
                        m_context.Messages, &m_context.Window);
    dialog.exec();
}

}  // namespace byteloom
