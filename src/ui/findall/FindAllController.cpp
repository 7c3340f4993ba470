#include "ui/findall/FindAllController.h"

#include "core/app/BusyScope.h"
#include "core/app/BusyState.h"
#include "core/app/DelayedProgress.h"
#include "core/commands/CommandId.h"
#include "core/document/CHexDoc.h"
#include "core/findall/FindAllSearch.h"
#include "core/findall/FindAllTexts.h"
#include "core/platform/StatusMessages.h"
#include "core/search/PatternMatcher.h"
#include "core/search/SearchPattern.h"
#include "ui/commands/CommandActions.h"
#include "ui/findall/CFindResultsPane.h"
#include "ui/findall/FindResultsModel.h"
#include "ui/platform/QtText.h"
#include "ui/search/SearchController.h"
#include "ui/view/CHexView.h"

#include <QAction>
#include <QMainWindow>
#include <QTableView>

#include <algorithm>

namespace byteloom {

FindAllController::FindAllController(const EditorContext& context, SearchController& search)
    : m_context(context),
      m_search(search),
      m_model(new FindResultsModel(context.Document.Bytes(), &context.Window)),
      m_state(context.Commands, ID_EDIT_FIND_ALL)
{
    m_pane = new CFindResultsPane(*m_model, &context.Window);
    m_context.Window.addDockWidget(Qt::BottomDockWidgetArea, m_pane);
    // Hidden until the first Find All.
    m_pane->hide();
    connect(m_pane, &CFindResultsPane::matchActivated, this, &FindAllController::SelectMatch);

    m_context.Commands.Bind(ID_EDIT_FIND_ALL, this, [this] { FindAll(); });
    // The pane's own toggle: checked while it is shown, however it was closed.
    m_context.Commands.Adopt(ID_VIEW_FIND_RESULTS, m_pane->toggleViewAction());
    m_context.Document.AddObserver(this);
    m_state.Update(m_context.Document.Size());
}

FindAllController::~FindAllController()
{
    m_context.Document.RemoveObserver(this);
}

void FindAllController::OnDocumentUpdate(const DocumentChange& change)
{
    m_state.Update(m_context.Document.Size());
    if (change.Hint != UpdateHint::HintSaved)
        m_pane->SetOutOfDate(m_model->PatternLength() > 0);
}

void FindAllController::FindAll()
{
    if (m_context.Busy.IsBusy())
        return;
    const SearchState& state = SearchController::Memory().Search;
    const auto pattern = BuildPattern(state.FindText, state.SearchMode);
    if (!pattern || pattern->empty()) {
        // Nothing to search for yet: the dialog asks, and its Find All comes back here.
        if (state.FindText.empty())
            m_context.Commands.Action(ID_EDIT_FIND)->trigger();
        return;
    }
    const BusyScope busy(m_context.Busy);
    const PatternMatcher matcher(*pattern, IsFoldOn(state));
    m_model->Start(matcher.Length());
    m_pane->SetOutOfDate(false);
    m_pane->SetSummary(QStringLiteral("Searching..."));
    m_pane->show();
    m_pane->raise();
    FindAllOutcome outcome;
    {
        DelayedProgress progress(m_context.Prompts, "Searching...", SearchController::ProgressDelay());
        outcome = FindAllSearch(matcher).Run(
            m_context.Document.Bytes(), m_model->Offsets(), [this](std::size_t) { m_model->ShowAppended(); },
            progress.Callback());
    }
    const auto count = static_cast<std::int64_t>(m_model->Offsets().size());
    const std::string text =
        outcome.Cancelled ? FindAllCancelledText(count) : FindAllDoneText(count, outcome.LimitReached);
    m_pane->SetSummary(ToQString(text));
    m_context.Status.SetMessageText(text);
    // The keyboard goes on in the list, from its first match: Down and Enter go to the next one.
    if (count > 0) {
        QTableView& table = *m_pane->Table();
        table.setCurrentIndex(table.model()->index(0, 0));
        table.setFocus();
    }
}

void FindAllController::SelectMatch(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // An edit since the search may have moved the end below the match.
    const std::int64_t size = m_context.Document.Size();
    if (size == 0)
        return;
    const std::int64_t start = std::min(m_model->MatchOffset(row), size - 1);
    const std::int64_t last = std::min(start + m_model->PatternLength() - 1, size - 1);
    m_context.View.Model().SetSelection(start, last);
    m_search.NoteSelectedMatch(start);
    // The match is there to be looked at or typed over.
    m_context.View.setFocus();
}

}  // namespace byteloom
