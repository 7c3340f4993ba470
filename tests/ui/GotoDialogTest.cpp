// Go to Offset in the real main window: the dialog, its refusals and the
// caret it moves.
#include "support/ModalDialogDriver.h"
#include "support/MainFrameFixture.h"

#include "core/commands/CommandId.h"
#include "ui/commands/CommandActions.h"
#include "ui/search/CGotoDlg.h"
#include "ui/search/SearchController.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

namespace byteloom {

namespace {

using testing::AnswerDialog;
using testing::DialogOutcome;
using testing::MainFrameFixture;

// Opens Go to Offset, picks the radix, types `text` and presses Enter.
DialogOutcome GoTo(MainFrameFixture& fixture, const QString& text, bool hexadecimal)
{
    // The first callback triggers the command that opens the modal dialog, and the second runs
    // while it is showing. The radix is checked before any typing. Return is sent to the offset
    // box rather than clicking Go, so this exercises the Enter path to the default button.
    // LeftOpen in the outcome reports whether the dialog refused the text.
    return AnswerDialog<CGotoDlg>([&] { fixture.frame->Commands().Action(ID_EDIT_GOTO)->trigger(); },
                                  [&](CGotoDlg& dialog) {
                                      (hexadecimal ? dialog.HexadecimalButton() : dialog.DecimalButton())->setChecked(true);
                                      QTest::keyClicks(dialog.OffsetBox(), text);
                                      QTest::keyClick(dialog.OffsetBox(), Qt::Key_Return);
                                  });
}

// Which radio button the next Go to dialog opens with.
bool OpensInHexadecimal(MainFrameFixture& fixture)
{
    bool hexadecimal = false;
    AnswerDialog<CGotoDlg>([&] { fixture.frame->Commands().Action(ID_EDIT_GOTO)->trigger(); },
                           [&](CGotoDlg& dialog) {
                               // Captured inside the callback because the dialog exists only while
                               // it is open.
                               hexadecimal = dialog.HexadecimalButton()->isChecked();
                               // The two radio buttons must be exclusive, so exactly one of them
                               // reads as checked.
                               QVERIFY(hexadecimal != dialog.DecimalButton()->isChecked());
                               // Rejecting closes the dialog without Go, which the radix test
                               // below shows leaves the remembered radix unchanged.
                               dialog.reject();
                           });
    return hexadecimal;
}

}  // namespace

// Tests Go to Offset through the main window's own command, checking the dialog's controls, which
// input it accepts and refuses, the caret and status bar it leaves behind, and how the radix
// choice persists.
class GotoDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every slot. The radix choice lives in process-wide memory that a second window
    // of the run also sees, so without this reset one slot's choice would leak into the next.
    void init() { SearchController::Memory() = {SearchState{}, kGotoHexModeDefault}; }

    void theDialogOffersAnEmptyBoxAndTellsTheFileSize()
    {
        MainFrameFixture fixture;
        // 0x2000 zero bytes is 8192 bytes, which the hint label below renders as "0x2000 (8192)".
        QVERIFY(fixture.Open(QByteArray(0x2000, '\0')));
        const DialogOutcome outcome = AnswerDialog<CGotoDlg>(
            [&] { fixture.frame->Commands().Action(ID_EDIT_GOTO)->trigger(); },
            [&](CGotoDlg& dialog) {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Go to Offset"));
                QVERIFY(dialog.OffsetBox()->text().isEmpty());
                QCOMPARE(dialog.focusWidget(), dialog.OffsetBox());
                QVERIFY(dialog.HexadecimalButton()->isChecked());
                QCOMPARE(dialog.HexadecimalButton()->text(), QStringLiteral("&Hexadecimal"));
                QCOMPARE(dialog.DecimalButton()->text(), QStringLiteral("&Decimal"));
                QCOMPARE(dialog.HintLabel()->text(),
                         QStringLiteral("File size is 0x2000 (8192) bytes. Prefix with + or - to move relative to "
                                        "the cursor."));
                QVERIFY(dialog.GoButton()->isDefault());
                QCOMPARE(dialog.GoButton()->text(), QStringLiteral("Go"));
                // Escape cancels, so the outcome reads shown and closed and the caret stays at 0.
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
        QVERIFY(outcome.Shown);
        QVERIFY(!outcome.LeftOpen);
        QCOMPARE(fixture.frame->View()->State().CaretOffset, 0);
    }

    void goMovesTheCaretAndTheStatusBarFollows()
    {
        // One jump per row: the typed text, the radix selected before typing, the expected caret,
        // and the status-bar offset text.
        struct Case {
            QString typed;
            bool hexadecimal;
            std::int64_t expected;
            QString offsetPane;
        };
        // The caret is at 0x100 when the dialog opens, and stays there until each case is done.
        const std::vector<Case> cases = {
            {QStringLiteral("1F40"), true, 0x1F40, QStringLiteral("Offset: 0x1F40 (8000)")},
            {QStringLiteral("1F40h"), false, 0x1F40, QStringLiteral("Offset: 0x1F40 (8000)")},
            {QStringLiteral("8000"), false, 8000, QStringLiteral("Offset: 0x1F40 (8000)")},
            {QStringLiteral("+10"), true, 0x110, QStringLiteral("Offset: 0x110 (272)")},
            {QStringLiteral(" - 10 "), false, 0xF6, QStringLiteral("Offset: 0xF6 (246)")},
            {QStringLiteral("2000"), true, 0x2000, QStringLiteral("Offset: 0x2000 (8192)")},
        };
        // Each case gets a fresh fixture, so every jump starts from the same caret and selection.
        for (const Case& testCase : cases) {
            MainFrameFixture fixture;
            QVERIFY(fixture.Open(QByteArray(0x2000, '\0')));
            fixture.ShowAndFocus();
            // A selection before the jump does not survive it.
            fixture.frame->View()->Model().SetSelection(0x80, 0x100);
            const DialogOutcome outcome = GoTo(fixture, testCase.typed, testCase.hexadecimal);
            QVERIFY2(!outcome.LeftOpen, qPrintable(testCase.typed));
            QCOMPARE(fixture.frame->View()->State().CaretOffset, testCase.expected);
            // The anchor equal to the caret means the jump collapsed the selection, hence "No
            // selection" in pane 2.
            QCOMPARE(fixture.frame->View()->State().SelectionAnchor, testCase.expected);
            QCOMPARE(fixture.Pane(1), testCase.offsetPane);
            QCOMPARE(fixture.Pane(2), QStringLiteral("No selection"));
            // A successful jump raises no message box.
            QVERIFY(fixture.messages.shown.empty());
        }
    }

    void refusedOffsetsKeepTheDialogOpenWithTheirMessage()
    {
        struct Case {
            QString typed;
            bool hexadecimal;
            std::string message;
        };
        // "1F40" has hex letters, so it is refused in decimal. The empty text and "12 34" with an
        // inner space are refused in hex. "h" in decimal gets the hex message although no digits
        // follow it. "-200" hex from caret 0x100 gives 0x100-0x200 < 0, and 0x2001 lies past the
        // size. Both get the range message, whose upper bound 0x2000 is the size itself.
        const std::vector<Case> cases = {
            {QStringLiteral("1F40"), false, "Enter a decimal offset, such as 8000."},
            {QString(), true, "Enter a hexadecimal offset, such as 1F40."},
            {QStringLiteral("h"), false, "Enter a hexadecimal offset, such as 1F40."},
            {QStringLiteral("12 34"), true, "Enter a hexadecimal offset, such as 1F40."},
            {QStringLiteral("-200"), true, "That offset is outside the file. Valid offsets run from 0 to 0x2000."},
            {QStringLiteral("2001"), true, "That offset is outside the file. Valid offsets run from 0 to 0x2000."},
        };
        for (const Case& testCase : cases) {
            MainFrameFixture fixture;
            QVERIFY(fixture.Open(QByteArray(0x2000, '\0')));
            fixture.frame->View()->Model().SetCaret(0x100, false);
            QWidget* focused = nullptr;
            QWidget* offsetBox = nullptr;
            QString left;
            const DialogOutcome outcome = AnswerDialog<CGotoDlg>(
                [&] { fixture.frame->Commands().Action(ID_EDIT_GOTO)->trigger(); },
                [&](CGotoDlg& dialog) {
                    (testCase.hexadecimal ? dialog.HexadecimalButton() : dialog.DecimalButton())->setChecked(true);
                    // setText rather than key clicks, so the box holds exactly the case text,
                    // including the empty one.
                    dialog.OffsetBox()->setText(testCase.typed);
                    // Focus is moved away first, so the later comparison proves the refusal puts
                    // focus back on the offset box.
                    dialog.DecimalButton()->setFocus();
                    dialog.GoButton()->click();
                    // Read inside the callback while the dialog is still open after the refusal.
                    focused = dialog.focusWidget();
                    offsetBox = dialog.OffsetBox();
                    left = dialog.OffsetBox()->text();
                });
            QVERIFY2(outcome.LeftOpen, qPrintable(testCase.typed));
            // Exactly one warning per refused attempt.
            QCOMPARE(fixture.messages.shown.size(), std::size_t{1});
            QCOMPARE(fixture.messages.shown[0].text, testCase.message);
            QVERIFY(fixture.messages.shown[0].icon == MessageIcon::Warning);
            // The user corrects the text where it stands.
            QCOMPARE(focused, offsetBox);
            QCOMPARE(left, testCase.typed);
            QCOMPARE(fixture.frame->View()->State().CaretOffset, 0x100);
        }
    }

    void theRadixChoiceIsRememberedForTheRestOfTheRun()
    {
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray(0x2000, '\0')));
        // Hexadecimal is the default restored by init().
        QVERIFY(OpensInHexadecimal(fixture));

        // Cancel stores nothing.
        AnswerDialog<CGotoDlg>([&] { fixture.frame->Commands().Action(ID_EDIT_GOTO)->trigger(); },
                               [&](CGotoDlg& dialog) {
                                   dialog.DecimalButton()->setChecked(true);
                                   dialog.CancelButton()->click();
                               });
        QVERIFY(OpensInHexadecimal(fixture));

        // Go stores the choice even when the offset is refused.
        QVERIFY(GoTo(fixture, QStringLiteral("zz"), false).LeftOpen);
        QVERIFY(!OpensInHexadecimal(fixture));
        QVERIFY(!GoTo(fixture, QStringLiteral("100"), false).LeftOpen);
        // With Decimal remembered, "100" lands on byte 100, not 0x100.
        QCOMPARE(fixture.frame->View()->State().CaretOffset, 100);
        QVERIFY(!OpensInHexadecimal(fixture));

        // Another window of the same run opens with the same choice.
        MainFrameFixture other;
        // A second window of the same run shares the stored choice, since the memory is
        // process-wide.
        QVERIFY(!OpensInHexadecimal(other));
    }

    void anEmptyDocumentAcceptsOnlyOffsetZero()
    {
        MainFrameFixture fixture;
        // With nothing opened the document is empty, yet the command stays enabled.
        QVERIFY(fixture.frame->Commands().Action(ID_EDIT_GOTO)->isEnabled());
        QVERIFY(GoTo(fixture, QStringLiteral("1"), true).LeftOpen);
        // The valid range collapses to 0 through 0x0.
        QCOMPARE(fixture.messages.shown.back().text,
                 std::string("That offset is outside the file. Valid offsets run from 0 to 0x0."));
        // "-0" is relative to caret 0, so it yields 0, the one accepted offset.
        QVERIFY(!GoTo(fixture, QStringLiteral("-0"), true).LeftOpen);
        QCOMPARE(fixture.frame->View()->State().CaretOffset, 0);
    }
};

}  // namespace byteloom

// Q_OBJECT on a class defined in this .cpp needs the moc output included after the macro that
// generates main().
QTEST_MAIN(byteloom::GotoDialogTest)
#include "GotoDialogTest.moc"
