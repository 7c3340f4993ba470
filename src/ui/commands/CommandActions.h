#pragma once

#include "core/app/BusyObserver.h"
#include "core/app/CommandRules.h"
#include "ui/commands/CommandSource.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QMenuBar;

namespace byteloom {

class BusyState;
struct CommandInfo;
class UserMessages;
struct MenuDefinition;

// The command table as QActions: shortcuts, status prompts and tooltips, the
// main menu with the recent files at their place and the view's context menu.
// Each feature binds the commands it carries out, with itself as the owner,
// and sets their enabled and checked states whenever what they depend on
// changes; nothing is polled. A command nobody carries out is shown disabled.
class CommandActions : public QObject, public CommandSource, private BusyObserver {
    Q_OBJECT
public:
    explicit CommandActions(QObject* parent = nullptr);
    ~CommandActions() override;

    [[nodiscard]] QAction* Action(int commandId) const override;
    [[nodiscard]] QMenu* CreateContextMenu(QWidget* parent) override;

    // Makes `handler` carry out the command for as long as `owner` lives;
    // the command is usable from then on, until its owner sets another state.
    // Returns the command's action.
    QAction* Bind(int commandId, QObject* owner, std::function<void()> handler);
    // Puts `action`, which carries out the command itself and keeps its own
    // state (a dock's toggle), in the place of the command's action; it takes
    // the command's text, shortcuts and prompt. Call before BuildMainMenu.
    void Adopt(int commandId, QAction* action);
    // The command's state as its owner's rule says now. While the window is
    // busy a command that must wait stays disabled whatever the rule says.
    void SetState(int commandId, CommandState state);

    // While `busy` says the window is busy, the commands that must wait for
    // it are disabled. Null: never busy.
    void SetBusyState(BusyState* busy);
    // Where a command that fails (out of memory, a system error) is reported.
    void SetMessages(UserMessages* messages) { m_messages = messages; }
    // What every command's handler runs inside: the window makes one change
    // of the view out of all that a command changes.
    void SetCommandScope(std::function<void(const std::function<void()>& handler)> scope)
    {
        m_scope = std::move(scope);
    }
    // Fills `menuBar` with the File, Edit, View and Help menus.
    void BuildMainMenu(QMenuBar* menuBar);

    // Shows these menu texts as the recent-file entries, or the disabled
    // placeholder when there are none.
    void SetRecentFileTexts(const std::vector<std::string>& menuTexts);
    // Makes `handler` open the recent file of an entry, for as long as `owner` lives.
    void BindRecentFiles(QObject* owner, std::function<void(std::size_t index)> handler);
    [[nodiscard]] QAction* RecentFilePlaceholder() const { return m_recentPlaceholder; }

signals:
    // Just before a menu of the menu bar opens, so that its owner can bring
    // changing entries up to date.
    void menuAboutToShow(QMenu* menu);
    // A menu of the menu bar or a context menu closed.
    void menuClosed();
    // A command's owner set its state (whether or not it changed).
    void stateSet(int commandId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Command {
        QAction* action = nullptr;
        // The owner's rule; a command nobody carries out cannot be used.
        CommandState state{false, false};
        // Adopted actions keep their own state.
        bool adopted = false;
    };

    QAction* CreateAction(const CommandInfo& info);
    void CreateRecentFileActions();
    QMenu* BuildMenu(const MenuDefinition& definition, QWidget* parent);
    void AddRecentFileEntries(QMenu* menu);
    void ApplyState(const Command& command, int commandId);
    // Runs a handler inside the command scope, guarded.
    void Run(const std::function<void()>& handler);
    void OnBusyChanged(bool busy) override;

    std::map<int, Command> m_commands;
    std::vector<QAction*> m_recentActions;
    QAction* m_recentPlaceholder = nullptr;
    UserMessages* m_messages = nullptr;
    BusyState* m_busy = nullptr;
    std::function<void(const std::function<void()>&)> m_scope;
};

}  // namespace byteloom
