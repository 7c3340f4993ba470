/*
 * Binds the About command to showing the About box over the main window.
 */
#include "ui/about/AboutController.h"

#include "core/commands/CommandId.h"
#include "ui/about/AboutBox.h"
#include "ui/commands/CommandActions.h"

#include <QMainWindow>

namespace byteloom {

AboutController::AboutController(const EditorContext& context)
{
    // Only the window pointer is captured, so the handler does not refer to the context object.
    QMainWindow* window = &context.Window;
    context.Commands.Bind(ID_APP_ABOUT, this, [window] { ShowAboutBox(window); });
}

}  // namespace byteloom
