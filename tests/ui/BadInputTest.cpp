/*
 * Drives the real main window through a fixture to feed it oversized and malformed input: a 100
 * MiB paste, a gibibyte insertion, and bad text typed into CGotoDlg and CFindDlg. Commands run by
 * triggering their QAction. Modal dialogs are answered by a callback that fills a box and clicks a
 * button. Each case checks the document's size and bytes and the messages the fixture collected,
 * and where an edit was made, it checks that one undo brings back the original bytes.
 */
#include "support/ModalDialogDriver.h"
#include "support/MainFrameFixture.h"

#include "core/commands/CommandId.h"
#include "ui/commands/CommandActions.h"
#include "ui/edit/CInsertDlg.h"
#include "ui/search/CFindDlg.h"
#include "ui/search/CGotoDlg.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace byteloom {

// The worst input a user can give through the real window: huge pastes and
// insertions, and empty, huge, malformed and non-ASCII texts in every dialog.
// Each is either done whole or refused with a message, the document intact.
class BadInputTest : public QObject {
    Q_OBJECT

    static void Trigger(testing::MainFrameFixture& fixture, int commandId)
    {
        // Looks up the QAction bound to the command id, so the test takes the same path as a menu
        // click.
        fixture.frame->Commands().Action(commandId)->trigger();
    }

    // Types `text` into the dialog's box and presses its default button;
    // returns whether the dialog stayed open.
    template <typename Dialog>
    static bool TypeIntoDialog(testing::MainFrameFixture& fixture, int commandId, const QString& text,
                               QLineEdit* (Dialog::*box)() const, QPushButton* (Dialog::*button)() const)
    {
        // The member function pointers pick the dialog's line edit and button, letting one helper
        // serve both CGotoDlg and CFindDlg.
        const testing::DialogOutcome outcome = testing::AnswerDialog<Dialog>(
            [&] { Trigger(fixture, commandId); },
            [&](Dialog& dialog) {
                (dialog.*box)()->setText(text);
                (dialog.*button)()->click();
            });
        // True only if the dialog appeared and the click did not close it, which is how a refused
        // input shows.
        return outcome.Shown && outcome.LeftOpen;
    }

private slots:
    void pastingAHundredMebibytesOfTextIsOneEditAndOneUndo()
    {
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray("xy")));
        fixture.ShowAndFocus();
        // Tab moves focus to the text column, so the clipboard text is pasted as characters rather
        // than read as hex digits.
        QTest::keyClick(fixture.frame->View(), Qt::Key_Tab);  // the text column
        // 100 << 20 is 104,857,600 characters.
        constexpr std::size_t hundredMebibytes = std::size_t{100} << 20;
        fixture.clipboard.Put(std::u16string(hundredMebibytes, u'A'));
        Trigger(fixture, ID_EDIT_PASTE);
        // The size is the pasted length alone, not two more, so the paste took the place of "xy"
        // rather than adding to it.
        QCOMPARE(fixture.document.Size(), static_cast<std::int64_t>(hundredMebibytes));
        QCOMPARE(fixture.document.Bytes().ByteAt(hundredMebibytes - 1), std::uint8_t{'A'});
        QVERIFY(fixture.messages.shown.empty());
        // A single undo brings back "xy", so the whole paste was recorded as one edit.
        Trigger(fixture, ID_EDIT_UNDO);
        QCOMPARE(fixture.DocumentBytes(), QByteArray("xy"));
    }

    void insertingTheLargestCountTheDialogAllows()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("a gibibyte run under AddressSanitizer's shadow memory is too much for the test machine");
#endif
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray("z")));
        fixture.ShowAndFocus();
        const testing::DialogOutcome outcome = testing::AnswerDialog<CInsertDlg>(
            [&] { Trigger(fixture, ID_EDIT_INSERT_BYTES); },
            [](CInsertDlg& dialog) {
                // 1073741824 is 2^30; the fill byte is typed in hex.
                dialog.findChild<QLineEdit*>(QStringLiteral("countEdit"))->setText(QStringLiteral("1073741824"));
                dialog.findChild<QLineEdit*>(QStringLiteral("fillByteEdit"))->setText(QStringLiteral("5a"));
                dialog.findChild<QPushButton*>(QStringLiteral("insertButton"))->click();
            });
        QVERIFY(outcome.Shown && !outcome.LeftOpen);
        QVERIFY(fixture.messages.shown.empty());
        // The bytes go in before the caret at offset 0, so the original 'z' ends up at offset
        // 2^30, after 2^30 filled bytes.
        QCOMPARE(fixture.document.Size(), std::int64_t{1073741824} + 1);
        QCOMPARE(fixture.document.Bytes().ByteAt(0), std::uint8_t{0x5A});
        QCOMPARE(fixture.document.Bytes().ByteAt(1073741823), std::uint8_t{0x5A});
        QCOMPARE(fixture.document.Bytes().ByteAt(1073741824), std::uint8_t{'z'});
        Trigger(fixture, ID_EDIT_UNDO);
        QCOMPARE(fixture.DocumentBytes(), QByteArray("z"));
    }

    void everyDialogRefusesEmptyHugeMalformedAndNonAsciiTextAndStaysOpen()
    {
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray("0123456789")));
        fixture.ShowAndFocus();
        // The cases are: empty text, 99,999 nines that overflow any offset, a prefix with no
        // digits, two strings of non-ASCII characters, and hex pairs followed by a pair that is
        // not hex.
        const QStringList texts = {QString(), QString(99999, QLatin1Char('9')), QStringLiteral("0x"),
                                   QStringLiteral("\uFF11\uFF12"), QStringLiteral("\u00e9\u4e2d"),
                                   QStringLiteral("12 34 zz")};
        for (const QString& text : texts) {
            // Cleared on every round so that the count checks exactly one message per text.
            fixture.messages.shown.clear();
            // qPrintable on the first 20 characters names the failing text without printing the
            // 99,999-digit one.
            QVERIFY2(TypeIntoDialog<CGotoDlg>(fixture, ID_EDIT_GOTO, text, &CGotoDlg::OffsetBox, &CGotoDlg::GoButton),
                     qPrintable(text.left(20)));
            QCOMPARE(fixture.messages.shown.size(), std::size_t{1});
            // The caret stays at 0, so no refused text moved it.
            QCOMPARE(fixture.frame->View()->State().CaretOffset, 0);
        }
        // Hex mode of Find / Replace: anything that is not hex pairs is refused.
        for (const QString& text : texts) {
            fixture.messages.shown.clear();
            QVERIFY2(TypeIntoDialog<CFindDlg>(fixture, ID_EDIT_FIND, text, &CFindDlg::FindBox,
                                              &CFindDlg::FindNextButton),
                     qPrintable(text.left(20)));
            QCOMPARE(fixture.messages.shown.size(), std::size_t{1});
        }
        QCOMPARE(fixture.DocumentBytes(), QByteArray("0123456789"));
        // Neither dialog changed the document or marked it modified.
        QVERIFY(!fixture.document.IsModified());
    }
};

}  // namespace byteloom

QTEST_MAIN(byteloom::BadInputTest)
#include "BadInputTest.moc"
