/*
 * Connects one window's Find / Replace, Find Next, Find Previous and Go to commands to their
 * dialogs and the core search routines. Search settings and the Go to radix live in one
 * process-wide ProcessMemory, while each controller keeps its own last-match offset and its
 * commands' enabled states. The progress delay is a file-level value shared by all controllers.
 * Each command returns at once while the busy state is set; Find and Replace All hold it with a
 * BusyScope for their whole run and report through ShowOutcome.
 */
#include "ui/search/SearchController.h"

#include "core/app/BusyScope.h"
#include "core/app/BusyState.h"
#include "core/app/DelayedProgress.h"
#include "core/commands/CommandId.h"
#include "core/document/CHexDoc.h"
#include "core/search/FindAndSelect.h"
#include "core/search/ReplaceAll.h"
#include "core/search/SearchCommandRules.h"
#include "ui/commands/CommandActions.h"
#include "ui/search/CFindDlg.h"
#include "ui/search/CGotoDlg.h"
#include "ui/view/CHexView.h"
#include "ui/view/ShowOutcome.h"

#include <QAction>

namespace byteloom {

namespace {

// One value for every controller, read when each search or Replace All starts, so a change affects
// the next run only.
std::chrono::milliseconds g_progressDelay = SearchController::kDefaultProgressDelay;

}  // namespace

SearchController::ProcessMemory& SearchController::Memory()
{
    // A function-local static: built on first use and kept until the process ends.
    static ProcessMemory memory;
    return memory;
}

void SearchController::SetProgressDelay(std::chrono::milliseconds delay)
{
    g_progressDelay = delay;
}

std::chrono::milliseconds SearchController::ProgressDelay()
{
    return g_progressDelay;
}

SearchController::SearchController(const EditorContext& context) : m_context(context)
{
    RegisterCommands();
}

void SearchController::RegisterCommands()
{
    CommandActions& commands = m_context.Commands;
    commands.Bind(ID_EDIT_FIND, this, [this] { FindReplace(); });
    commands.Bind(ID_EDIT_FIND_NEXT, this, [this] { FindAgain(true); });
    commands.Bind(ID_EDIT_FIND_PREVIOUS, this, [this] { FindAgain(false); });
    commands.Bind(ID_EDIT_GOTO, this, [this] { GoToOffset(); });
    // The rules read only the document's size.
    connect(&m_context.View, &CHexView::statusRefreshRequested, this, &SearchController::UpdateStates);
    // Run once here so the commands start with states matching the document's size.
    UpdateStates();
}

void SearchController::UpdateStates()
{
    const std::int64_t size = m_context.Document.Size();
    // m_statesForSize starts at -1, so the first call always sets the states; later calls do work
    // only after the size changes.
    if (size == m_statesForSize)
        return;
    m_statesForSize = size;
    for (const int commandId : {ID_EDIT_FIND, ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREVIOUS, ID_EDIT_GOTO})
        m_context.Commands.SetState(commandId, CommandState{SearchCommandEnabled(commandId, size).value_or(false)});
}

void SearchController::FindReplace()
{
    // Ignored while the busy state is set, so no dialog opens during a running operation.
    if (m_context.Busy.IsBusy())
        return;
    SearchState& state = Memory().Search;
    CFindDlg dialog(state, m_context.Messages, &m_context.View);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Replace All is tested first, then Find All, which runs through the Find All command's
    // action; otherwise the search follows the dialog's Search backward box.
    if (dialog.ReplaceAllChosen())
        ReplaceAllMatches(dialog.FindBytes(), dialog.ReplaceBytes());
    else if (dialog.FindAllChosen())
        m_context.Commands.Action(ID_EDIT_FIND_ALL)->trigger();
    else
        Find(!state.SearchBackward);
}

void SearchController::FindAgain(bool forward)
{
    if (m_context.Busy.IsBusy())
        return;
    // The direction is the key's, never the dialog's Search backward box.
    switch (DecideFindAgain(Memory().Search)) {
    case FindAgainStep::AskForPattern:
        FindReplace();
        break;
    case FindAgainStep::SearchAgain:
        Find(forward);
        break;
    }
}

void SearchController::Find(bool forward)
{
    // The busy state lasts until the function returns, covering the search and the display of its
    // outcome.
    const BusyScope busy(m_context.Busy);
    const CHexDoc& document = m_context.Document;
    const ViewState& view = m_context.View.State();
    FindResult result;
    {
        // The inner scope ends the progress object before the outcome is shown, so any progress
        // dialog is gone first.
        DelayedProgress progress(m_context.Prompts, "Searching...", g_progressDelay);
        result = FindAndSelect(document.Bytes(), view.CaretOffset, view.SelectionAnchor, m_lastFindOffset,
                               Memory().Search, forward, progress.Callback());
    }
    // Keeping the new offset lets the next Find Next step over the match just selected.
    m_lastFindOffset = result.NewLastFindOffset;
    ShowOutcome(m_context, result.Outcome);
}

void SearchController::ReplaceAllMatches(std::span<const std::uint8_t> pattern,
                                         std::span<const std::uint8_t> replacement)
{
    const BusyScope busy(m_context.Busy);
    ReplaceAllResult result;
    {
        DelayedProgress progress(m_context.Prompts, "Replacing...", g_progressDelay);
        // Replace All uses the bytes the dialog accepted, not the remembered text, with case
        // folding taken from the remembered settings.
        result = ReplaceAll(m_context.Document, pattern, replacement, IsFoldOn(Memory().Search), progress.Callback());
    }
    ShowOutcome(m_context, result.Outcome);
}

void SearchController::GoToOffset()
{
    if (m_context.Busy.IsBusy())
        return;
    // The dialog writes its radio choice into the shared GotoHexMode on each Go press, so the
    // choice stays even if the user then cancels after a refused offset.
    CGotoDlg dialog(Memory().GotoHexMode, m_context.View.State().CaretOffset, m_context.Document.Size(),
                    m_context.Messages, &m_context.View);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::int64_t target = dialog.TargetOffset();
    // Both placement offsets are the target, so the caret lands there with no span between them.
    ShowOutcome(m_context, CommandOutcome::Placed(CaretPlacement{target, target}));
}

}  // namespace byteloom
