#include "ui/checksum/ChecksumController.h"

#include "core/app/BusyScope.h"
#include "core/app/CommandId.h"
#include "core/app/DelayedProgress.h"
#include "core/checksum/ChecksumCalculator.h"
#include "core/checksum/ChecksumRangeText.h"
#include "core/document/CHexDoc.h"
#include "core/platform/UserMessages.h"
#include "core/view/ViewState.h"
#include "ui/checksum/CChecksumDlg.h"
#include "ui/commands/CommandActions.h"
#include "ui/view/CHexView.h"

#include <QMainWindow>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

namespace byteloom {

namespace {

std::chrono::milliseconds g_progressDelay = ChecksumController::kDefaultProgressDelay;

// How often the window's thread looks at the run's progress.
constexpr std::chrono::milliseconds kPollInterval{20};

constexpr const char* kUnreadableMessage =
    "Some bytes could not be read from the file, so no checksum is shown: it would not be the file's.";
constexpr const char* kOutOfMemoryMessage = "There is not enough memory to compute the checksums.";

// One run of the calculator on a worker thread. The window's thread waits
// for it in short steps, reporting its progress in between; the progress
// dialog is application-modal, so the document is not edited meanwhile.
class ChecksumRun {
public:
    ChecksumRun(const ByteSource& bytes, std::int64_t offset, std::int64_t length)
        : m_thread([this, &bytes, offset, length] { Run(bytes, offset, length); })
    {
    }
    ~ChecksumRun()
    {
        m_cancel = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    ChecksumRun(const ChecksumRun&) = delete;
    ChecksumRun& operator=(const ChecksumRun&) = delete;

    // Waits up to `interval` for the run to end; true once it has.
    bool WaitFor(std::chrono::milliseconds interval)
    {
        std::unique_lock lock(m_mutex);
        return m_finishedSignal.wait_for(lock, interval, [this] { return m_finished; });
    }
    void Cancel() { m_cancel = true; }
    [[nodiscard]] std::int64_t Done() const { return m_done; }
    // After WaitFor returned true: the result, or rethrows what the run threw.
    [[nodiscard]] ChecksumResult Result()
    {
        m_thread.join();
        if (m_failure)
            std::rethrow_exception(m_failure);
        return m_result;
    }

private:
    void Run(const ByteSource& bytes, std::int64_t offset, std::int64_t length)
    {
        try {
            m_result = ChecksumCalculator::Compute(bytes, offset, length, [this](std::int64_t done, std::int64_t) {
                m_done = done;
                return !m_cancel;
            });
        } catch (...) {
            m_failure = std::current_exception();
        }
        const std::lock_guard lock(m_mutex);
        m_finished = true;
        m_finishedSignal.notify_all();
    }

    std::atomic<bool> m_cancel = false;
    std::atomic<std::int64_t> m_done = 0;
    std::mutex m_mutex;
    std::condition_variable m_finishedSignal;
    bool m_finished = false;
    ChecksumResult m_result;
    std::exception_ptr m_failure;
    std::thread m_thread;  // last: starts once everything it uses is made
};

}  // namespace

void ChecksumController::SetProgressDelay(std::chrono::milliseconds delay)
{
    g_progressDelay = delay;
}

ChecksumController::ChecksumController(const EditorContext& context) : m_context(context)
{
    m_context.Commands.SetHandler(ID_TOOLS_CHECKSUMS, [this] { ShowChecksums(); });
}

void ChecksumController::ShowChecksums()
{
    if (m_busy)
        return;
    const CHexDoc& document = m_context.Document;
    const ViewState& view = m_context.View.State();
    const auto selection = GetSelectionRange(view.CaretOffset, view.SelectionAnchor, document.Size());
    const std::int64_t offset = selection ? selection->lo : 0;
    const std::int64_t length = selection ? selection->Count() : document.Size();

    ChecksumResult result;
    try {
        const BusyScope busy(m_busy);
        DelayedProgress progress(m_context.Prompts, "Computing checksums...", g_progressDelay);
        const ProgressCallback report = progress.Callback();
        ChecksumRun run(document.Bytes(), offset, length);
        while (!run.WaitFor(kPollInterval)) {
            if (!report(run.Done(), length))
                run.Cancel();
        }
        result = run.Result();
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
