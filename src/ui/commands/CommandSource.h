#pragma once

class QAction;
class QMenu;
class QWidget;

namespace byteloom {

// What the hex view needs from the window's commands: the action behind a
// command number, and the context menu.
class CommandSource {
public:
    virtual ~CommandSource() = default;
    // The action of a command, or null when there is none.
    [[nodiscard]] virtual QAction* Action(int commandId) const = 0;
    // A new context menu (the view's), its items in their commands' states; the caller owns it.
    [[nodiscard]] virtual QMenu* CreateContextMenu(QWidget* parent) = 0;
};

}  // namespace byteloom
