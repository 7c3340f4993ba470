// Find / Replace, Find Next, Find Previous and Replace All in the real main
// window: the dialog, its validation, the selection and the status bar.
#include "support/ModalDialogDriver.h"
#include "support/MainFrameFixture.h"

#include "core/commands/CommandId.h"
#include "ui/commands/CommandActions.h"
#include "ui/search/CFindDlg.h"
#include "ui/search/SearchController.h"

#include <QAction>
#include <QCheckBox>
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

// Fills the dialog as a user would and presses Find Next or Replace All.
struct Entry {
    QString find;
    QString replace;
    // The defaults give hex mode with Match case and Search backward both cleared, so most cases
    // give only the find and replace texts.
    int mode = kSearchModeHex;
    bool matchCase = false;
    bool backward = false;
};

// Sets every field, clearing the check boxes too, so the settings the dialog opened with cannot
// leak into a case.
void Fill(CFindDlg& dialog, const Entry& entry)
{
    dialog.FindBox()->setText(entry.find);
    dialog.ReplaceBox()->setText(entry.replace);
    dialog.ModeButton(entry.mode)->setChecked(true);
    dialog.MatchCaseBox()->setChecked(entry.matchCase);
    dialog.SearchBackwardBox()->setChecked(entry.backward);
}

// Return in the Find box stands for Find Next, the dialog's default button. The outcome tells
// whether the dialog was shown and whether it was left open, which happens when an entry is
// refused.
DialogOutcome FindWith(MainFrameFixture& fixture, const Entry& entry)
{
    return AnswerDialog<CFindDlg>([&] { fixture.frame->Commands().Action(ID_EDIT_FIND)->trigger(); },
                                  [&](CFindDlg& dialog) {
                                      Fill(dialog, entry);
                                      QTest::keyClick(dialog.FindBox(), Qt::Key_Return);
                                  });
}

// Works like FindWith, but presses Replace All instead of Return.
DialogOutcome ReplaceAllWith(MainFrameFixture& fixture, const Entry& entry)
{
    return AnswerDialog<CFindDlg>([&] { fixture.frame->Commands().Action(ID_EDIT_FIND)->trigger(); },
                                  [&](CFindDlg& dialog) {
                                      Fill(dialog, entry);
                                      dialog.ReplaceAllButton()->click();
                                  });
}

// F3 or Shift+F3 on the view, as the user presses them: the window must be
// active again after a dialog for its shortcuts to work.
void PressF3(MainFrameFixture& fixture, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    fixture.ShowAndFocus();
    QTest::keyClick(fixture.frame->View(), Qt::Key_F3, modifiers);
}

// Returns the status bar's message text. It reads "Ready" when a command leaves nothing to say, as
// the refused-F3 and no-match Replace All tests show.
QString MessageText(const MainFrameFixture& fixture)
{
    return fixture.frame->StatusPanes().MessageText();
}

// Where the selection runs, as the view has it: anchor and caret.
QPair<qint64, qint64> Selection(const MainFrameFixture& fixture)
{
    // Both values are byte offsets, and the caret sits on the last selected byte. A two-byte match
    // at 1 reads (1, 2), and a one-byte match at 1 reads (1, 1).
    const ViewState& state = fixture.frame->View()->State();
    return {state.SelectionAnchor, state.CaretOffset};
}

}  // namespace

class FindReplaceTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The remembered settings belong to the process; each test starts as a new run would.
        SearchController::Memory() = {SearchState{}, kGotoHexModeDefault};
        // Two tests set the delay to zero, and resetting it keeps later tests from showing
        // progress at once.
        SearchController::SetProgressDelay(SearchController::kDefaultProgressDelay);
    }

    // With no document all three commands are off, and one byte is enough to turn them on. The
    // command id is the failure message, so a failure names the command.
    void theSearchCommandsNeedBytesToSearch()
    {
        MainFrameFixture fixture;
        const CommandActions& commands = fixture.frame->Commands();
        for (const int id : {ID_EDIT_FIND, ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREVIOUS})
            QVERIFY2(!commands.Action(id)->isEnabled(), qPrintable(QString::number(id)));
        QVERIFY(fixture.Open(QByteArray::fromHex("00")));
        for (const int id : {ID_EDIT_FIND, ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREVIOUS})
            QVERIFY2(commands.Action(id)->isEnabled(), qPrintable(QString::number(id)));
    }

    void theDialogOpensWithTheRememberedSettingsAndCloseStoresNothing()
    {
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray::fromHex("00")));
        // The fields are, in order, the find text, the replacement, the mode, Match case and
        // Search backward, as the checks inside the dialog read them back.
        SearchController::Memory().Search = {u"41 42", u"43", kSearchModeUtf16, true, true};
        QList<QWidget*> tabOrder;
        QList<QWidget*> expectedOrder;
        const DialogOutcome outcome = AnswerDialog<CFindDlg>(
            [&] { fixture.frame->Commands().Action(ID_EDIT_FIND)->trigger(); },
            [&](CFindDlg& dialog) {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Find / Replace"));
                QCOMPARE(dialog.FindBox()->text(), QStringLiteral("41 42"));
                QCOMPARE(dialog.ReplaceBox()->text(), QStringLiteral("43"));
                QVERIFY(dialog.ModeButton(kSearchModeUtf16)->isChecked());
                QVERIFY(!dialog.ModeButton(kSearchModeHex)->isChecked());
                QVERIFY(dialog.MatchCaseBox()->isChecked());
                QVERIFY(dialog.SearchBackwardBox()->isChecked());
                // The Find box has the keyboard with its text selected; Enter means Find Next.
                QCOMPARE(dialog.focusWidget(), dialog.FindBox());
                QCOMPARE(dialog.FindBox()->selectedText(), QStringLiteral("41 42"));
                QVERIFY(dialog.FindNextButton()->isDefault());
                // The letter after & in each label is its keyboard mnemonic.
                QCOMPARE(dialog.ModeButton(kSearchModeHex)->text(), QStringLiteral("&Hex bytes (e.g. DE AD BE EF)"));
                QCOMPARE(dialog.ModeButton(kSearchModeUtf8)->text(), QStringLiteral("Text (&UTF-8 / ASCII)"));
                QCOMPARE(dialog.ModeButton(kSearchModeUtf16)->text(), QStringLiteral("Text (UTF-1&6 LE)"));
                QCOMPARE(dialog.MatchCaseBox()->text(), QStringLiteral("&Match case"));
                QCOMPARE(dialog.SearchBackwardBox()->text(), QStringLiteral("Search &backward"));
                QCOMPARE(dialog.FindAllButton()->text(), QStringLiteral("Find A&ll"));
                QCOMPARE(dialog.ReplaceAllButton()->text(), QStringLiteral("Replace &All"));
                QCOMPARE(dialog.CloseButton()->text(), QStringLiteral("Close"));
                expectedOrder = {dialog.FindBox(),        dialog.ReplaceBox(),        dialog.ModeButton(0),
                                 dialog.ModeButton(1),     dialog.ModeButton(2),       dialog.MatchCaseBox(),
                                 dialog.SearchBackwardBox(), dialog.FindNextButton(), dialog.FindAllButton(),
                                 dialog.ReplaceAllButton(),  dialog.CloseButton()};
                // Walks Qt's focus chain from the Find box, keeping only widgets that take Tab
                // focus, until it has as many as the expected order lists. The two lists must then
                // match widget by widget.
                for (QWidget* widget = dialog.FindBox(); tabOrder.size() < expectedOrder.size();
                     widget = widget->nextInFocusChain()) {
                    if (widget->focusPolicy() & Qt::TabFocus)
                        tabOrder.append(widget);
                }
                // Whatever is typed, Close keeps the remembered settings.
                Fill(dialog, {QStringLiteral("FF"), QString(), kSearchModeHex, false, false});
                dialog.CloseButton()->click();
            });
        // Shown and not LeftOpen means the dialog appeared and Close dismissed it.
        QVERIFY(outcome.Shown);
        QVERIFY(!outcome.LeftOpen);
        // The remembered settings are still those set before the dialog opened, not the "FF" typed
        // into it. No search ran, so the selection stays at 0.
        QCOMPARE(SearchController::Memory().Search.FindText, u"41 42");
        QCOMPARE(SearchController::Memory().Search.SearchMode, kSearchModeUtf16);
        QVERIFY(SearchController::Memory().Search.SearchBackward);
        QCOMPARE(Selection(fixture), qMakePair(qint64{0}, qint64{0}));
        QCOMPARE(tabOrder, expectedOrder);
    }

    void refusedFieldsKeepTheDialogOpenWithTheirMessage()
    {
        struct Case {
            const char* name;
            Entry entry;
            bool replaceAll;
            std::string message;
            bool focusOnReplaceBox;
        };
        // Find Next and Replace All are both exercised. The "odd replacement digits" case has a
        // valid pattern, so only the replacement is at fault and focus goes to the Replace box.
        const std::vector<Case> cases = {
            {"empty hex pattern", {QString(), QString()}, false, "Enter hex bytes to find, such as 4D 5A 90 00.", false},
            {"odd hex digits", {QStringLiteral("4"), QString()}, false, "Enter hex bytes to find, such as 4D 5A 90 00.",
             false},
            {"prefixes only", {QStringLiteral("0x"), QString()}, true, "Enter hex bytes to find, such as 4D 5A 90 00.",
             false},
            {"empty text", {QString(), QString(), kSearchModeUtf8}, false, "Enter the text to find.", false},
            {"empty UTF-16 text", {QString(), QString(), kSearchModeUtf16}, true, "Enter the text to find.", false},
            {"odd replacement digits", {QStringLiteral("41"), QStringLiteral("0")}, true,
             "The replacement is not valid hex. Use pairs of hex digits, such as 00 FF.", true},
        };
        for (const Case& testCase : cases) {
            MainFrameFixture fixture;
            QVERIFY(fixture.Open(QByteArray::fromHex("004100")));
            QWidget* focused = nullptr;
            QWidget* replaceBox = nullptr;
            QWidget* findBox = nullptr;
            const DialogOutcome outcome = AnswerDialog<CFindDlg>(
                [&] { fixture.frame->Commands().Action(ID_EDIT_FIND)->trigger(); },
                [&](CFindDlg& dialog) {
                    Fill(dialog, testCase.entry);
                    // Focus somewhere else first, to see the refusal move it.
                    dialog.MatchCaseBox()->setFocus();
                    if (testCase.replaceAll)
                        dialog.ReplaceAllButton()->click();
                    else
                        dialog.FindNextButton()->click();
                    // Only the pointers are recorded here, to be compared once AnswerDialog has
                    // returned.
                    focused = dialog.focusWidget();
                    findBox = dialog.FindBox();
                    replaceBox = dialog.ReplaceBox();
                });
            QVERIFY2(outcome.LeftOpen, testCase.name);
            // Each refusal shows exactly one message, a warning with the case's text.
            QCOMPARE(fixture.messages.shown.size(), std::size_t{1});
            QCOMPARE(fixture.messages.shown[0].text, testCase.message);
            QVERIFY(fixture.messages.shown[0].icon == MessageIcon::Warning);
            QVERIFY2(focused == (testCase.focusOnReplaceBox ? replaceBox : findBox), testCase.name);
            // What was typed is remembered even though it was refused.
            QCOMPARE(SearchController::Memory().Search.FindText, testCase.entry.find.toStdU16String());
            QCOMPARE(SearchController::Memory().Search.SearchMode, testCase.entry.mode);
            // A refusal leaves the bytes and the modified flag as they were opened.
            QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("004100"));
            QVERIFY(!fixture.document.IsModified());
        }
    }

    void aRefusedPatternIsShownAgainAndF3LeavesItAlone()
    {
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray::fromHex("0041")));
        fixture.ShowAndFocus();
        // The dialog refuses "4 1" and stays open, but the text is still remembered, so F3 has a
        // pattern it cannot parse.
        QVERIFY(FindWith(fixture, {QStringLiteral("4 1"), QString()}).LeftOpen);
        // The beeps so far are dropped, so the check after F3 sees only what F3 did.
        fixture.beeper.beeps.clear();
        // The stored text does not parse: F3 does nothing at all, not even open the dialog.
        QVERIFY(!testing::OpensDialog([&] { PressF3(fixture); }));
        QVERIFY(fixture.beeper.beeps.empty());
        QCOMPARE(MessageText(fixture), QStringLiteral("Ready"));
        QCOMPARE(Selection(fixture), qMakePair(qint64{0}, qint64{0}));
        QString shown;
        AnswerDialog<CFindDlg>([&] { fixture.frame->Commands().Action(ID_EDIT_FIND)->trigger(); },
                               [&](CFindDlg& dialog) { shown = dialog.FindBox()->text(); });
        // Reopening the dialog shows the refused text again rather than dropping it.
        QCOMPARE(shown, QStringLiteral("4 1"));
        // The same key does search once the remembered text parses.
        SearchController::Memory().Search.FindText = u"41";
        PressF3(fixture);
        // In bytes 00 41, the one-byte match at 1 puts anchor and caret both at 1.
        QCOMPARE(Selection(fixture), qMakePair(qint64{1}, qint64{1}));
        QCOMPARE(MessageText(fixture), QStringLiteral("Found at 0x1"));
    }

    void f3BeforeAnySearchOpensTheDialogThenRepeatsTheSearchWithoutIt()
    {
        MainFrameFixture fixture;
        // The matches of 41 41 lie at 1 and 4.
        QVERIFY(fixture.Open(QByteArray::fromHex("004141004141")));
        fixture.ShowAndFocus();
        CHexView* view = fixture.frame->View();
        // With nothing remembered yet, F3 opens the dialog, and typing there and pressing Return
        // runs the first Find Next.
        const DialogOutcome first = AnswerDialog<CFindDlg>([&] { QTest::keyClick(view, Qt::Key_F3); },
                                                           [&](CFindDlg& dialog) {
                                                               QTest::keyClicks(dialog.FindBox(), QStringLiteral("41 41"));
                                                               QTest::keyClick(dialog.FindBox(), Qt::Key_Return);
                                                           });
        QVERIFY(first.Shown);
        QVERIFY(!first.LeftOpen);
        QCOMPARE(Selection(fixture), qMakePair(qint64{1}, qint64{2}));
        QCOMPARE(MessageText(fixture), QStringLiteral("Found at 0x1"));

        struct Step {
            Qt::KeyboardModifiers modifiers;
            QPair<qint64, qint64> selection;
            QString message;
        };
        // Each step starts from the selection the one before left. F3 from 1 finds 4, F3 from 4
        // wraps to 1, Shift+F3 from 1 wraps back to 4, and Shift+F3 from 4 finds 1. The message
        // says when a search wrapped.
        const std::vector<Step> steps = {
            {Qt::NoModifier, {4, 5}, QStringLiteral("Found at 0x4")},
            {Qt::NoModifier, {1, 2}, QStringLiteral("Found at 0x1 (wrapped to start)")},
            {Qt::ShiftModifier, {4, 5}, QStringLiteral("Found at 0x4 (wrapped to end)")},
            {Qt::ShiftModifier, {1, 2}, QStringLiteral("Found at 0x1")},
        };
        for (const Step& step : steps) {
            // OpensDialog being false shows that F3 now searches straight away.
            QVERIFY(!testing::OpensDialog([&] { PressF3(fixture, step.modifiers); }));
            QCOMPARE(Selection(fixture), step.selection);
            QCOMPARE(MessageText(fixture), step.message);
        }
        // The selection shows in the status bar too.
        QCOMPARE(fixture.Pane(2), QStringLiteral("Selection: 2 bytes (0x1-0x2)"));
        // Wrapping does not beep.
        QVERIFY(fixture.beeper.beeps.empty());
    }

    void theDialogsSearchBackwardBoxIsForItsOwnFindNextOnly()
    {
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray::fromHex("00414100414100")));
        fixture.ShowAndFocus();
        // The caret is put at 3, between the matches of 41 41 at 1 and 4, so the direction decides
        // which one is found.
        fixture.frame->View()->Model().SetCaret(3, false);
        QVERIFY(!FindWith(fixture, {QStringLiteral("4141"), QString(), kSearchModeHex, false, true}).LeftOpen);
        // Searching backward from 3 finds the match at 1.
        QCOMPARE(Selection(fixture), qMakePair(qint64{1}, qint64{2}));
        QCOMPARE(MessageText(fixture), QStringLiteral("Found at 0x1"));
        // F3 searches forward whatever the box says.
        PressF3(fixture);
        QCOMPARE(Selection(fixture), qMakePair(qint64{4}, qint64{5}));
        QCOMPARE(MessageText(fixture), QStringLiteral("Found at 0x4"));
    }

    void noMatchBeepsAndSaysSoInTheStatusBar()
    {
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray::fromHex("0041424300")));
        fixture.ShowAndFocus();
        // The bytes hold "ABC" at 1. Selecting 1..3 beforehand shows that a failed search leaves
        // the selection alone.
        fixture.frame->View()->Model().SetSelection(1, 3);
        QVERIFY(!FindWith(fixture, {QStringLiteral("abd"), QString(), kSearchModeUtf8}).LeftOpen);
        QCOMPARE(MessageText(fixture), QStringLiteral("No match found."));
        // A failed Find Next gives one Information beep and a status message but no message box.
        QCOMPARE(fixture.beeper.beeps, std::vector<BeepKind>{BeepKind::Information});
        QVERIFY(fixture.messages.shown.empty());
        QCOMPARE(Selection(fixture), qMakePair(qint64{1}, qint64{3}));

        // Without Match case the same text finds the upper-case bytes.
        QVERIFY(!FindWith(fixture, {QStringLiteral("abc"), QString(), kSearchModeUtf8}).LeftOpen);
        // "ABC" at 1 is found. Its selection happens to match the earlier one, so the status
        // message is what shows the search succeeded.
        QCOMPARE(Selection(fixture), qMakePair(qint64{1}, qint64{3}));
        QCOMPARE(MessageText(fixture), QStringLiteral("Found at 0x1"));
        // The fourth Entry field turns Match case on, so lower-case "abc" no longer matches.
        QVERIFY(!FindWith(fixture, {QStringLiteral("abc"), QString(), kSearchModeUtf8, true}).LeftOpen);
        QCOMPARE(MessageText(fixture), QStringLiteral("No match found."));
        // There is one beep for each failed search.
        QCOMPARE(fixture.beeper.beeps.size(), std::size_t{2});
    }

    // Each case runs Replace All once, then undoes it, so a single undo entry must hold every
    // replacement.
    void replaceAllIsOneEditThatOneUndoRestores()
    {
        struct Case {
            const char* name;
            QByteArray before;
            Entry entry;
            QByteArray after;
            QString message;
            qint64 firstMatch;
        };
        // In 00 01 00 02 00 the three 00 bytes are deleted. In 41 41 41 the match at 0 uses byte
        // 1, so the search resumes at 2 and finds no second pair. In "xABAbab" the folded "ab"
        // matches at 1, 3 and 5, and each becomes "-". With Match case only "AB" at 1 matches.
        const std::vector<Case> cases = {
            {"deleting every match", QByteArray::fromHex("0001000200"), {QStringLiteral("00"), QString()},
             QByteArray::fromHex("0102"), QStringLiteral("Replaced 3 matches."), 0},
            {"matches never overlap", QByteArray::fromHex("414141"), {QStringLiteral("41 41"), QStringLiteral("42")},
             QByteArray::fromHex("4241"), QStringLiteral("Replaced 1 match."), 0},
            {"text without Match case", QByteArray("xABAbab"),
             {QStringLiteral("ab"), QStringLiteral("-"), kSearchModeUtf8}, QByteArray("x---"),
             QStringLiteral("Replaced 3 matches."), 1},
            {"text with Match case", QByteArray("xABAbab"),
             {QStringLiteral("AB"), QStringLiteral("--"), kSearchModeUtf8, true}, QByteArray("x--Abab"),
             QStringLiteral("Replaced 1 match."), 1},
        };
        for (const Case& testCase : cases) {
            MainFrameFixture fixture;
            QVERIFY(fixture.Open(testCase.before));
            fixture.ShowAndFocus();
            // The caret lands on the first match even from beyond it, and no selection remains.
            fixture.frame->View()->Model().SetSelection(2, static_cast<std::int64_t>(testCase.after.size()));
            QVERIFY2(!ReplaceAllWith(fixture, testCase.entry).LeftOpen, testCase.name);
            QCOMPARE(fixture.DocumentBytes(), testCase.after);
            QCOMPARE(MessageText(fixture), testCase.message);
            QVERIFY(fixture.messages.shown.empty());
            QCOMPARE(Selection(fixture), qMakePair(testCase.firstMatch, testCase.firstMatch));
            // Pane 1 shows the caret offset in hex and in decimal, such as "Offset: 0x1 (1)".
            QCOMPARE(fixture.Pane(1), QStringLiteral("Offset: 0x%1 (%2)").arg(testCase.firstMatch, 0, 16).arg(testCase.firstMatch));
            QCOMPARE(fixture.document.UndoStack().size(), std::size_t{1});
            // Undo goes through the command action, as the menu would.
            fixture.frame->Commands().Action(ID_EDIT_UNDO)->trigger();
            QCOMPARE(fixture.DocumentBytes(), testCase.before);
            // After the one undo, nothing is left to undo.
            QVERIFY(!fixture.document.CanUndo());
        }
    }

    // Unlike Find Next, Replace All reports no match with an Information message box, and the
    // status bar stays at "Ready".
    void replaceAllWithoutAMatchSaysSoAndChangesNothing()
    {
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray::fromHex("000102")));
        QVERIFY(!ReplaceAllWith(fixture, {QStringLiteral("0201"), QStringLiteral("FF")}).LeftOpen);
        QCOMPARE(fixture.messages.shown.size(), std::size_t{1});
        QCOMPARE(fixture.messages.shown[0].text, std::string("No matches found."));
        QVERIFY(fixture.messages.shown[0].icon == MessageIcon::Information);
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("000102"));
        QVERIFY(!fixture.document.IsModified());
        QVERIFY(fixture.document.UndoStack().empty());
        QCOMPARE(MessageText(fixture), QStringLiteral("Ready"));
    }

    void aLongSearchShowsProgressAndCancellingLeavesEverythingAsItWas()
    {
        // Two slices of the search's work, the only match at the very end.
        constexpr qsizetype Size = qsizetype{64} * 1024 * 1024;
        QByteArray bytes(Size, '\0');
        // The bytes are 64 MiB of zeros, with 01 02 only at 0x3FFFFFE.
        bytes[Size - 2] = '\x01';
        bytes[Size - 1] = '\x02';
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(bytes));
        SearchController::SetProgressDelay(std::chrono::milliseconds{0});
        // This selection must survive the cancelled Find Next.
        fixture.frame->View()->Model().SetSelection(5, 9);

        fixture.prompts.cancelProgress = true;
        // Cancelling Find Next leaves the selection, the status message and the beeper untouched.
        QVERIFY(!FindWith(fixture, {QStringLiteral("01 02"), QString()}).LeftOpen);
        QCOMPARE(fixture.prompts.progressTitles, std::vector<std::string>{"Searching..."});
        QCOMPARE(Selection(fixture), qMakePair(qint64{5}, qint64{9}));
        QCOMPARE(MessageText(fixture), QStringLiteral("Ready"));
        QVERIFY(fixture.beeper.beeps.empty());
        // Cancelled, F3 has nothing to step over: the same search finds the match.
        fixture.prompts.cancelProgress = false;
        // With cancel off, F3 repeats the search and runs to the match. A second progress prompt
        // is shown, and it gets reports.
        PressF3(fixture);
        QCOMPARE(Selection(fixture), qMakePair(qint64{Size - 2}, qint64{Size - 1}));
        QCOMPARE(MessageText(fixture), QStringLiteral("Found at 0x3FFFFFE"));
        QCOMPARE(fixture.prompts.progressTitles.size(), std::size_t{2});
        QVERIFY(!fixture.prompts.reports.empty());

        fixture.prompts.cancelProgress = true;
        // Replacing every 00 with FF would change nearly every byte. Cancelling it must leave no
        // edit, no undo entry, the same size, no message box, and the selection F3 made.
        QVERIFY(!ReplaceAllWith(fixture, {QStringLiteral("00"), QStringLiteral("FF")}).LeftOpen);
        QCOMPARE(fixture.prompts.progressTitles.back(), std::string("Replacing..."));
        QVERIFY(!fixture.document.IsModified());
        QVERIFY(fixture.document.UndoStack().empty());
        QCOMPARE(fixture.document.Size(), std::int64_t{Size});
        QVERIFY(fixture.messages.shown.empty());
        QCOMPARE(Selection(fixture), qMakePair(qint64{Size - 2}, qint64{Size - 1}));
    }
};

}  // namespace byteloom

QTEST_MAIN(byteloom::FindReplaceTest)
#include "FindReplaceTest.moc"
