// The main window's menus, shortcuts, context menu, command states and
// status prompts, on real widgets.
#include "core/app/BusyState.h"
#include "core/app/MenuLayout.h"
#include "core/app/RecentFileList.h"
#include "core/app/StatusText.h"
#include "core/commands/CommandId.h"
#include "core/document/CHexDoc.h"
#include "ui/commands/CommandActions.h"
#include "ui/frame/CMainFrame.h"
#include "ui/frame/StatusBarPanes.h"
#include "ui/view/CHexView.h"

#include "support/MainFrameFixture.h"
#include "support/MemorySettings.h"
#include "support/WaitLimits.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

namespace byteloom {

namespace {

// Leaves out hidden actions, such as the recent-file placeholder once entries exist, so the rows
// match what a user sees.
QList<QAction*> VisibleActionsOf(QMenu* menu)
{
    QList<QAction*> rows;
    for (QAction* action : menu->actions()) {
        if (action->isVisible())
            rows.append(action);
    }
    return rows;
}

// One visible menu row, in the form that the tests compare.
struct Row {
    QString text;  // empty for a separator
    QList<QKeySequence> shortcuts;
};

// Separators come out with empty text.
QList<Row> RowsOf(QMenu* menu)
{
    QList<Row> rows;
    for (QAction* action : VisibleActionsOf(menu))
        rows.append({action->isSeparator() ? QString() : action->text(), action->shortcuts()});
    return rows;
}

// Wraps one key combination in a one-key sequence to keep the shortcut table short.
QKeySequence Keys(QKeyCombination combination)
{
    return QKeySequence(combination);
}

}  // namespace

class MainFrameMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<testing::MainFrameFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // The rows themselves are the core's menu layout (checked there); here,
    // that the menu bar shows exactly that layout, and that each shortcut
    // text of the command table became the key Qt listens for.
    void menuBarShowsTheMenuLayoutWithItsShortcuts()
    {
        // The menu bar has one action per top-level menu, in bar order.
        const QList<QAction*> menus = m_fixture->frame->menuBar()->actions();
        const std::vector<MenuDefinition>& layout = MainMenu();
        QCOMPARE(menus.size(), static_cast<qsizetype>(layout.size()));
        for (std::size_t index = 0; index < layout.size(); ++index) {
            QCOMPARE(menus[static_cast<qsizetype>(index)]->text(), QString::fromStdString(layout[index].title));
            const QList<QAction*> rows = VisibleActionsOf(menus[static_cast<qsizetype>(index)]->menu());
            const std::vector<MenuEntry>& entries = layout[index].entries;
            // Hidden actions are not counted, so the visible rows must match the layout entries
            // one to one.
            QCOMPARE(rows.size(), static_cast<qsizetype>(entries.size()));
            for (std::size_t row = 0; row < entries.size(); ++row) {
                const QAction* action = rows[static_cast<qsizetype>(row)];
                QCOMPARE(action->isSeparator(), entries[row].IsSeparator());
                if (entries[row].IsSeparator())
                    continue;
                QCOMPARE(action->text(), QString::fromStdString(entries[row].text));
                // Each row's data carries its command id, which ties the menu row to the command
                // table.
                QCOMPARE(action->data().toInt(), entries[row].commandId);
            }
        }

        const auto ctrl = Qt::ControlModifier;
        const auto shift = Qt::ShiftModifier;
        // Order matters because whole lists are compared; an empty list means the command has no
        // shortcut.
        const QList<std::pair<int, QList<QKeySequence>>> keys = {
            {ID_FILE_NEW, {Keys(ctrl | Qt::Key_N)}},
            {ID_FILE_OPEN, {Keys(ctrl | Qt::Key_O)}},
            {ID_FILE_SAVE, {Keys(ctrl | Qt::Key_S)}},
            {ID_FILE_SAVE_AS, {Keys(ctrl | shift | Qt::Key_S)}},
            {ID_EDIT_UNDO, {Keys(ctrl | Qt::Key_Z)}},
            {ID_EDIT_REDO, {Keys(ctrl | Qt::Key_Y), Keys(ctrl | shift | Qt::Key_Z)}},
            {ID_EDIT_CUT, {Keys(ctrl | Qt::Key_X)}},
            {ID_EDIT_COPY, {Keys(ctrl | Qt::Key_C)}},
            {ID_EDIT_COPY_HEX, {Keys(ctrl | shift | Qt::Key_C)}},
            {ID_EDIT_COPY_C_ARRAY, {}},
            {ID_EDIT_PASTE, {Keys(ctrl | Qt::Key_V)}},
            // Del and Ins belong to the view's own keys, not to the menu.
            {ID_EDIT_DELETE, {}},
            {ID_EDIT_SELECT_ALL, {Keys(ctrl | Qt::Key_A)}},
            {ID_EDIT_INSERT_MODE, {}},
            {ID_EDIT_FIND, {Keys(ctrl | Qt::Key_F), Keys(ctrl | Qt::Key_H)}},
            {ID_EDIT_FIND_NEXT, {Keys(Qt::Key_F3)}},
            {ID_EDIT_FIND_PREVIOUS, {Keys(shift | Qt::Key_F3)}},
            {ID_EDIT_GOTO, {Keys(ctrl | Qt::Key_G)}},
            {ID_VIEW_ZOOM_IN,
             {Keys(ctrl | Qt::Key_Equal), Keys(ctrl | Qt::Key_Plus), Keys(ctrl | Qt::KeypadModifier | Qt::Key_Plus)}},
            {ID_VIEW_ZOOM_OUT, {Keys(ctrl | Qt::Key_Minus), Keys(ctrl | Qt::KeypadModifier | Qt::Key_Minus)}},
            {ID_VIEW_ZOOM_RESET, {Keys(ctrl | Qt::Key_0)}},
            {ID_TOOLS_CHECKSUMS, {Keys(ctrl | shift | Qt::Key_K)}},
        };
        for (const auto& [commandId, expected] : keys) {
            const QAction* action = m_fixture->frame->Commands().Action(commandId);
            QVERIFY2(action != nullptr, qPrintable(QString::number(commandId)));
            QCOMPARE(action->shortcuts(), expected);
        }
    }

    void actionsCarryPromptsTooltipsAndCommandNumbers()
    {
        QAction* copyHex = m_fixture->frame->Commands().Action(ID_EDIT_COPY_HEX);
        QVERIFY(copyHex != nullptr);
        // data() holds the command id, statusTip() is the status bar prompt, and toolTip() is the
        // short name.
        QCOMPARE(copyHex->data().toInt(), int(ID_EDIT_COPY_HEX));
        QCOMPARE(copyHex->statusTip(), QStringLiteral("Copy the selection as a hex string"));
        QCOMPARE(copyHex->toolTip(), QStringLiteral("Copy Hex"));
        // An unknown id gives null rather than a new action.
        QVERIFY(m_fixture->frame->Commands().Action(12345) == nullptr);
    }

    void shortcutsReachTheirCommandsFromTheKeyboard()
    {
        QList<int> triggered;
        CommandActions& commands = m_fixture->frame->Commands();
        QObject recorder;
        for (const int id : {ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_COPY_HEX, ID_EDIT_FIND, ID_EDIT_FIND_NEXT,
                             ID_EDIT_FIND_PREVIOUS, ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_RESET}) {
            // Only the key's road to the action is tested here: the features' handlers step aside.
            QObject::disconnect(commands.Action(id), &QAction::triggered, nullptr, nullptr);
            // The handler is bound to recorder, so it lives exactly as long as that object.
            commands.Bind(id, &recorder, [&triggered, id] { triggered.append(id); });
        }
        m_fixture->frame->show();
        // Shortcuts in the default window context fire only for the active window, so the test
        // waits for activation, not just exposure.
        QVERIFY(QTest::qWaitForWindowActive(m_fixture->frame.get(), testing::kEventWaitMs));
        // Keys are sent to the view, as when a user types in the editor, which shows that the view
        // does not swallow these keys.
        m_fixture->frame->View()->setFocus();

        struct Press {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int expected;
        };
        const QList<Press> presses = {
            {Qt::Key_Z, Qt::ControlModifier, ID_EDIT_UNDO},
            {Qt::Key_Y, Qt::ControlModifier, ID_EDIT_REDO},
            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, ID_EDIT_REDO},
            {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, ID_EDIT_COPY_HEX},
            {Qt::Key_F, Qt::ControlModifier, ID_EDIT_FIND},
            {Qt::Key_H, Qt::ControlModifier, ID_EDIT_FIND},
            {Qt::Key_Equal, Qt::ControlModifier, ID_VIEW_ZOOM_IN},
            {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, ID_VIEW_ZOOM_IN},
            {Qt::Key_Minus, Qt::ControlModifier, ID_VIEW_ZOOM_OUT},
            {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, ID_VIEW_ZOOM_OUT},
            {Qt::Key_0, Qt::ControlModifier, ID_VIEW_ZOOM_RESET},
            {Qt::Key_F3, Qt::NoModifier, ID_EDIT_FIND_NEXT},
            {Qt::Key_F3, Qt::ShiftModifier, ID_EDIT_FIND_PREVIOUS},
        };
        for (const Press& press : presses) {
            triggered.clear();
            QTest::keyClick(m_fixture->frame->View(), press.key, press.modifiers);
            // Requiring exactly one entry fails on a missing firing and on a doubled one; the key
            // sequence text names the failing press.
            QVERIFY2(triggered == QList<int>{press.expected}, qPrintable(QKeySequence(press.key | press.modifiers).toString()));
        }
    }

    void commandsStayDisabledUntilTheirHandlerLands()
    {
        CommandActions& commands = m_fixture->frame->Commands();
        // An empty document: nothing to search in. Go to still works, to offset 0.
        for (const int id : {ID_EDIT_FIND, ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREVIOUS})
            QVERIFY2(!commands.Action(id)->isEnabled(), qPrintable(QString::number(id)));
        // These commands need neither a selection nor any content.
        for (const int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_APP_EXIT, ID_VIEW_STATUS_BAR,
                             ID_VIEW_ROW_8, ID_VIEW_ROW_16, ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_RESET, ID_VIEW_INSPECTOR,
                             ID_APP_ABOUT, ID_EDIT_GOTO})
            QVERIFY2(commands.Action(id)->isEnabled(), qPrintable(QString::number(id)));

    }

    void aCommandIsUsableWhileItsOwnerLivesAndAsItsOwnerSays()
    {
        // A stand-alone CommandActions without a frame: a command becomes usable only through
        // Bind.
        CommandActions commands;
        BusyState busy;
        commands.SetBusyState(&busy);
        QAction* cut = commands.Action(ID_EDIT_CUT);
        // With no handler bound yet, Cut is disabled.
        QVERIFY(!cut->isEnabled());
        int cuts = 0;
        {
            QObject owner;
            // Bind returns the same action that Action() gave.
            QCOMPARE(commands.Bind(ID_EDIT_CUT, &owner, [&cuts] { ++cuts; }), cut);
            QVERIFY(cut->isEnabled());
            cut->trigger();
            QCOMPARE(cuts, 1);
            // A state whose first field is false disables the command even though a handler is
            // bound.
            commands.SetState(ID_EDIT_CUT, CommandState{false, false});
            QVERIFY(!cut->isEnabled());
            commands.SetState(ID_EDIT_CUT, CommandState{true, false});
            // Busy work holds a command that must wait, and lets it go when it ends.
            busy.Begin();
            QVERIFY(!cut->isEnabled());
            busy.End();
            QVERIFY(cut->isEnabled());
        }
        // The owner is gone: its handler with it, and the command cannot be used.
        QVERIFY(!cut->isEnabled());
        // The trigger no longer reaches the handler, so the count stays at 1.
        cut->trigger();
        QCOMPARE(cuts, 1);
        // busy is declared after commands and so is destroyed first; detaching it here leaves
        // commands holding no pointer to a destroyed object.
        commands.SetBusyState(nullptr);
    }

    void rowWidthItemsShowOneRadioMarkOnTheWidthInUse()
    {
        const QList<int> rowItems = {ID_VIEW_ROW_8, ID_VIEW_ROW_16, ID_VIEW_ROW_32};
        // Collects the row-width items that are currently checked, in the order of rowItems.
        const auto checkedRowItems = [&rowItems](const CMainFrame& frame) {
            QList<int> checked;
            for (const int id : rowItems) {
                if (frame.Commands().Action(id)->isChecked())
                    checked.append(id);
            }
            return checked;
        };
        // One exclusive group is what makes the menu draw radio marks, not check boxes.
        QActionGroup* group = m_fixture->frame->Commands().Action(ID_VIEW_ROW_8)->actionGroup();
        QVERIFY(group != nullptr && group->isExclusive());
        for (const int id : rowItems)
            QCOMPARE(m_fixture->frame->Commands().Action(id)->actionGroup(), group);
        // A default frame uses 16 bytes per row.
        QCOMPARE(checkedRowItems(*m_fixture->frame), QList<int>{ID_VIEW_ROW_16});

        testing::MemorySettings settings;
        // A saved width of 32 is read by a new frame when it is constructed.
        settings.WriteInt("View", "BytesPerRow", 32);
        // A second frame on the same document and recent list, reading the in-memory settings.
        CMainFrame frame(m_fixture->document, settings, m_fixture->recentFiles, FramePlatform{&m_fixture->prompts});
        QCOMPARE(checkedRowItems(frame), QList<int>{ID_VIEW_ROW_32});

        // Choosing a width moves the mark, lays the rows out anew and remembers it.
        frame.Commands().Action(ID_VIEW_ROW_8)->trigger();
        QCOMPARE(checkedRowItems(frame), QList<int>{ID_VIEW_ROW_8});
        // The view's layout follows the chosen width.
        QCOMPARE(frame.View()->Model().Layout().BytesPerRow(), 8);
        // The new width is written back under the same key.
        QCOMPARE(settings.ReadInt("View", "BytesPerRow", 0), 8);
    }

    void undoAndRedoFollowTheDocument()
    {
        CommandActions& commands = m_fixture->frame->Commands();
        QAction* undo = commands.Action(ID_EDIT_UNDO);
        QAction* redo = commands.Action(ID_EDIT_REDO);
        // A fresh document has nothing to undo.
        QVERIFY(!undo->isEnabled());

        const std::uint8_t byte = 0x41;
        // An edit enables Undo and leaves Redo disabled.
        m_fixture->document.ReplaceRange(0, 0, &byte, 1, false);
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        std::int64_t caret = 0;
        // Undo takes the caret by reference; undoing the only step moves it onto the redo side.
        m_fixture->document.Undo(caret);
        QVERIFY(!undo->isEnabled());
        QVERIFY(redo->isEnabled());
    }

    void contextMenuHoldsTheViewsCommandsAndTriggersThem()
    {
        // Empties the clipboard so that Paste's state does not depend on what earlier runs left
        // there.
        QApplication::clipboard()->clear();
        CommandActions& commands = m_fixture->frame->Commands();
        int copies = 0;
        QObject recorder;
        // Copy's handler is replaced with a counter, so triggering it copies nothing.
        QObject::disconnect(commands.Action(ID_EDIT_COPY), &QAction::triggered, nullptr, nullptr);
        commands.Bind(ID_EDIT_COPY, &recorder, [&copies] { ++copies; });
        // The caller owns the returned menu; unique_ptr deletes it at the end of the test.
        std::unique_ptr<QMenu> menu(commands.CreateContextMenu(m_fixture->frame->View()));

        const QList<QAction*> items = menu->actions();
        // & marks each mnemonic; the separator is listed as ID_SEPARATOR with empty text.
        const QList<QPair<int, QString>> expected = {
            {ID_EDIT_CUT, "Cu&t"},           {ID_EDIT_COPY, "&Copy"},
            {ID_EDIT_COPY_HEX, "Copy as &Hex String"}, {ID_EDIT_COPY_C_ARRAY, "Copy as C &Array"},
            {ID_EDIT_PASTE, "&Paste"},       {ID_EDIT_DELETE, "&Delete"},
            {ID_SEPARATOR, ""},              {ID_EDIT_INSERT_BYTES, "Insert &Bytes..."},
            {ID_EDIT_SELECT_ALL, "Select &All"},
        };
        QCOMPARE(items.size(), expected.size());
        for (int index = 0; index < items.size(); ++index) {
            QCOMPARE(items[index]->isSeparator(), expected[index].first == ID_SEPARATOR);
            if (items[index]->isSeparator())
                continue;
            QCOMPARE(items[index]->data().toInt(), expected[index].first);
            QCOMPARE(items[index]->text(), expected[index].second);
            // An empty document: beside the stand-in Copy only Insert Bytes can be used.
            QCOMPARE(items[index]->isEnabled(),
                     expected[index].first == ID_EDIT_COPY || expected[index].first == ID_EDIT_INSERT_BYTES);
        }
        // The test waits for the popup to be exposed so that hovering reaches the status bar.
        menu->popup(m_fixture->frame->View()->mapToGlobal(QPoint(5, 5)));
        QVERIFY(QTest::qWaitForWindowExposed(menu.get(), testing::kEventWaitMs));
        // Hovering Copy puts its status tip into the bar as a temporary message.
        items[1]->hover();
        QCOMPARE(m_fixture->frame->statusBar()->currentMessage(),
                 QStringLiteral("Copy the selection as hex or text, depending on the active column"));
        // Triggering the menu row reaches the counter bound above.
        items[1]->trigger();
        QCOMPARE(copies, 1);
        menu->hide();
        // Hiding the menu clears the temporary message.
        QCOMPARE(m_fixture->frame->statusBar()->currentMessage(), QString());
    }

    void statusBarShowsTheMenuPromptAndReadyWhenIdle()
    {
        m_fixture->frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fixture->frame.get(), testing::kEventWaitMs));
        QStatusBar* bar = m_fixture->frame->statusBar();
        // MessageText() is pane 0's own text, separate from the bar's temporary message.
        QCOMPARE(m_fixture->frame->StatusPanes().MessageText(), QStringLiteral("Ready"));

        QAction* fileMenuAction = m_fixture->frame->menuBar()->actions().first();
        QMenu* fileMenu = fileMenuAction->menu();
        // Making the File menu's action active opens that menu.
        m_fixture->frame->menuBar()->setActiveAction(fileMenuAction);
        QVERIFY(QTest::qWaitForWindowExposed(fileMenu, testing::kEventWaitMs));
        // Highlighting Open shows its status tip.
        fileMenu->setActiveAction(m_fixture->frame->Commands().Action(ID_FILE_OPEN));
        QCOMPARE(bar->currentMessage(), QStringLiteral("Open a file"));

        // Text set while the menu is open does not survive: once the menu closes, the pane shows
        // "Ready".
        m_fixture->frame->SetMessageText(QStringLiteral("Found at 0x10"));
        fileMenu->hide();
        // The message clears only after the hide is processed, so it is polled.
        QTRY_COMPARE_WITH_TIMEOUT(bar->currentMessage(), QString(), testing::kEventWaitMs);
        QCOMPARE(m_fixture->frame->StatusPanes().MessageText(), QStringLiteral("Ready"));
    }

    void disabledMenuItemsShowTheirPromptToo()
    {
        m_fixture->frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fixture->frame.get(), testing::kEventWaitMs));
        // Edit is the second menu in the bar.
        QAction* editMenuAction = m_fixture->frame->menuBar()->actions().at(1);
        QMenu* editMenu = editMenuAction->menu();
        m_fixture->frame->menuBar()->setActiveAction(editMenuAction);
        QVERIFY(QTest::qWaitForWindowExposed(editMenu, testing::kEventWaitMs));
        QAction* cut = m_fixture->frame->Commands().Action(ID_EDIT_CUT);
        // An empty document has nothing selected, so Cut is disabled.
        QVERIFY(!cut->isEnabled());
        QTest::mouseMove(editMenu, editMenu->actionGeometry(cut).center());
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->frame->statusBar()->currentMessage(), cut->statusTip(),
                                  testing::kEventWaitMs);
        // This guards against the check above passing by comparing two empty texts.
        QVERIFY(!cut->statusTip().isEmpty());
        editMenu->hide();
    }

    void indicatorPanesGrowToShowLongTexts()
    {
        m_fixture->frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fixture->frame.get(), testing::kEventWaitMs));
        // 2^32 = 4294967296, which is 0x100000000 and needs more than 32 bits.
        const std::int64_t beyond32Bits = std::int64_t{1} << 32;
        m_fixture->frame->StatusPanes().SetIndicatorTexts(MakeStatusTexts(beyond32Bits, 0, beyond32Bits + 1, false));
        // Panes 1 and 2 both show the value in hex.
        for (const int index : {1, 2}) {
            QLabel* pane = m_fixture->frame->StatusPanes().Pane(index);
            QVERIFY(pane->text().contains(QStringLiteral("0x100000000")));
            // The text fits when the pane's contents width is at least the text's advance; this is
            // polled because the bar lays itself out later.
            QTRY_VERIFY2_WITH_TIMEOUT(
                pane->contentsRect().width() >= pane->fontMetrics().horizontalAdvance(pane->text()),
                qPrintable(pane->text()), testing::kEventWaitMs);
        }
    }

    void statusBarCommandTogglesTheBarAndItsCheckMark()
    {
        QAction* toggle = m_fixture->frame->Commands().Action(ID_VIEW_STATUS_BAR);
        // The status bar is shown at start, so the item starts checked.
        QVERIFY(toggle->isChecked());
        toggle->trigger();
        QVERIFY(m_fixture->frame->statusBar()->isHidden());
        QVERIFY(!toggle->isChecked());
        toggle->trigger();
        QVERIFY(!m_fixture->frame->statusBar()->isHidden());
        QVERIFY(toggle->isChecked());
    }

    void recentFilesTakeThePlaceholdersPlace()
    {
        QMenu* fileMenu = m_fixture->frame->menuBar()->actions().first()->menu();
        // With no recent files, the placeholder fills their place, visible but disabled.
        QAction* placeholder = m_fixture->frame->Commands().RecentFilePlaceholder();
        QVERIFY(placeholder->isVisible());
        QVERIFY(!placeholder->isEnabled());

        m_fixture->recentFiles.Add("/data/first.bin");
        // The newest file is added last, so R&D.bin becomes entry 1.
        m_fixture->recentFiles.Add("/data/R&D.bin");
        // Emitting aboutToShow rebuilds the recent rows without opening the menu.
        emit fileMenu->aboutToShow();
        QVERIFY(!placeholder->isVisible());
        const QList<Row> rows = RowsOf(fileMenu);
        // Nine visible rows: five before the recent entries (indexes 0 to 4), the two entries, a
        // separator and Exit.
        QCOMPARE(rows.size(), 9);
        // The file name's & is doubled so Qt shows a literal ampersand; the leading &1 stays a
        // mnemonic.
        QCOMPARE(rows[5].text, QStringLiteral("&1 /data/R&&D.bin"));
        QCOMPARE(rows[6].text, QStringLiteral("&2 /data/first.bin"));
        QVERIFY(rows[7].text.isEmpty());
        QCOMPARE(rows[8].text, QStringLiteral("E&xit"));
        // The second entry's command is enabled once it holds a file.
        QVERIFY(m_fixture->frame->Commands().Action(ID_FILE_MRU_FIRST + 1)->isEnabled());
    }

private:
    // Recreated for each test by init() and destroyed by cleanup().
    std::unique_ptr<testing::MainFrameFixture> m_fixture;
};

}  // namespace byteloom

// QTEST_MAIN creates the QApplication and runs each private slot as a test, with init() before it
// and cleanup() after it.
QTEST_MAIN(byteloom::MainFrameMenuTest)
#include "MainFrameMenuTest.moc"
