#include "support/MainFrameFixture.h"
#include "support/WaitLimits.h"

#include "core/commands/CommandId.h"
#include "ui/commands/CommandActions.h"
#include "ui/inspector/CInspectorPane.h"
#include "ui/inspector/InspectorPropertyGrid.h"

#include <QAction>
#include <QTest>
#include <QTreeWidgetItem>

#include <cstddef>
#include <vector>

namespace byteloom {

// The Data Inspector in the real main window: docked on the right, shown and
// hidden by its View command, and following the caret and every edit.
class InspectorControllerTest : public QObject {
    Q_OBJECT

    static CInspectorPane* PaneOf(const CMainFrame& frame) { return frame.findChild<CInspectorPane*>(); }

private slots:
    void thePaneIsDockedOnTheRightAndFollowsTheCaretAndEdits()
    {
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray::fromHex("0102030441")));
        fixture.ShowAndFocus();
        CInspectorPane* pane = PaneOf(*fixture.frame);
        QVERIFY(pane != nullptr);
        QVERIFY(pane->isVisible());
        QCOMPARE(fixture.frame->dockWidgetArea(pane), Qt::RightDockWidgetArea);
        QCOMPARE(pane->ValueRow(RowKind::Int32)->text(1), QStringLiteral("67305985"));

        CHexView* view = fixture.frame->View();
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(pane->InspectedOffset(), 1);
        QCOMPARE(pane->ValueRow(RowKind::UInt8)->text(1), QStringLiteral("2"));
        QTest::keyClicks(view, QStringLiteral("ff"));
        // The caret moved on to offset 2; one step back shows the new byte.
        QTest::keyClick(view, Qt::Key_Left);
        QCOMPARE(pane->ValueRow(RowKind::UInt8)->text(1), QStringLiteral("255"));
        // At the end position there is nothing to decode.
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(pane->InspectedOffset(), 5);
        QCOMPARE(pane->ValueRow(RowKind::UInt8)->text(1), QStringLiteral("(end of file)"));
    }

    void anEditInThePaneIsShownInTheWindow()
    {
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray::fromHex("0102")));
        fixture.ShowAndFocus();
        CInspectorPane* pane = PaneOf(*fixture.frame);
        // A committed cell editor sets the row's text; the pane takes it from there.
        pane->ValueRow(RowKind::UInt8)->setText(ValueColumn, QStringLiteral("256"));
        QCOMPARE(fixture.beeper.beeps, (std::vector<BeepKind>{BeepKind::Warning}));
        QCOMPARE(pane->ValueRow(RowKind::UInt8)->text(ValueColumn), QStringLiteral("1"));
        QCOMPARE(fixture.document.Bytes().ByteAt(0), 0x01);

        pane->ValueRow(RowKind::UInt8)->setText(ValueColumn, QStringLiteral("0x7F"));
        QCOMPARE(fixture.beeper.beeps.size(), std::size_t{1});
        QVERIFY(fixture.messages.shown.empty());
        QCOMPARE(fixture.document.Bytes().ByteAt(0), 0x7F);
        QCOMPARE(fixture.frame->View()->State().CaretOffset, 0);
    }

    void theViewCommandShowsAndHidesThePaneWithItsCheckMark()
    {
        testing::MainFrameFixture fixture;
        fixture.ShowAndFocus();
        CInspectorPane* pane = PaneOf(*fixture.frame);
        QAction* toggle = fixture.frame->Commands().Action(ID_VIEW_INSPECTOR);
        QVERIFY(toggle->isEnabled());
        QVERIFY(toggle->isChecked());

        toggle->trigger();
        QVERIFY(pane->isHidden());
        QVERIFY(!toggle->isChecked());
        toggle->trigger();
        QVERIFY(pane->isVisible());
        QVERIFY(toggle->isChecked());

        // Closed by its own button, the pane takes the check mark with it.
        pane->close();
        QTRY_VERIFY_WITH_TIMEOUT(!toggle->isChecked(), testing::kEventWaitMs);
    }
};

}  // namespace byteloom

QTEST_MAIN(byteloom::InspectorControllerTest)
#include "InspectorControllerTest.moc"
