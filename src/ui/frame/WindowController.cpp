#include "ui/frame/WindowController.h"

#include "core/commands/CommandId.h"
#include "ui/commands/CommandActions.h"

#include <QMainWindow>
#include <QStatusBar>

namespace byteloom {

WindowController::WindowController(const EditorContext& context) : m_context(context)
{
    QMainWindow& window = m_context.Window;
    m_context.Commands.SetHandler(ID_APP_EXIT, [&window] { window.close(); });
    m_context.Commands.SetHandler(
        ID_VIEW_STATUS_BAR, [this] { ToggleStatusBar(); },
        [&window] { return CommandState{true, !window.statusBar()->isHidden()}; });
}

void WindowController::ToggleStatusBar()
{
    QStatusBar* bar = m_context.Window.statusBar();
    bar->setVisible(bar->isHidden());
}

}  // namespace byteloom
