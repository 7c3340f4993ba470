#include "ui/commands/CommandActions.h"

#include "core/app/BusyState.h"
#include "core/app/CommandRules.h"
#include "core/app/CommandTable.h"
#include "core/app/MenuLayout.h"
#include "core/app/RecentFileList.h"
#include "core/commands/CommandId.h"
#include "ui/platform/GuardedCall.h"
#include "ui/platform/QtText.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QStatusTipEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

namespace byteloom {

CommandActions::CommandActions(QObject* parent) : QObject(parent)
{
    for (const CommandInfo& info : CommandTable()) {
        if (info.id == ID_FILE_MRU_FIRST)
            continue;
        m_commands[info.id].action = CreateAction(info);
    }
    // The radio-marked commands are one choice; a group is what makes Qt draw radio marks.
    auto* choice = new QActionGroup(this);
    choice->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const auto& [commandId, command] : m_commands) {
        if (MarkOf(commandId) == CommandMark::Radio)
            choice->addAction(command.action);
    }
    CreateRecentFileActions();
    RefreshStates();
}

QAction* CommandActions::CreateAction(const CommandInfo& info)
{
    auto* action = new QAction(ToQString(info.menuText), this);
    action->setData(info.id);
    QList<QKeySequence> shortcuts;
    for (const std::string_view shortcut : info.shortcuts)
        shortcuts.append(QKeySequence::fromString(ToQString(shortcut), QKeySequence::PortableText));
    action->setShortcuts(shortcuts);
    action->setStatusTip(ToQString(info.prompt));
    if (!info.tooltip.empty())
        action->setToolTip(ToQString(info.tooltip));
    action->setCheckable(MarkOf(info.id) != CommandMark::None);
    const int commandId = info.id;
    connect(action, &QAction::triggered, this, [this, commandId] { Invoke(commandId); });
    return action;
}

void CommandActions::CreateRecentFileActions()
{
    const CommandInfo* placeholder = FindCommand(ID_FILE_MRU_FIRST);
    m_recentPlaceholder = new QAction(ToQString(placeholder->menuText), this);
    m_recentPlaceholder->setData(ID_FILE_MRU_FIRST);
    m_recentPlaceholder->setEnabled(false);
    for (int index = 0; index < RecentFileList::Capacity; ++index) {
        auto* action = new QAction(this);
        action->setData(ID_FILE_MRU_FIRST + index);
        action->setStatusTip(ToQString(placeholder->prompt));
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, index] {
            if (m_recentFileHandler)
                RunGuarded(m_messages, [&] { m_recentFileHandler(static_cast<std::size_t>(index)); });
        });
        m_recentActions.push_back(action);
    }
}

QAction* CommandActions::Action(int commandId) const
{
    if (commandId >= ID_FILE_MRU_FIRST && commandId <= ID_FILE_MRU_LAST)
        return m_recentActions[static_cast<std::size_t>(commandId - ID_FILE_MRU_FIRST)];
    const auto found = m_commands.find(commandId);
    return found == m_commands.end() ? nullptr : found->second.action;
}

QMenu* CommandActions::CreateContextMenu(QWidget* parent)
{
    RefreshStates();
    auto* menu = new QMenu(parent);
    // The context menu shows its own texts without shortcuts, so its items are
    // stand-ins that copy the state of the real action and trigger it.
    for (const MenuEntry& entry : ContextMenu().entries) {
        if (entry.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction* command = Action(entry.commandId);
        QAction* item = menu->addAction(QString::fromStdString(entry.text));
        item->setData(entry.commandId);
        item->setStatusTip(command->statusTip());
        item->setEnabled(command->isEnabled());
        connect(item, &QAction::triggered, command, &QAction::trigger);
        // A menu that no menu bar opened sends its prompts nowhere; the
        // widget it belongs to passes them up to the window's status bar.
        connect(item, &QAction::hovered, menu, [parent, item] {
            if (parent == nullptr)
                return;
            QStatusTipEvent tip(item->statusTip());
            QCoreApplication::sendEvent(parent, &tip);
        });
    }
    connect(menu, &QMenu::aboutToHide, this, &CommandActions::menuClosed);
    menu->installEventFilter(this);
    return menu;
}

bool CommandActions::eventFilter(QObject* watched, QEvent* event)
{
    // Qt's menus do not make a disabled item current, so it never sends its
    // prompt; the prompt of the item under the pointer is sent here instead,
    // so the status bar explains every item, usable or not.
    if (event->type() == QEvent::MouseMove) {
        auto* menu = qobject_cast<QMenu*>(watched);
        auto* move = static_cast<QMouseEvent*>(event);
        QAction* action = menu != nullptr ? menu->actionAt(move->position().toPoint()) : nullptr;
        if (action != nullptr && !action->isEnabled() && !action->isSeparator()) {
            QWidget* target = menu->parentWidget() != nullptr ? menu->parentWidget() : menu;
            QStatusTipEvent tip(action->statusTip());
            QCoreApplication::sendEvent(target, &tip);
        }
    }
    return QObject::eventFilter(watched, event);
}

void CommandActions::SetHandler(int commandId, std::function<void()> handler, std::function<CommandState()> state)
{
    const auto found = m_commands.find(commandId);
    if (found == m_commands.end())
        return;
    found->second.handler = std::move(handler);
    found->second.state = std::move(state);
    RefreshStates();
}

void CommandActions::RemoveAllHandlers()
{
    for (auto& [commandId, command] : m_commands) {
        command.handler = nullptr;
        command.state = nullptr;
    }
    m_recentFileHandler = nullptr;
}

void CommandActions::RefreshStates()
{
    const bool busy = m_busy != nullptr && m_busy->IsBusy();
    for (auto& [commandId, command] : m_commands) {
        // A command without a handler is shown but cannot be used; one
        // without a rule of its own can always be used.
        CommandState state{false, false};
        if (command.handler)
            state = command.state ? command.state() : CommandState{};
        if (busy && CommandWaitsWhileBusy(commandId))
            state.enabled = false;
        command.action->setEnabled(state.enabled);
        if (command.action->isCheckable())
            command.action->setChecked(state.checked);
    }
    const bool recentFilesWait = busy && CommandWaitsWhileBusy(ID_FILE_MRU_FIRST);
    for (QAction* action : m_recentActions)
        action->setEnabled(!recentFilesWait);
}

void CommandActions::BuildMainMenu(QMenuBar* menuBar)
{
    for (const MenuDefinition& definition : MainMenu())
        menuBar->addMenu(BuildMenu(definition, menuBar));
}

QMenu* CommandActions::BuildMenu(const MenuDefinition& definition, QWidget* parent)
{
    auto* menu = new QMenu(QString::fromStdString(definition.title), parent);
    for (const MenuEntry& entry : definition.entries) {
        if (entry.IsSeparator())
            menu->addSeparator();
        else if (entry.commandId == ID_FILE_MRU_FIRST)
            AddRecentFileEntries(menu);
        else
            menu->addAction(Action(entry.commandId));
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        emit menuAboutToShow(menu);
        RefreshStates();
    });
    connect(menu, &QMenu::aboutToHide, this, &CommandActions::menuClosed);
    menu->installEventFilter(this);
    return menu;
}

void CommandActions::AddRecentFileEntries(QMenu* menu)
{
    menu->addAction(m_recentPlaceholder);
    for (QAction* action : m_recentActions)
        menu->addAction(action);
}

void CommandActions::SetRecentFileTexts(const std::vector<std::string>& menuTexts)
{
    for (std::size_t index = 0; index < m_recentActions.size(); ++index) {
        QAction* action = m_recentActions[index];
        const bool shown = index < menuTexts.size();
        action->setText(shown ? QString::fromStdString(menuTexts[index]) : QString());
        action->setVisible(shown);
    }
    m_recentPlaceholder->setVisible(menuTexts.empty());
}

void CommandActions::Invoke(int commandId)
{
    const auto found = m_commands.find(commandId);
    if (found != m_commands.end() && found->second.handler)
        RunGuarded(m_messages, found->second.handler);
    RefreshStates();
}

}  // namespace byteloom
