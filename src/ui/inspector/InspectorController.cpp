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
    CInspectorPane* pane = m_pane;
    m_context.Commands.SetHandler(
        ID_VIEW_INSPECTOR, [pane] { pane->setVisible(pane->isHidden()); },
        [pane] { return CommandState{true, !pane->isHidden()}; });
    // Closing the pane by its own button takes the check mark away too.
    QObject::connect(pane, &QDockWidget::visibilityChanged, &m_context.Commands, &CommandActions::RefreshStates);
    OnStatusRefresh();
}

InspectorController::~InspectorController()
{
    QObject::disconnect(m_pane, nullptr, &m_context.Commands, nullptr);
    m_pane->SetOutcomeHandler({});
}

void InspectorController::OnStatusRefresh()
{
    const std::int64_t caret = m_context.View.State().CaretOffset;
    m_pane->UpdateValues(std::min(caret, m_context.Document.Size()));
}

}  // namespace byteloom
