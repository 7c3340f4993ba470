/*
 * Drives the hex view inside a full main-window fixture with QTest key clicks and an input-method
 * event. It then reads back the document bytes, the status-bar panes, the dirty marker in the
 * window title and the beeps recorded by the fixture's beeper. Each slot builds its own fixture,
 * opens a small buffer and calls ShowAndFocus before sending keys to the view. The cases cover
 * hex-digit overwriting, switching to the text column, selecting and deleting, insert mode, which
 * modifier combinations type nothing, and AltGr or composed characters that do.
 */
#include "support/MainFrameFixture.h"

#include <QTest>

namespace byteloom {

// Keys and typed characters through the real view in a real main window:
// the document, the status bar and the beeps follow.
class HexViewKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void typedDigitsOverwriteAndMoveTheCaretAndTheStatusBarFollows()
    {
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray::fromHex("00ff2233")));
        fixture.ShowAndFocus();
        CHexView* view = fixture.frame->View();

        // Right moves the caret to byte 1 (0xff).
        QTest::keyClick(view, Qt::Key_Right);
        // The first digit replaces the high nibble, so 0xff becomes 0x4f, and the caret stays on
        // byte 1, as pane 1 shows.
        QTest::keyClicks(view, QStringLiteral("4"));
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("004f2233"));
        QCOMPARE(fixture.Pane(1), QStringLiteral("Offset: 0x1 (1)"));
        // The second digit fills the low nibble, 0x4f becomes 0x41, and the caret advances to byte
        // 2.
        QTest::keyClicks(view, QStringLiteral("1"));
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("00412233"));
        QCOMPARE(fixture.Pane(1), QStringLiteral("Offset: 0x2 (2)"));
        // Any edit marks the title with a leading '*'.
        QVERIFY(fixture.frame->windowTitle().startsWith(QLatin1Char('*')));

        // A letter that is no hex digit beeps and changes nothing.
        QTest::keyClicks(view, QStringLiteral("z"));
        // One rejected key gives exactly one beep.
        QCOMPARE(fixture.beeper.beeps.size(), std::size_t{1});
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("00412233"));
    }

    void tabSwitchesToTextAndShiftArrowsSelect()
    {
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray("abcdef")));
        fixture.ShowAndFocus();
        CHexView* view = fixture.frame->View();

        // Tab switches columns instead of moving focus out of the view.
        QTest::keyClick(view, Qt::Key_Tab);
        QCOMPARE(view->State().Column, ActiveColumn::TextColumn);
        QVERIFY(view->hasFocus());
        // In the text column, characters overwrite "ab" and leave the caret at 2.
        QTest::keyClicks(view, QStringLiteral("XY"));
        QCOMPARE(fixture.DocumentBytes(), QByteArray("XYcdef"));

        // From caret 2, Shift+Right covers bytes 2 and 3, so the selection counts both ends.
        QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(fixture.Pane(2), QStringLiteral("Selection: 2 bytes (0x2-0x3)"));
        // Delete removes the selected "cd", and the size pane drops from 6 to 4.
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(fixture.DocumentBytes(), QByteArray("XYef"));
        QCOMPARE(fixture.Pane(3), QStringLiteral("Size: 4 bytes"));

        // Insert switches to insert mode, so "!" is inserted at offset 2 instead of overwriting
        // 'e'.
        QTest::keyClick(view, Qt::Key_Insert);
        QCOMPARE(fixture.Pane(4), QStringLiteral("INSERT"));
        QTest::keyClicks(view, QStringLiteral("!"));
        QCOMPARE(fixture.DocumentBytes(), QByteArray("XY!ef"));
    }

    void ctrlCombinationsThatReachTheViewTypeNothing()
    {
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray("abcd")));
        fixture.ShowAndFocus();
        CHexView* view = fixture.frame->View();
        // These combinations reach the view but neither edit nor beep.
        QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(fixture.DocumentBytes(), QByteArray("abcd"));
        QVERIFY(fixture.beeper.beeps.empty());
    }

    void altAndSuperLettersTypeNothingAndAltGrCharactersAreTyped()
    {
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray("abcd")));
        fixture.ShowAndFocus();
        CHexView* view = fixture.frame->View();
        // Alt and Meta (Super) letters, alone or with Shift, and the Meta+Ctrl+Alt triple, are all
        // ignored silently without dirtying the title.
        const QList<QPair<char, Qt::KeyboardModifiers>> commands = {
            {'a', Qt::AltModifier},
            {'b', Qt::AltModifier},
            {'a', Qt::MetaModifier},
            {'c', Qt::AltModifier | Qt::ShiftModifier},
            {'d', Qt::MetaModifier | Qt::ShiftModifier},
            {'e', Qt::MetaModifier | Qt::ControlModifier | Qt::AltModifier},
        };
        for (const auto& [key, modifiers] : commands)
            QTest::keyClick(view, key, modifiers);
        QCOMPARE(fixture.DocumentBytes(), QByteArray("abcd"));
        QVERIFY(!fixture.frame->windowTitle().startsWith(QLatin1Char('*')));
        QVERIFY(fixture.beeper.beeps.empty());

        // AltGr as the platform may report it: Ctrl and Alt together, or no modifier at all.
        QTest::keyClick(view, 'e', Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(view, 'f', Qt::ControlModifier | Qt::AltModifier);
        // In the text column, '@' with Ctrl+Alt and '|' without modifiers overwrite 'b' and 'c',
        // giving "\xef@|d".
        QTest::keyClick(view, Qt::Key_Tab);
        QTest::keyClick(view, '@', Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(view, '|');
        QCOMPARE(fixture.DocumentBytes(), QByteArray("\xef@|d"));
    }

    void committedInputMethodTextIsTyped()
    {
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray("....")));
        fixture.ShowAndFocus();
        CHexView* view = fixture.frame->View();
        QTest::keyClick(view, Qt::Key_Tab);
        QInputMethodEvent event;
        event.setCommitString(QStringLiteral("\u00e9"));
        // The committed "é" (U+00E9) lands in the text column as the single byte 0xE9.
        QApplication::sendEvent(view, &event);
        QCOMPARE(fixture.DocumentBytes(), QByteArray("\xe9..."));
    }
};

}  // namespace byteloom

// Generates main() for this test class; the moc include is required because the Q_OBJECT class
// lives in this .cpp.
QTEST_MAIN(byteloom::HexViewKeyboardTest)
#include "HexViewKeyboardTest.moc"
