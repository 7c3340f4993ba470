/*
 * Makes one QAction per command-table entry and keeps each action's enabled and checked marks in
 * step with its stored CommandState and the busy state. Feature code attaches handlers with Bind
 * or BindRecentFiles, and each handler runs through Run. Adopt swaps in an action made elsewhere.
 * The recent files use a fixed set of hidden slot actions behind a disabled placeholder, which
 * SetRecentFileTexts fills in. Every menu built here has this object as its event filter and
 * reports menuClosed when it hides.
 */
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

#include <memory>
#include <utility>

namespace byteloom {

CommandActions::CommandActions(QObject* parent) : QObject(parent)
{
    for (const CommandInfo& info : CommandTable()) {
        // The first recent-file id becomes the placeholder and the slots are made separately, so
        // m_commands has no entry for it.
        if (info.id == ID_FILE_MRU_FIRST)
            continue;
        m_commands[info.id].action = CreateAction(info);
    }
    // The radio-marked commands are one choice; a group is what makes Qt draw radio marks.
    auto* choice = new QActionGroup(this);
    // Exclusive: checking any radio-marked command unchecks the others, since all of them share
    // this one group.
    choice->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const auto& [commandId, command] : m_commands) {
        if (MarkOf(commandId) == CommandMark::Radio)
            choice->addAction(command.action);
    }
    CreateRecentFileActions();
    // Applied once every action and the group exist, so each action starts with its command's
    // stored state.
    for (const auto& [commandId, command] : m_commands)
        ApplyState(command, commandId);
}

CommandActions::~CommandActions()
{
    // Detaches from the busy state, so it no longer calls back into this object.
    SetBusyState(nullptr);
}

QAction* CommandActions::CreateAction(const CommandInfo& info)
{
    auto* action = new QAction(ToQString(info.menuText), this);
    // The command id in the action's data lets code that holds only the QAction tell which command
    // it is.
    action->setData(info.id);
    QList<QKeySequence> shortcuts;
    for (const std::string_view shortcut : info.shortcuts)
        shortcuts.append(QKeySequence::fromString(ToQString(shortcut), QKeySequence::PortableText));
    action->setShortcuts(shortcuts);
    action->setStatusTip(ToQString(info.prompt));
    if (!info.tooltip.empty())
        action->setToolTip(ToQString(info.tooltip));
    // Only commands with a check or radio mark are checkable, so ApplyState sets no check on the
    // rest.
    action->setCheckable(MarkOf(info.id) != CommandMark::None);
    return action;
}

void CommandActions::CreateRecentFileActions()
{
    // Requires the table to hold an entry for the first recent-file id; its text and prompt are
    // reused for the placeholder and the slots.
    const CommandInfo* placeholder = FindCommand(ID_FILE_MRU_FIRST);
    m_recentPlaceholder = new QAction(ToQString(placeholder->menuText), this);
    m_recentPlaceholder->setData(ID_FILE_MRU_FIRST);
    m_recentPlaceholder->setEnabled(false);
    // Slot index i gets id ID_FILE_MRU_FIRST + i, so slot 0 shares the placeholder's id.
    for (int index = 0; index < RecentFileList::Capacity; ++index) {
        auto* action = new QAction(this);
        action->setData(ID_FILE_MRU_FIRST + index);
        action->setStatusTip(ToQString(placeholder->prompt));
        action->setVisible(false);
        m_recentActions.push_back(action);
    }
}

QAction* CommandActions::Action(int commandId) const
{
    // Recent-file ids map to slots by offset, so this needs ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST
    // below Capacity. ID_FILE_MRU_FIRST returns slot 0, never the placeholder.
    if (commandId >= ID_FILE_MRU_FIRST && commandId <= ID_FILE_MRU_LAST)
        return m_recentActions[static_cast<std::size_t>(commandId - ID_FILE_MRU_FIRST)];
    const auto found = m_commands.find(commandId);
    // Null for an id the table does not hold.
    return found == m_commands.end() ? nullptr : found->second.action;
}

QMenu* CommandActions::CreateContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    // The context menu shows its own texts without shortcuts, so its items are
    // stand-ins that copy the state of the real action and trigger it.
    for (const MenuEntry& entry : ContextMenu().entries) {
        if (entry.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        // Every context-menu entry must name a known command; the result is used without a null
        // check.
        QAction* command = Action(entry.commandId);
        QAction* item = menu->addAction(QString::fromStdString(entry.text));
        item->setData(entry.commandId);
        item->setStatusTip(command->statusTip());
        // The enabled state is copied when the menu is made; later changes to the command do not
        // reach this item.
        item->setEnabled(command->isEnabled());
        // Triggering the item triggers the real action, so any handler bound to it runs through
        // Run as usual.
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
        // actionAt gives null when the pointer is over no item.
        QAction* action = menu != nullptr ? menu->actionAt(move->position().toPoint()) : nullptr;
        // Enabled items are left alone because Qt sends their prompts on hover.
        if (action != nullptr && !action->isEnabled() && !action->isSeparator()) {
            // The prompt goes to the menu's parent widget, or to the menu itself when it has none.
            QWidget* target = menu->parentWidget() != nullptr ? menu->parentWidget() : menu;
            QStatusTipEvent tip(action->statusTip());
            QCoreApplication::sendEvent(target, &tip);
        }
    }
    // The event is never consumed; the menu still handles every mouse move.
    return QObject::eventFilter(watched, event);
}

QAction* CommandActions::Bind(int commandId, QObject* owner, std::function<void()> handler)
{
    const auto found = m_commands.find(commandId);
    // Binding the same id twice connects both handlers, and a trigger runs each of them.
    if (found == m_commands.end() || owner == nullptr)
        return nullptr;
    QAction* action = found->second.action;
    // The owner is the connection's context: its handler cannot outlive it.
    connect(action, &QAction::triggered, owner,
            [this, handler = std::move(handler)] { Run(handler); });
    // Once the owner is destroyed, the command goes disabled and unchecked.
    connect(owner, &QObject::destroyed, this, [this, commandId] { SetState(commandId, CommandState{false, false}); });
    // Binding enables the command and clears its check.
    SetState(commandId, CommandState{true, false});
    return action;
}

void CommandActions::Adopt(int commandId, QAction* action)
{
    const auto found = m_commands.find(commandId);
    const CommandInfo* info = FindCommand(commandId);
    if (found == m_commands.end() || info == nullptr || action == nullptr)
        return;
    // Handlers bound earlier were connected to the replaced action and are deleted with it, so
    // Adopt must come before Bind for the same id. The replaced action's radio group does not pass
    // to the new one either.
    QAction* replaced = found->second.action;
    action->setText(replaced->text());
    action->setShortcuts(replaced->shortcuts());
    action->setStatusTip(replaced->statusTip());
    action->setToolTip(replaced->toolTip());
    action->setData(commandId);
    found->second.action = action;
    // An adopted action no longer takes its stored state; ApplyState only decides its enabled flag
    // from the busy rule.
    found->second.adopted = true;
    delete replaced;
    ApplyState(found->second, commandId);
}

void CommandActions::SetState(int commandId, CommandState state)
{
    const auto found = m_commands.find(commandId);
    if (found == m_commands.end())
        return;
    found->second.state = state;
    ApplyState(found->second, commandId);
    // stateSet is emitted even when the new state equals the old one.
    emit stateSet(commandId);
}

void CommandActions::ApplyState(const Command& command, int commandId)
{
    // A command waits only when a busy state is set, it is busy, and the command is one that
    // waits.
    const bool waits = m_busy != nullptr && m_busy->IsBusy() && CommandWaitsWhileBusy(commandId);
    if (command.adopted) {
        // An adopted action is enabled whenever it need not wait, and its check is left untouched.
        command.action->setEnabled(!waits);
        return;
    }
    command.action->setEnabled(command.state.enabled && !waits);
    if (command.action->isCheckable())
        command.action->setChecked(command.state.checked);
}

void CommandActions::SetBusyState(BusyState* busy)
{
    if (m_busy != nullptr)
        m_busy->RemoveObserver(this);
    m_busy = busy;
    if (m_busy != nullptr)
        m_busy->AddObserver(this);
    // Brings every action in step with the new busy state at once; a null busy state counts as
    // idle.
    OnBusyChanged(m_busy != nullptr && m_busy->IsBusy());
}

void CommandActions::OnBusyChanged(bool busy)
{
    // Commands that must wait for the work are disabled as it begins and
    // enabled again as it ends.
    for (const auto& [commandId, command] : m_commands) {
        if (CommandWaitsWhileBusy(commandId))
            ApplyState(command, commandId);
    }
    // Every slot follows the first recent-file id's waiting rule. When nothing waits, all slots
    // are enabled, hidden ones included.
    const bool recentFilesWait = busy && CommandWaitsWhileBusy(ID_FILE_MRU_FIRST);
    for (QAction* action : m_recentActions)
        action->setEnabled(!recentFilesWait);
}

void CommandActions::Run(const std::function<void()>& handler)
{
    // The handler runs inside RunGuarded. When a scope function is set, the handler is passed to
    // it to run.
    RunGuarded(m_messages, [&] {
        if (m_scope)
            m_scope(handler);
        else
            handler();
    });
}

void CommandActions::BindRecentFiles(QObject* owner, std::function<void(std::size_t index)> handler)
{
    // A single shared copy of the handler serves every slot, and each connection passes its own
    // slot index.
    auto shared = std::make_shared<std::function<void(std::size_t)>>(std::move(handler));
    for (std::size_t index = 0; index < m_recentActions.size(); ++index) {
        // With `owner` as the connection's context, a slot stops calling the handler once its
        // owner is destroyed.
        connect(m_recentActions[index], &QAction::triggered, owner,
                [this, shared, index] { Run([&] { (*shared)(index); }); });
    }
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
    // The signal carries the menu, so a listener can refresh its items before they show.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { emit menuAboutToShow(menu); });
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
        // With two texts, slots 0 and 1 show them and the others are hidden with empty text; texts
        // beyond the slot count are ignored.
        const bool shown = index < menuTexts.size();
        action->setText(shown ? QString::fromStdString(menuTexts[index]) : QString());
        action->setVisible(shown);
    }
    // The placeholder shows only when there are no recent files at all.
    m_recentPlaceholder->setVisible(menuTexts.empty());
}

}  // namespace byteloom
