#pragma once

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
// main menu with the recent files at their place, the view's context menu,
// and the enabled and checked states, refreshed before a menu shows.
class CommandActions : public QObject, public CommandSource {
    Q_OBJECT
public:
    explicit CommandActions(QObject* parent = nullptr);

    [[nodiscard]] QAction* Action(int commandId) const override;
    [[nodiscard]] QMenu* CreateContextMenu(QWidget* parent) override;
    void SetHandler(int commandId, std::function<void()> handler, std::function<CommandState()> state = {}) override;
    // Forgets every handler and rule: the features that gave them are going.
    void RemoveAllHandlers();
    void RefreshStates() override;

    // While `busy` says the window is busy, the commands that must wait for
    // it are disabled whatever their own rule says. Null: never busy.
    void SetBusyState(const BusyState* busy) { m_busy = busy; }
    // Where a command that fails (out of memory, a system error) is reported.
    void SetMessages(UserMessages* messages) { m_messages = messages; }
    // Fills `menuBar` with the File, Edit, View and Help menus.
    void BuildMainMenu(QMenuBar* menuBar);

    // Shows these menu texts as the recent-file entries, or the disabled
    // placeholder when there are none.
    void SetRecentFileTexts(const std::vector<std::string>& menuTexts);
    void SetRecentFileHandler(std::function<void(std::size_t index)> handler)
    {
        m_recentFileHandler = std::move(handler);
    }
    [[nodiscard]] QAction* RecentFilePlaceholder() const { return m_recentPlaceholder; }

signals:
    // Just before a menu of the menu bar opens, so that its owner can bring
    // changing entries up to date.
    void menuAboutToShow(QMenu* menu);
    // A menu of the menu bar or a context menu closed.
    void menuClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Command {
        QAction* action = nullptr;
        std::function<void()> handler;
        std::function<CommandState()> state;
    };

    QAction* CreateAction(const CommandInfo& info);
    void CreateRecentFileActions();
    QMenu* BuildMenu(const MenuDefinition& definition, QWidget* parent);
    void AddRecentFileEntries(QMenu* menu);
    void Invoke(int commandId);

    std::map<int, Command> m_commands;
    std::vector<QAction*> m_recentActions;
    QAction* m_recentPlaceholder = nullptr;
    UserMessages* m_messages = nullptr;
    const BusyState* m_busy = nullptr;
    std::function<void(std::size_t)> m_recentFileHandler;
};

}  // namespace byteloom
