#include "ui/inspector/InspectorController.h"

#include "core/commands/CommandId.h"
#include "core/document/CHexDoc.h"
#include "ui/commands/CommandActions.h"
#include "ui/inspector/CInspectorPane.h"
#include "ui/view/CHexView.h"
#include "ui/view/ShowOutcome.h"

#include <QMainWindow>

#include <algorithm>

namespace byteloom {

InspectorController::InspectorController(const EditorContext& context)
    : m_context(context), m_pane(new CInspectorPane(context.Document, &context.Window))
{
    m_pane->SetOutcomeHandler([this](const CommandOutcome& outcome) { ShowOutcome(m_context, outcome); });
    m_context.Window.addDockWidget(Qt::RightDockWidgetArea, m_pane);
    // The pane's own toggle: checked while it is shown, however it was closed.
    m_context.Commands.Adopt(ID_VIEW_INSPECTOR, m_pane->toggleViewAction());
    connect(&m_context.View, &CHexView::statusRefreshRequested, this, &InspectorController::FollowCaret);
    FollowCaret();
}

InspectorController::~InspectorController()
{
    // The pane stays with the window a moment longer than its controller.
    m_pane->SetOutcomeHandler({});
}

void InspectorController::FollowCaret()
{
    const std::int64_t caret = m_context.View.State().CaretOffset;
    m_pane->UpdateValues(std::min(caret, m_context.Document.Size()));
}

}  // namespace byteloom
