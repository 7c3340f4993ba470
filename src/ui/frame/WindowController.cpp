/*
 * Binds Exit and the status-bar toggle to the window and keeps the toggle's check mark matching
 * whether the bar is visible.
 */
#include "ui/frame/WindowController.h"

#include "core/commands/CommandId.h"
#include "ui/commands/CommandActions.h"

#include <QMainWindow>
#include <QStatusBar>

namespace byteloom {

WindowController::WindowController(const EditorContext& context) : m_context(context)
{
    QMainWindow& window = m_context.Window;
    m_context.Commands.Bind(ID_APP_EXIT, this, [&window] { window.close(); });
    m_context.Commands.Bind(ID_VIEW_STATUS_BAR, this, [this] { ToggleStatusBar(); });
    // Sets the first mark so it matches the bar's starting visibility.
    UpdateStatusBarMark();
}

void WindowController::ToggleStatusBar()
{
    QStatusBar* bar = m_context.Window.statusBar();
    // Flips visibility: a hidden bar is shown, and a shown bar is hidden.
    bar->setVisible(bar->isHidden());
    UpdateStatusBarMark();
}

void WindowController::UpdateStatusBarMark()
{
    m_context.Commands.SetState(ID_VIEW_STATUS_BAR, CommandState{true, !m_context.Window.statusBar()->isHidden()});
}

}  // namespace byteloom
