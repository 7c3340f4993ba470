/*
 * Ties the Byte Statistics pane to the document and the hex view. Document updates either mark the
 * pane out of date or, after a load, call RefreshSoon. RefreshSoon starts a zero-length
 * single-shot timer, and its handler keeps retrying every 200 ms while a modal dialog is up or the
 * window is busy. Refresh measures the selection, or the whole document, through RunWithProgress,
 * using a block count taken from the strip's device width, and hands the result to the pane.
 * m_needsMeasuring is cleared by every run that finishes without being cancelled or failing for
 * memory.
 */
#include "ui/stats/ByteStatsController.h"

#include "core/app/BusyState.h"
#include "core/app/RunWithProgress.h"
#include "core/caret/ViewState.h"
#include "core/commands/CommandId.h"
#include "core/document/CHexDoc.h"
#include "core/platform/UserMessages.h"
#include "core/stats/ByteStatistics.h"
#include "core/stats/ByteStatsTexts.h"
#include "ui/commands/CommandActions.h"
#include "ui/platform/QtText.h"
#include "ui/stats/CByteStatsPane.h"
#include "ui/stats/EntropyStripWidget.h"
#include "ui/view/CHexView.h"

#include <QApplication>
#include <QMainWindow>

#include <new>

namespace byteloom {

namespace {

// One delay shared by every controller in the process; SetProgressDelay changes it only for runs
// started afterwards.
std::chrono::milliseconds g_progressDelay = ByteStatsController::kDefaultProgressDelay;

constexpr std::chrono::milliseconds kModalRetryInterval{200};

}  // namespace

void ByteStatsController::SetProgressDelay(std::chrono::milliseconds delay)
{
    g_progressDelay = delay;
}

ByteStatsController::ByteStatsController(const EditorContext& context)
    : m_context(context), m_pane(new CByteStatsPane(&context.Window))
{
    m_context.Window.addDockWidget(Qt::BottomDockWidgetArea, m_pane);
    m_refreshTimer.setSingleShot(true);
    // The timer itself is the connection's context, so the handler goes away together with the
    // timer that could fire it.
    QObject::connect(&m_refreshTimer, &QTimer::timeout, &m_refreshTimer, [this] {
        // Nothing happens for a hidden pane or an up-to-date one; showing the pane again calls
        // RefreshSoon through visibilityChanged.
        if (!m_needsMeasuring || !m_pane->isVisible())
            return;
        // A message is up, or the window is busy (a load, or a search that
        // lets the window's timers through before its progress shows):
        // nothing starts reading behind it; the pane measures once it is gone.
        if (QApplication::activeModalWidget() != nullptr || m_context.Busy.IsBusy()) {
            m_refreshTimer.start(kModalRetryInterval);
            return;
        }
        Refresh();
    });
    // The pane starts hidden and is shown only through its toggle action, which the command below
    // takes over.
    m_pane->hide();
    // The pane's own toggle: checked while it is shown, however it was closed.
    m_context.Commands.Adopt(ID_VIEW_BYTE_STATISTICS, m_pane->toggleViewAction());
    connect(m_pane, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            RefreshSoon();
    });
    // The Refresh button measures at once, without the timer and regardless of m_needsMeasuring.
    connect(m_pane, &CByteStatsPane::refreshRequested, this, &ByteStatsController::Refresh);
    connect(m_pane, &CByteStatsPane::blockClicked, this, &ByteStatsController::MoveCaretTo);
    m_context.Document.AddObserver(this);
}

ByteStatsController::~ByteStatsController()
{
    m_context.Document.RemoveObserver(this);
}

void ByteStatsController::OnDocumentUpdate(const DocumentChange& change)
{
    switch (change.Hint) {
    case UpdateHint::HintSaved: return;
    case UpdateHint::HintReplaced:
        m_needsMeasuring = true;
        // Only a pane that shows statistics is marked; an empty or unreadable pane stays as it is.
        m_pane->SetOutOfDate(m_pane->HasStatistics());
        // Whether the pane is actually visible is checked again when the timer fires.
        if (!m_pane->isHidden())
            RefreshSoon();
        return;
    case UpdateHint::HintEdited:
    // Edits and rereads only mark the pane out of date and never start a measurement;
    // m_needsMeasuring stays as it was.
    case UpdateHint::HintReread: m_pane->SetOutOfDate(m_pane->HasStatistics()); return;
    }
}

void ByteStatsController::RefreshSoon()
{
    m_refreshTimer.start(std::chrono::milliseconds{0});
}

void ByteStatsController::Refresh()
{
    // While the window is busy the request is dropped, and pressing Refresh does nothing.
    if (m_context.Busy.IsBusy())
        return;
    const CHexDoc& document = m_context.Document;
    const MeasuredRange range = SelectionOrWholeDocument(m_context.View.State(), document.Size());
    // Blocks are sized to the strip's device columns, so each block can have a pixel of its own.
    const std::int64_t blocks = ByteStatistics::StripBlockCount(m_pane->Strip()->DeviceColumns(), range.Length);

    ByteStatisticsResult result;
    try {
        const ByteSource& bytes = document.Bytes();
        result = RunWithProgress<ByteStatisticsResult>(
            m_context.Busy, m_context.Prompts, kStatisticsProgressText, g_progressDelay, range.Length,
            [&bytes, range, blocks](const ProgressCallback& report) {
                return ByteStatistics::Compute(bytes, range.Offset, range.Length, blocks, report);
            });
    } catch (const std::bad_alloc&) {
        m_context.Messages.ShowMessage(kStatisticsOutOfMemoryText, MessageIcon::Error);
        return;
    }
    // A cancelled run leaves both the pane and m_needsMeasuring untouched.
    if (result.Outcome == ByteStatisticsOutcome::Cancelled)
        return;
    // An unreadable range counts as measured too: the pane shows that until the next load or
    // refresh.
    m_needsMeasuring = false;
    const QString rangeText = ToQString(StatisticsRangeText(range.Offset, range.Length, range.IsSelection));
    if (result.Outcome == ByteStatisticsOutcome::Unreadable)
        m_pane->ShowUnreadable(rangeText);
    else
        m_pane->ShowStatistics(result, rangeText);
}

void ByteStatsController::MoveCaretTo(std::int64_t offset)
{
    // Clamped by the view: an edit since the run may have moved the end below the block.
    m_context.View.Model().SetCaret(offset, false);
    m_context.View.setFocus();
}

}  // namespace byteloom
