// Find All in the real main window: the dialog's button fills the Find
// Results pane, the status bar counts the matches, a row selects its match
// and an edit marks the list as out of date.
#include "support/ModalDialogDriver.h"
#include "support/MainFrameFixture.h"

#include "core/commands/CommandId.h"
#include "ui/commands/CommandActions.h"
#include "ui/findall/CFindResultsPane.h"
#include "ui/findall/FindResultsModel.h"
#include "ui/search/CFindDlg.h"
#include "ui/search/SearchController.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <string>
#include <vector>

namespace byteloom {

namespace {

using testing::AnswerDialog;
using testing::MainFrameFixture;

// Looks the pane up among the main frame's descendants by type. findChild gives the first one it
// meets, or null if there is none, which the first test checks before using it.
CFindResultsPane* ResultsPane(const MainFrameFixture& fixture)
{
    return fixture.frame->findChild<CFindResultsPane*>();
}

// Runs one Find All through the dialog a user would see. The Find command opens CFindDlg, and the
// handler types the pattern, checks the radio button for mode (one of the kSearchMode values) and
// clicks Find All. The dialog's other fields keep the settings it opened with, which init resets
// before each test.
void FindAllWith(MainFrameFixture& fixture, const QString& find, int mode)
{
    AnswerDialog<CFindDlg>([&] { fixture.frame->Commands().Action(ID_EDIT_FIND)->trigger(); },
                           [&](CFindDlg& dialog) {
                               dialog.FindBox()->setText(find);
                               dialog.ModeButton(mode)->setChecked(true);
                               dialog.FindAllButton()->click();
                           });
}

// Collects the display text of every column of one row, left to right, so a whole row can be
// compared against a QStringList in one QCOMPARE.
QStringList Row(const QTableView& table, int row)
{
    QStringList texts;
    for (int column = 0; column < table.model()->columnCount(); ++column)
        texts << table.model()->index(row, column).data().toString();
    return texts;
}

}  // namespace

class FindAllTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test slot. The remembered search and the progress delay outlive a test, so
    // both go back to their defaults; otherwise a pattern or a zero delay set by one test would
    // carry into the next.
    void init()
    {
        SearchController::Memory() = {SearchState{}, kGotoHexModeDefault};
        SearchController::SetProgressDelay(SearchController::kDefaultProgressDelay);
    }

    void thePaneIsHiddenUntilUsedAndItsMenuItemIsChecked()
    {
        MainFrameFixture fixture;
        // Nothing to search in yet; the pane may be shown all the same.
        QVERIFY(!fixture.frame->Commands().Action(ID_EDIT_FIND_ALL)->isEnabled());
        QVERIFY(fixture.frame->Commands().Action(ID_VIEW_FIND_RESULTS)->isEnabled());
        QVERIFY(fixture.Open(QByteArray("abc")));
        QVERIFY(fixture.frame->Commands().Action(ID_EDIT_FIND_ALL)->isEnabled());
        // The frame is shown first, so the pane's visibility changes are those of a real window.
        fixture.frame->show();
        CFindResultsPane* pane = ResultsPane(fixture);
        QVERIFY(pane != nullptr);
        QVERIFY(pane->isHidden());
        QAction* toggle = fixture.frame->Commands().Action(ID_VIEW_FIND_RESULTS);
        QVERIFY(toggle->isCheckable());
        QVERIFY(!toggle->isChecked());
        toggle->trigger();
        QVERIFY(!pane->isHidden());
        // QTRY_VERIFY keeps processing events until the condition holds or times out, so the check
        // mark may follow the pane's visibility a little after the trigger.
        QTRY_VERIFY(toggle->isChecked());
        toggle->trigger();
        QVERIFY(pane->isHidden());
        QTRY_VERIFY(!toggle->isChecked());
    }

    void findAllListsEveryOverlappingMatchAndEnterSelectsOne()
    {
        MainFrameFixture fixture;
        // "aa" at 0, 1, 4 and 0x12 (overlapping at 0 and 1, as Find Next steps).
        QByteArray bytes("aaaXaaYZZZZZZZZZZZaa");
        QVERIFY(fixture.Open(bytes));
        fixture.ShowAndFocus();
        FindAllWith(fixture, QStringLiteral("61 61"), kSearchModeHex);

        CFindResultsPane* pane = ResultsPane(fixture);
        QVERIFY(!pane->isHidden());
        QTableView& table = *pane->Table();
        // There is one row per match start. The list steps one byte past each start, so the match
        // at 0 does not hide the one at 1.
        QCOMPARE(table.model()->rowCount(), 4);
        // The columns are the offset in hex, the offset in decimal, and at most 16 bytes in hex
        // from the match on. From offset 0 that is bytes 0 to 15, the last nine being 'Z' (5A).
        QCOMPARE(Row(table, 0), (QStringList{"0", "0", "61 61 61 58 61 61 59 5A 5A 5A 5A 5A 5A 5A 5A 5A"}));
        QCOMPARE(Row(table, 1), (QStringList{"1", "1", "61 61 58 61 61 59 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A"}));
        QCOMPARE(Row(table, 2), (QStringList{"4", "4", "61 61 59 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 61 61"}));
        // Near the end fewer bytes are left to show.
        QCOMPARE(Row(table, 3), (QStringList{"12", "18", "61 61"}));
        // The status bar and the pane's summary label carry the same count, and a fresh list has
        // no out-of-date mark.
        QCOMPARE(fixture.frame->StatusPanes().MessageText(), QStringLiteral("4 matches."));
        QCOMPARE(pane->SummaryLabel()->text(), QStringLiteral("4 matches."));
        QVERIFY(pane->OutOfDateLabel()->isHidden());
        QCOMPARE(table.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Offset (hex)"));

        // Enter on the third row selects its match: anchor at the first byte, caret on the last.
        table.setFocus();
        // Row 2 holds the match at 4. The two-byte match selects 4..5, so the caret offset names
        // the last byte of the match, not the one after it.
        table.setCurrentIndex(table.model()->index(2, 0));
        QTest::keyClick(&table, Qt::Key_Return);
        QCOMPARE(fixture.frame->View()->State().SelectionAnchor, 4);
        QCOMPARE(fixture.frame->View()->State().CaretOffset, 5);
        // And the second, by Up and Enter.
        QTest::keyClick(&table, Qt::Key_Up);
        // Key_Enter is the keypad key. It acts like Return here, putting the selection on the
        // match at 1.
        QTest::keyClick(&table, Qt::Key_Enter);
        QCOMPARE(fixture.frame->View()->State().SelectionAnchor, 1);
        QCOMPARE(fixture.frame->View()->State().CaretOffset, 2);
        // And the last, by a double-click: a click, then the second press.
        const QRect lastRow = table.visualRect(table.model()->index(3, 1));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, lastRow.center());
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, lastRow.center());
        QCOMPARE(fixture.frame->View()->State().SelectionAnchor, 18);
        QCOMPARE(fixture.frame->View()->State().CaretOffset, 19);
    }

    // Each case names the row chosen, the modifiers pressed with F3 and the selection expected
    // afterwards. Shift+F3 steps back, so from row 2 (the match at 4) it reaches 1, while plain F3
    // wraps to 0.
    void findNextAfterARowMovesOnFromItsMatchAsAfterAnyFindNext()
    {
        struct Case {
            int Row;
            Qt::KeyboardModifiers Modifiers;
            std::int64_t Anchor;
            std::int64_t Caret;
        };
        // "aa" at 0, 1 and 4: overlapping matches are stepped one by one.
        const Case cases[] = {
            {0, Qt::NoModifier, 1, 2},
            {1, Qt::NoModifier, 4, 5},
            {2, Qt::NoModifier, 0, 1},  // wrapped to the start
            {2, Qt::ShiftModifier, 1, 2},
        };
        for (const Case& test : cases) {
            // Each case gets a fresh window, so neither the selection nor the list from one case
            // reaches the next.
            MainFrameFixture fixture;
            QVERIFY(fixture.Open(QByteArray("aaaXaaY")));
            fixture.ShowAndFocus();
            FindAllWith(fixture, QStringLiteral("61 61"), kSearchModeHex);
            QTableView& table = *ResultsPane(fixture)->Table();
            table.setFocus();
            table.setCurrentIndex(table.model()->index(test.Row, 0));
            QTest::keyClick(&table, Qt::Key_Return);
            // The window must be active again after the Find dialog for its shortcuts to work.
            fixture.ShowAndFocus();
            QTest::keyClick(fixture.frame->View(), Qt::Key_F3, test.Modifiers);
            QCOMPARE(fixture.frame->View()->State().SelectionAnchor, test.Anchor);
            QCOMPARE(fixture.frame->View()->State().CaretOffset, test.Caret);
        }
    }

    void theStatusSaysOneMatchOrNoMatches()
    {
        struct Case {
            QString Find;
            QString Expected;
            int Rows;
        };
        // In "XaYx", 'Y' occurs once at 2 and 'q' never occurs. Once case is folded, 'x' matches
        // at 0 and 3. The texts read "1 match." for one, "No matches." for none and "N matches."
        // otherwise.
        const Case cases[] = {
            {QStringLiteral("Y"), QStringLiteral("1 match."), 1},
            {QStringLiteral("q"), QStringLiteral("No matches."), 0},
            // Text without Match case folds ASCII letters.
            {QStringLiteral("x"), QStringLiteral("2 matches."), 2},
        };
        for (const Case& test : cases) {
            MainFrameFixture fixture;
            QVERIFY(fixture.Open(QByteArray("XaYx")));
            FindAllWith(fixture, test.Find, kSearchModeUtf8);
            QCOMPARE(fixture.frame->StatusPanes().MessageText(), test.Expected);
            QCOMPARE(ResultsPane(fixture)->Table()->model()->rowCount(), test.Rows);
        }
    }

    void anEditMarksTheListAsOutOfDateAndTheNextSearchClearsTheMark()
    {
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray("abab")));
        FindAllWith(fixture, QStringLiteral("ab"), kSearchModeUtf8);
        CFindResultsPane* pane = ResultsPane(fixture);
        QCOMPARE(pane->Table()->model()->rowCount(), 2);
        QVERIFY(pane->OutOfDateLabel()->isHidden());

        const std::uint8_t x = 'x';
        // Byte 0 becomes 'x', giving "xbab", so only the match at 2 remains. The pane only marks
        // the list and keeps both rows.
        fixture.document.ReplaceRange(0, 1, &x, 1, false);
        QVERIFY(!pane->OutOfDateLabel()->isHidden());
        QCOMPARE(pane->OutOfDateLabel()->text(), QStringLiteral("The document has changed since this search."));
        // The list stays as it was found.
        QCOMPARE(pane->Table()->model()->rowCount(), 2);

        // Find All from the menu repeats the remembered search.
        fixture.frame->Commands().Action(ID_EDIT_FIND_ALL)->trigger();
        // Running the search again clears the mark and lists the one match left in "xbab".
        QVERIFY(pane->OutOfDateLabel()->isHidden());
        QCOMPARE(pane->Table()->model()->rowCount(), 1);
        QCOMPARE(fixture.frame->StatusPanes().MessageText(), QStringLiteral("1 match."));
    }

    void theListFillsWhileTheSearchRunsAndCancelKeepsWhatWasFound()
    {
        // Two slices of the search's work, a match in each.
        constexpr qsizetype Size = qsizetype{64} * 1024 * 1024;
        QByteArray bytes(Size, '\0');
        // The two 01 02 pairs sit at opposite ends of 64 MiB: at 10 and at 0x3FFFFFE, which is 64
        // * 1024 * 1024 - 2.
        bytes[10] = '\x01';
        bytes[11] = '\x02';
        bytes[Size - 2] = '\x01';
        bytes[Size - 1] = '\x02';
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(bytes));
        // A zero delay makes the progress prompt appear at once instead of after the default
        // delay.
        SearchController::SetProgressDelay(std::chrono::milliseconds{0});
        CFindResultsPane* pane = ResultsPane(fixture);
        std::vector<int> rowsAtReports;
        // Records how many rows the pane holds each time the fixture's progress prompt gets a
        // report, to see rows appear before the search ends.
        fixture.prompts.onReport = [&] { rowsAtReports.push_back(pane->Table()->model()->rowCount()); };

        // The prompt answers Cancel. Only one report arrives, by which time the match at 10 is
        // already listed, and that row is kept.
        fixture.prompts.cancelProgress = true;
        FindAllWith(fixture, QStringLiteral("01 02"), kSearchModeHex);
        QCOMPARE(fixture.prompts.progressTitles, std::vector<std::string>{"Searching..."});
        QCOMPARE(rowsAtReports, std::vector<int>{1});
        QCOMPARE(pane->Table()->model()->rowCount(), 1);
        QCOMPARE(fixture.frame->StatusPanes().MessageText(), QStringLiteral("Find All cancelled; 1 match listed."));
        QCOMPARE(pane->SummaryLabel()->text(), QStringLiteral("Find All cancelled; 1 match listed."));

        fixture.prompts.cancelProgress = false;
        rowsAtReports.clear();
        // The search is repeated from the remembered settings without the dialog, and this time it
        // is allowed to finish.
        fixture.frame->Commands().Action(ID_EDIT_FIND_ALL)->trigger();
        // The first match was a row before the search reached the second.
        QCOMPARE(rowsAtReports.front(), 1);
        QCOMPARE(pane->Table()->model()->rowCount(), 2);
        QCOMPARE(Row(*pane->Table(), 1).front(), QStringLiteral("3FFFFFE"));
        QCOMPARE(fixture.frame->StatusPanes().MessageText(), QStringLiteral("2 matches."));
    }
};

}  // namespace byteloom

QTEST_MAIN(byteloom::FindAllTest)
#include "FindAllTest.moc"
