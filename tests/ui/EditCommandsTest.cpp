// The Edit menu in a real main window: the commands' enabled and checked
// states, the clipboard through Qt's own, the Insert Bytes dialog and the
// shortcuts, all reached as a user reaches them.
#include "core/commands/CommandId.h"
#include "core/edit/EditMessages.h"
#include "ui/commands/CommandActions.h"
#include "ui/edit/CInsertDlg.h"
#include "ui/view/CHexView.h"

#include "support/MainFrameFixture.h"
#include "support/ModalDialogDriver.h"
#include "support/WaitLimits.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <map>

namespace byteloom {

namespace {

using testing::MainFrameFixture;

// EnabledEditCommands returns ids in this order, so every expected list below must keep it.
const QList<int> EditCommands = {ID_EDIT_UNDO,       ID_EDIT_REDO,          ID_EDIT_CUT,        ID_EDIT_COPY,
                                 ID_EDIT_COPY_HEX,   ID_EDIT_COPY_C_ARRAY,  ID_EDIT_PASTE,      ID_EDIT_DELETE,
                                 ID_EDIT_SELECT_ALL, ID_EDIT_INSERT_MODE,   ID_EDIT_INSERT_BYTES};

// The commands of EditCommands that are enabled now.
QList<int> EnabledEditCommands(const MainFrameFixture& fixture)
{
    // Walks EditCommands rather than all actions, so the result holds only Edit commands, in a
    // fixed order that QCOMPARE can match.
    QList<int> enabled;
    for (const int id : EditCommands) {
        if (fixture.frame->Commands().Action(id)->isEnabled())
            enabled.append(id);
    }
    return enabled;
}

// These four lookups find the dialog's widgets by object name and return null if no widget has
// that name; the tab-order check compares against the same names.
QLineEdit* CountEdit(CInsertDlg& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("countEdit"));
}

QLineEdit* FillByteEdit(CInsertDlg& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("fillByteEdit"));
}

QPushButton* InsertButton(CInsertDlg& dialog)
{
    return dialog.findChild<QPushButton*>(QStringLiteral("insertButton"));
}

QPushButton* CancelButton(CInsertDlg& dialog)
{
    return dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"));
}

void TriggerCommand(MainFrameFixture& fixture, int commandId)
{
    QAction* action = fixture.frame->Commands().Action(commandId);
    // A disabled action fails with its text as the message and is not triggered; QVERIFY2 returns
    // only from this helper, so the calling test carries on.
    QVERIFY2(action->isEnabled(), qPrintable(action->text()));
    action->trigger();
}

// Runs Insert Bytes and hands its dialog to `answer`.
void InsertBytesAnswering(MainFrameFixture& fixture, const std::function<void(CInsertDlg&)>& answer)
{
    // Passing the opener as a lambda lets AnswerDialog start the modal dialog and answer it while
    // its event loop runs.
    testing::AnswerDialog<CInsertDlg>([&] { TriggerCommand(fixture, ID_EDIT_INSERT_BYTES); }, answer);
}

}  // namespace

class EditCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before each test function; clearing the system clipboard lets
    // copiesReachQtsClipboardAndPasteReadsItBack start with Paste disabled.
    void init() { QApplication::clipboard()->clear(); }

    void enabledStatesFollowTheDocumentTheSelectionAndTheClipboard()
    {
        MainFrameFixture fixture;
        CHexView* view = fixture.frame->View();
        // Without bytes only the typing mode and Insert Bytes can be used.
        QCOMPARE(EnabledEditCommands(fixture), (QList<int>{ID_EDIT_INSERT_MODE, ID_EDIT_INSERT_BYTES}));

        QVERIFY(fixture.Open(QByteArray::fromHex("deadbeef")));
        fixture.ShowAndFocus();
        // Once bytes are open, Cut still waits for a selection, Paste for clipboard text, and Undo
        // and Redo for an edit.
        const QList<int> withBytes = {ID_EDIT_COPY,   ID_EDIT_COPY_HEX,    ID_EDIT_COPY_C_ARRAY,
                                      ID_EDIT_DELETE, ID_EDIT_SELECT_ALL,  ID_EDIT_INSERT_MODE,
                                      ID_EDIT_INSERT_BYTES};
        QCOMPARE(EnabledEditCommands(fixture), withBytes);

        // Cut needs a selection; the selection made with the keys enables it at once.
        QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY(fixture.frame->Commands().Action(ID_EDIT_CUT)->isEnabled());
        // Escape drops the selection, but the caret stays at offset 1, where Shift+Right moved it.
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!fixture.frame->Commands().Action(ID_EDIT_CUT)->isEnabled());

        // Paste follows whether the clipboard holds text, whatever the text is,
        // as soon as the clipboard says it changed.
        for (const bool hasText : {true, false, true}) {
            // Put with nullopt empties the fixture's clipboard; "not hex" still counts as text and
            // enables Paste.
            fixture.clipboard.Put(hasText ? std::optional<std::u16string>(u"not hex") : std::nullopt);
            QCOMPARE(fixture.frame->Commands().Action(ID_EDIT_PASTE)->isEnabled(), hasText);
        }

        // Undo and Redo follow the journal.
        QTest::keyClicks(view, QStringLiteral("12"));
        // In overwrite mode the digits "12" at offset 1 replace 0xAD with 0x12, giving de12beef,
        // and one Undo takes back both digits.
        QVERIFY(fixture.frame->Commands().Action(ID_EDIT_UNDO)->isEnabled());
        QVERIFY(!fixture.frame->Commands().Action(ID_EDIT_REDO)->isEnabled());
        TriggerCommand(fixture, ID_EDIT_UNDO);
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("deadbeef"));
        QVERIFY(!fixture.frame->Commands().Action(ID_EDIT_UNDO)->isEnabled());
        QVERIFY(fixture.frame->Commands().Action(ID_EDIT_REDO)->isEnabled());
        TriggerCommand(fixture, ID_EDIT_REDO);
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("de12beef"));

        // Deleting every byte takes the byte commands away again.
        TriggerCommand(fixture, ID_EDIT_SELECT_ALL);
        // Select All then Cut empties the document; Paste stays on because Cut put text on the
        // clipboard, and Undo stays on because the cut can be taken back.
        TriggerCommand(fixture, ID_EDIT_CUT);
        QCOMPARE(fixture.DocumentBytes(), QByteArray());
        QCOMPARE(EnabledEditCommands(fixture), (QList<int>{ID_EDIT_UNDO, ID_EDIT_PASTE, ID_EDIT_INSERT_MODE,
                                                           ID_EDIT_INSERT_BYTES}));
    }

    void anEditSetsEachCommandsStateAtMostOnceAndLeavesTheClipboardAlone()
    {
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray::fromHex("deadbeef")));
        fixture.ShowAndFocus();
        CHexView* view = fixture.frame->View();
        CommandActions& commands = fixture.frame->Commands();
        // Insert switches to insert mode before any edit is counted.
        QTest::keyClick(view, Qt::Key_Insert);
        QVERIFY(!commands.Action(ID_EDIT_UNDO)->isEnabled());

        // Each edit changes the bytes and then the caret: the commands hear of it once.
        std::map<int, int> updates;
        // counter is the connection's context and is destroyed before updates, so the lambda can
        // never touch updates after updates is gone.
        QObject counter;
        QObject::connect(&commands, &CommandActions::stateSet, &counter,
                         [&updates](int commandId) { ++updates[commandId]; });
        // This baseline lets the last check show that none of the three edits read the clipboard.
        const int clipboardAsked = fixture.clipboard.asked;
        // Fails for any command set more than once since the previous call, naming the edit, then
        // clears the tally for the next edit.
        const auto expectEachSetAtMostOnce = [&updates](const char* edit) {
            for (const auto& [commandId, count] : updates) {
                QVERIFY2(count <= 1,
                         qPrintable(QStringLiteral("%1: command %2 set %3 times").arg(edit).arg(commandId).arg(count)));
            }
            updates.clear();
        };

        // In insert mode one typed digit inserts a new byte with that digit in its high half: 5
        // becomes 0x50 in front of 0xDE.
        QTest::keyClick(view, Qt::Key_5);
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("50deadbeef"));
        QVERIFY(commands.Action(ID_EDIT_UNDO)->isEnabled());
        QCOMPARE(updates[ID_EDIT_UNDO], 1);
        expectEachSetAtMostOnce("typed digit");

        commands.Action(ID_EDIT_UNDO)->trigger();
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("deadbeef"));
        QVERIFY(commands.Action(ID_EDIT_REDO)->isEnabled());
        QCOMPARE(updates[ID_EDIT_REDO], 1);
        expectEachSetAtMostOnce("Undo");

        // With no selection, Delete removes a single byte; the result shows it took the first
        // byte, 0xDE.
        commands.Action(ID_EDIT_DELETE)->trigger();
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("adbeef"));
        expectEachSetAtMostOnce("Delete");
        QCOMPARE(fixture.clipboard.asked, clipboardAsked);
    }

    void copiesReachQtsClipboardAndPasteReadsItBack()
    {
        // System makes the fixture use Qt's application clipboard, so every text below is read
        // back through QApplication::clipboard().
        MainFrameFixture fixture(MainFrameFixture::Clipboard::System);
        QClipboard* clipboard = QApplication::clipboard();
        CHexView* view = fixture.frame->View();
        QVERIFY(fixture.Open(QByteArray::fromHex("deadbeef")));
        fixture.ShowAndFocus();
        QVERIFY(!fixture.frame->Commands().Action(ID_EDIT_PASTE)->isEnabled());

        // Ctrl+A selects all four bytes, and Ctrl+Shift+C copies them as uppercase hex pairs
        // separated by spaces.
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("DE AD BE EF"));
        // The clipboard's own signal enables Paste, without a menu opening.
        QVERIFY(fixture.frame->Commands().Action(ID_EDIT_PASTE)->isEnabled());

        // The C-array form ends every line with \r\n.
        TriggerCommand(fixture, ID_EDIT_COPY_C_ARRAY);
        QCOMPARE(clipboard->text(),
                 QStringLiteral("unsigned char data[4] = {\r\n    0xDE, 0xAD, 0xBE, 0xEF\r\n};\r\n"));
        // Copy in the text column gives the printable form.
        QTest::keyClick(view, Qt::Key_Tab);
        // In the text column the test expects a dot for each of the four bytes, and Copy takes
        // that shown form.
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("...."));
        // Tab back to the hex column, so the clear and the first paste below happen there.
        QTest::keyClick(view, Qt::Key_Tab);

        // Clearing must disable Paste again through the same clipboard signal.
        clipboard->clear();
        QVERIFY(!fixture.frame->Commands().Action(ID_EDIT_PASTE)->isEnabled());

        // Hex text pasted in the hex column overwrites from the caret on.
        clipboard->setText(QStringLiteral("01 0x02,\\x03"));
        QVERIFY(fixture.frame->Commands().Action(ID_EDIT_PASTE)->isEnabled());
        // The text mixes a plain pair, a 0x prefix and a \x prefix, separated by a space and a
        // comma; they give 01 02 03, which overwrite offsets 0 to 2 from Ctrl+Home and leave the
        // caret at 3.
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("010203ef"));
        QCOMPARE(view->State().CaretOffset, std::int64_t{3});

        // The same text in the text column is stored as its UTF-8 bytes.
        clipboard->setText(QStringLiteral("\u00e9"));
        // é is two bytes in UTF-8, c3 a9; at caret 3 the first replaces 0xEF and the second
        // extends the document to five bytes.
        QTest::keyClick(view, Qt::Key_Tab);
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("010203c3a9"));

        // Text that is not hex, pasted in the hex column, is explained and changes nothing.
        clipboard->setText(QStringLiteral("ABC"));
        // The previous Tab moved to the text column, so this Tab returns to hex.
        QTest::keyClick(view, Qt::Key_Tab);
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("010203c3a9"));
        // Exactly one message is shown, with the Information icon, and the bytes stay as they
        // were.
        QCOMPARE(fixture.messages.shown.size(), std::size_t{1});
        QCOMPARE(fixture.messages.shown[0].text, std::string(NoHexBytesMessage));
        QCOMPARE(fixture.messages.shown[0].icon, MessageIcon::Information);

        // Cut puts the selection on the clipboard and removes it as one step.
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        // Shift+Right from offset 0 selects offsets 0 and 1, so the cut takes 01 02 and leaves 03
        // c3 a9.
        QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("01 02"));
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("03c3a9"));
        // One Ctrl+Z restores both bytes, showing that the cut was recorded as a single step.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("010203c3a9"));
    }

    void insertBytesDialogOpensWithItsFieldsAndCancelChangesNothing()
    {
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray::fromHex("0011")));
        fixture.ShowAndFocus();

        QString title, count, fill, countLabel, fillLabel, insertText, cancelText, selected;
        // cancelIsDefault starts true, so the false checked below must come from the button
        // itself.
        bool countHasFocus = false, insertIsDefault = false, cancelIsDefault = true;
        QList<QString> tabOrder;
        QString altC, altF;
        InsertBytesAnswering(fixture, [&](CInsertDlg& dialog) {
            title = dialog.windowTitle();
            count = CountEdit(dialog)->text();
            fill = FillByteEdit(dialog)->text();
            selected = CountEdit(dialog)->selectedText();
            countHasFocus = CountEdit(dialog)->hasFocus();
            for (QLabel* label : dialog.findChildren<QLabel*>()) {
                if (label->buddy() == CountEdit(dialog))
                    countLabel = label->text();
                if (label->buddy() == FillByteEdit(dialog))
                    fillLabel = label->text();
            }
            insertText = InsertButton(dialog)->text();
            cancelText = CancelButton(dialog)->text();
            insertIsDefault = InsertButton(dialog)->isDefault();
            cancelIsDefault = CancelButton(dialog)->isDefault();
            // Focus starts in the count box, so four Tabs visit the other three widgets and wrap
            // back to it.
            for (int step = 0; step < 4; ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                tabOrder.append(QApplication::focusWidget()->objectName());
            }
            // Alt+F and Alt+C reach the boxes through the & mnemonics of the labels whose buddies
            // they are.
            QTest::keyClick(&dialog, Qt::Key_F, Qt::AltModifier);
            altF = QApplication::focusWidget()->objectName();
            QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
            altC = QApplication::focusWidget()->objectName();
            CancelButton(dialog)->click();
        });

        QCOMPARE(title, QStringLiteral("Insert Bytes"));
        QCOMPARE(count, QStringLiteral("16"));
        QCOMPARE(selected, QStringLiteral("16"));
        QVERIFY(countHasFocus);
        QCOMPARE(fill, QStringLiteral("00"));
        QCOMPARE(countLabel, QStringLiteral("&Count (decimal):"));
        QCOMPARE(fillLabel, QStringLiteral("&Fill byte (hex):"));
        QCOMPARE(insertText, QStringLiteral("Insert"));
        QCOMPARE(cancelText, QStringLiteral("Cancel"));
        QVERIFY(insertIsDefault);
        QVERIFY(!cancelIsDefault);
        QCOMPARE(tabOrder, (QList<QString>{"fillByteEdit", "insertButton", "cancelButton", "countEdit"}));
        QCOMPARE(altF, QStringLiteral("fillByteEdit"));
        QCOMPARE(altC, QStringLiteral("countEdit"));

        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("0011"));
        // Cancel must leave no undo step behind, not just the same bytes.
        QVERIFY(!fixture.document.CanUndo());

        // Escape cancels too.
        InsertBytesAnswering(fixture, [](CInsertDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("0011"));
    }

    void insertBytesRefusesBadInputWhileOpenAndInsertsOneUndoStep()
    {
        MainFrameFixture fixture;
        CHexView* view = fixture.frame->View();
        QVERIFY(fixture.Open(QByteArray::fromHex("00112233")));
        fixture.ShowAndFocus();
        // A selection 1..2: the run goes in before it, and the selected bytes move right.
        QTest::keyClick(view, Qt::Key_Right);
        QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);

        struct Refusal {
            QString count;
            QString fill;
            const char* message;
        };
        // Each row is entered and refused with its message; the dialog must stay open with both
        // texts as typed and focus back in the count box, even when the fill byte was at fault.
        const QList<Refusal> refusals = {
            {"0", "00", InsertCountMessage},           {"1073741825", "00", InsertCountMessage},
            {"-5", "00", InsertCountMessage},          {"", "00", InsertCountMessage},
            {"0", "zz", InsertCountMessage},  // the count is checked first
            {"3", "F", FillByteMessage},               {"3", "FFF", FillByteMessage},
            {"3", "00 FF", FillByteMessage},           {"3", "", FillByteMessage},
        };
        struct Seen {
            bool stillOpen = false;
            QString count;
            QString fill;
            QString focus;
        };
        QList<Seen> seen;
        // All the refusals happen within one showing of the dialog; only the valid entry at the
        // end closes it.
        InsertBytesAnswering(fixture, [&](CInsertDlg& dialog) {
            for (const Refusal& refusal : refusals) {
                CountEdit(dialog)->setText(refusal.count);
                FillByteEdit(dialog)->setText(refusal.fill);
                CountEdit(dialog)->setFocus();
                // Enter in the count box presses the default button.
                QTest::keyClick(CountEdit(dialog), Qt::Key_Return);
                QWidget* focus = QApplication::focusWidget();
                seen.append({dialog.isVisible(), CountEdit(dialog)->text(), FillByteEdit(dialog)->text(),
                             focus != nullptr ? focus->objectName() : QString()});
            }
            CountEdit(dialog)->setText(QStringLiteral("3"));
            // The 0x prefix is accepted in the fill box, so three 0xFF bytes go in.
            FillByteEdit(dialog)->setText(QStringLiteral("0xff"));
            InsertButton(dialog)->click();
        });
        fixture.ShowAndFocus();

        QCOMPARE(seen.size(), refusals.size());
        // One Warning message per refusal, in the order of the rows.
        QCOMPARE(fixture.messages.shown.size(), std::size_t(refusals.size()));
        for (int index = 0; index < refusals.size(); ++index) {
            const QString label = refusals[index].count + QStringLiteral(" / ") + refusals[index].fill;
            QVERIFY2(seen[index].stillOpen, qPrintable(label));
            QCOMPARE(seen[index].count, refusals[index].count);
            QCOMPARE(seen[index].fill, refusals[index].fill);
            QCOMPARE(seen[index].focus, QStringLiteral("countEdit"));
            const auto& shown = fixture.messages.shown[std::size_t(index)];
            QVERIFY2(shown.text == refusals[index].message, qPrintable(label));
            QCOMPARE(shown.icon, MessageIcon::Warning);
        }

        // The three 0xFF bytes are inserted at offset 1, between 0x00 and 0x11; afterwards anchor
        // 1 and caret 3 cover exactly those bytes, as the status pane also reports.
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("00ffffff112233"));
        QCOMPARE(view->State().SelectionAnchor, std::int64_t{1});
        QCOMPARE(view->State().CaretOffset, std::int64_t{3});
        QCOMPARE(fixture.Pane(2), QStringLiteral("Selection: 3 bytes (0x1-0x3)"));
        // One Ctrl+Z removes the whole run, and nothing older remains to undo.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("00112233"));
        QVERIFY(!fixture.document.CanUndo());

        // A fresh dialog opens with 16 and 00 again, whatever was accepted before.
        QString count, fill;
        InsertBytesAnswering(fixture, [&](CInsertDlg& dialog) {
            count = CountEdit(dialog)->text();
            fill = FillByteEdit(dialog)->text();
            dialog.reject();
        });
        QCOMPARE(count, QStringLiteral("16"));
        QCOMPARE(fill, QStringLiteral("00"));
    }

    void countBoxTakesTypedDigitsOnlyButPastedTextReadsToItsFirstNonDigit()
    {
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray::fromHex("aa")));
        fixture.ShowAndFocus();
        QString typed, pasted;
        InsertBytesAnswering(fixture, [&](CInsertDlg& dialog) {
            QLineEdit* countEdit = CountEdit(dialog);
            countEdit->setFocus();
            countEdit->clear();
            // Of these keys only the digits 1 and 2 are taken.
            QTest::keyClicks(countEdit, QStringLiteral("1a-2 x"));
            typed = countEdit->text();
            countEdit->clear();
            QApplication::clipboard()->setText(QStringLiteral("2abc"));
            // Pasting is not filtered that way and keeps 2abc whole; the Insert below reads it as
            // the count 2.
            QTest::keyClick(countEdit, Qt::Key_V, Qt::ControlModifier);
            pasted = countEdit->text();
            // Hex digits in the fill box are typed as they are.
            FillByteEdit(dialog)->clear();
            // The \x prefix is accepted like 0x, making 7e the fill byte.
            QTest::keyClicks(FillByteEdit(dialog), QStringLiteral("\\x7e"));
            InsertButton(dialog)->click();
        });
        QCOMPARE(typed, QStringLiteral("12"));
        QCOMPARE(pasted, QStringLiteral("2abc"));
        // Two 0x7E bytes are inserted at the caret, offset 0, before 0xAA, and no message is
        // raised about the count text.
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("7e7eaa"));
        QVERIFY(fixture.messages.shown.empty());
    }

    void insertModeCheckMarkAndModePaneFollowTheKeyAndTheCommand()
    {
        MainFrameFixture fixture;
        CHexView* view = fixture.frame->View();
        QVERIFY(fixture.Open(QByteArray::fromHex("aabb")));
        fixture.ShowAndFocus();
        QAction* insertMode = fixture.frame->Commands().Action(ID_EDIT_INSERT_MODE);
        QVERIFY(insertMode->isCheckable());

        struct Step {
            std::function<void()> toggle;
            bool insert;
        };
        // Key and command alternate, so each must pick up the state the other left: on, off, on,
        // off.
        const QList<Step> steps = {
            {[view] { QTest::keyClick(view, Qt::Key_Insert); }, true},
            {[insertMode] { insertMode->trigger(); }, false},
            {[insertMode] { insertMode->trigger(); }, true},
            {[view] { QTest::keyClick(view, Qt::Key_Insert); }, false},
        };
        QCOMPARE(fixture.Pane(4), QStringLiteral("OVERWRITE"));
        QVERIFY(!insertMode->isChecked());
        for (const Step& step : steps) {
            step.toggle();
            QCOMPARE(insertMode->isChecked(), step.insert);
            QCOMPARE(fixture.Pane(4), step.insert ? QStringLiteral("INSERT") : QStringLiteral("OVERWRITE"));
            QCOMPARE(view->State().InsertMode, step.insert);
        }

        // The mode the command chose is the one typing uses.
        insertMode->trigger();
        // The last step left overwrite mode, so the trigger above turned insert on, and "12"
        // becomes a new byte in front of 0xAA with the caret then at offset 1.
        QTest::keyClicks(view, QStringLiteral("12"));
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("12aabb"));
        // Back in overwrite mode, "34" replaces 0xAA at offset 1, giving 12 34 bb.
        insertMode->trigger();
        QTest::keyClicks(view, QStringLiteral("34"));
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("1234bb"));
    }

    void shortcutsReachTheEditCommands()
    {
        MainFrameFixture fixture;
        CHexView* view = fixture.frame->View();
        QVERIFY(fixture.Open(QByteArray::fromHex("0102030405")));
        fixture.ShowAndFocus();

        struct Press {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            QByteArray bytes;      // the document afterwards
            std::string written;   // the clipboard afterwards
            std::int64_t anchor;
            std::int64_t caret;
        };
        const auto ctrl = Qt::ControlModifier;
        const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // Each row is one key press followed by the document, last clipboard text, anchor and
        // caret expected after it; the rows run in order, each starting from the state the
        // previous one left.
        const QList<Press> presses = {
            {Qt::Key_A, ctrl, QByteArray::fromHex("0102030405"), "", 0, 4},
            {Qt::Key_C, ctrlShift, QByteArray::fromHex("0102030405"), "01 02 03 04 05", 0, 4},
            {Qt::Key_Right, Qt::ShiftModifier, QByteArray::fromHex("0102030405"), "01 02 03 04 05", 0, 5},
            {Qt::Key_Left, Qt::NoModifier, QByteArray::fromHex("0102030405"), "01 02 03 04 05", 4, 4},
            {Qt::Key_Left, Qt::ShiftModifier, QByteArray::fromHex("0102030405"), "01 02 03 04 05", 4, 3},
            {Qt::Key_C, ctrl, QByteArray::fromHex("0102030405"), "04 05", 4, 3},
            {Qt::Key_X, ctrl, QByteArray::fromHex("010203"), "04 05", 3, 3},
            {Qt::Key_Z, ctrl, QByteArray::fromHex("0102030405"), "04 05", 3, 3},
            {Qt::Key_Y, ctrl, QByteArray::fromHex("010203"), "04 05", 3, 3},
            {Qt::Key_Z, ctrl, QByteArray::fromHex("0102030405"), "04 05", 3, 3},
            {Qt::Key_Z, ctrlShift, QByteArray::fromHex("010203"), "04 05", 3, 3},
            {Qt::Key_Home, ctrl, QByteArray::fromHex("010203"), "04 05", 0, 0},
            {Qt::Key_V, ctrl, QByteArray::fromHex("040503"), "04 05", 2, 2},
            {Qt::Key_Delete, Qt::NoModifier, QByteArray::fromHex("0405"), "04 05", 2, 2},
        };
        // Ctrl+A leaves the caret on offset 4, Shift+Right moves it one past the end to 5, and
        // Left collapses to 4; Shift+Left then covers offsets 3 and 4, copied as "04 05". Undo and
        // redo change only the bytes, and Ctrl+V at 0 overwrites with 04 05 before Delete removes
        // the 03 at offset 2.
        for (const Press& press : presses) {
            // The key sequence text names the failing press in each message.
            const QString label = QKeySequence(press.key | press.modifiers).toString();
            QTest::keyClick(view, press.key, press.modifiers);
            QVERIFY2(fixture.DocumentBytes() == press.bytes, qPrintable(label));
            QVERIFY2(fixture.clipboard.written == press.written, qPrintable(label));
            QVERIFY2(view->State().SelectionAnchor == press.anchor, qPrintable(label));
            QVERIFY2(view->State().CaretOffset == press.caret, qPrintable(label));
        }
        // No press may raise a message, such as a refused paste.
        QVERIFY(fixture.messages.shown.empty());
    }
};

}  // namespace byteloom

QTEST_MAIN(byteloom::EditCommandsTest)
#include "EditCommandsTest.moc"
