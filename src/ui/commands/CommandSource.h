#pragma once

#include "core/app/CommandRules.h"

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace byteloom {

// What the hex view needs from the window's commands: the action behind a
// command number, and the context menu with up-to-date enabled states.
class CommandSource {
public:
    virtual ~CommandSource() = default;
    // The action of a command, or null when there is none.
    [[nodiscard]] virtual QAction* Action(int commandId) const = 0;
    // A new context menu (the view's), its items' states refreshed; the caller owns it.
    [[nodiscard]] virtual QMenu* CreateContextMenu(QWidget* parent) = 0;

    // Makes `handler` carry out the command. A command stays disabled until
    // it has a handler; `state`, when given, then decides its enabled and
    // checked state, otherwise the program's default rule for it does.
    // (Default: nothing, for sources that only hand out actions, such as test fakes.)
    virtual void SetHandler(int /*commandId*/, std::function<void()> /*handler*/,
                            std::function<CommandState()> /*state*/ = {})
    {
    }
    // Asks every command for its state again; call after a change that the
    // window does not see (the document and the view's status refresh it).
    virtual void RefreshStates() {}
};

}  // namespace byteloom
