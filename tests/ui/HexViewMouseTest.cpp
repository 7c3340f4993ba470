/*
 * Exercises the hex view's mouse, wheel, scroll-bar, context-menu and Tab handling through a
 * HexViewHarness that holds the document, settings and view. A FakeCommands object, once set as
 * the command source, records triggered command ids, created menus and the last menu. Without a
 * source, zoom and menus do nothing. Private helpers synthesize wheel events over a chosen widget
 * and locate a byte's text cell from the view layout, alongside the harness's own hex-cell lookup.
 * Every test reads its result back through the view's State, scroll bars and recorded commands.
 */
#include "support/HexViewHarness.h"
#include "support/WaitLimits.h"

#include "core/commands/CommandId.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace byteloom;

class HexViewMouseTest : public QObject {
    Q_OBJECT

private:
    // Wheel events go to the viewport, the widget a scroll area receives them through.
    static void Wheel(CHexView& view, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        WheelOver(view.viewport(), delta, modifiers);
    }

    // Sends a synchronous vertical wheel event at the target's centre. In angle units, 120 is one
    // notch, 60 is a half notch, and negative values scroll down. There is no pixel delta, no
    // phase and no inversion.
    static void WheelOver(QWidget* target, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF position(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent event(position, target->mapToGlobal(position), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

    // Converts an offset to a visible text cell. With 16 bytes per row and TopRow 0, offset 70
    // maps to column 6 and row 4. The +2/+3 inset keeps the point inside the cell rather than on
    // its edge.
    static QPoint TextCellPoint(const testing::HexViewHarness& harness, std::int64_t offset)
    {
        const ViewLayout layout = harness.Layout();
        const auto column = static_cast<int>(offset % layout.BytesPerRow());
        const auto row = static_cast<int>(offset / layout.BytesPerRow() - harness.view->State().TopRow);
        return {layout.TextCellLeft(column) + 2, layout.RowTop(row) + 3};
    }

private slots:
    void aClickPutsTheCaretOnTheByteAndRefreshesTheStatus()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray(256, 'a'));
        harness.Show();
        // The spy only needs at least one refresh, since one click may emit more than one.
        QSignalSpy status(harness.view.get(), &CHexView::statusRefreshRequested);
        QTest::mouseClick(harness.view->viewport(), Qt::LeftButton, Qt::NoModifier, harness.HexCellPoint(37));
        QCOMPARE(harness.view->State().CaretOffset, 37);
        QCOMPARE(harness.view->State().SelectionAnchor, 37);
        QVERIFY(harness.view->hasFocus());
        QVERIFY(status.count() >= 1);

        // Shift-click extends from the existing anchor 37 to byte 70 and switches to the text
        // column.
        QTest::mouseClick(harness.view->viewport(), Qt::LeftButton, Qt::ShiftModifier, TextCellPoint(harness, 70));
        QCOMPARE(harness.view->State().SelectionAnchor, 37);
        QCOMPARE(harness.view->State().CaretOffset, 70);
        QCOMPARE(harness.view->State().Column, ActiveColumn::TextColumn);

        // The double-click collapses back to byte 3 in the hex column.
        QTest::mouseDClick(harness.view->viewport(), Qt::LeftButton, Qt::NoModifier, harness.HexCellPoint(3));
        QCOMPARE(harness.view->State().CaretOffset, 3);
        QCOMPARE(harness.view->State().Column, ActiveColumn::HexColumn);
    }

    void draggingAboveTheRowsScrollsUpUntilTheButtonIsReleased()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray(16 * 1000, 'a'));
        harness.Show();
        // TopRow 6 keeps rows 9 and 10 in view, so the press (byte 148, row 9) and the move (byte
        // 166, row 10) do not scroll.
        harness.view->Model().ScrollToRow(6);
        QWidget* viewport = harness.view->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, harness.HexCellPoint(16 * 9 + 4));
        QTest::mouseMove(viewport, harness.HexCellPoint(16 * 10 + 6));
        QCOMPARE(harness.view->State().CaretOffset, 16 * 10 + 6);
        QCOMPARE(harness.view->State().TopRow, 6);

        // y=2 is above the first row, so the drag keeps scrolling up over time, hence the polling
        // compare, until TopRow hits 0 with the caret on byte 0.
        QTest::mouseMove(viewport, QPoint(harness.HexCellPoint(0).x(), 2));
        QTRY_COMPARE_WITH_TIMEOUT(harness.view->State().TopRow, 0, testing::kEventWaitMs);
        QCOMPARE(harness.view->State().CaretOffset, 0);
        // The anchor stays at the press point through the auto-scroll.
        QCOMPARE(harness.view->State().SelectionAnchor, 16 * 9 + 4);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(harness.HexCellPoint(0).x(), 2));
        QVERIFY(!harness.view->Gestures().IsDragging());

        // After the release nothing keeps scrolling.
        harness.view->Model().ScrollToRow(5);
        QTest::qWait(150);
        QCOMPARE(harness.view->State().TopRow, 5);
    }

    void aRightClickInsideTheSelectionKeepsItAndOutsideCollapsesIt()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray(256, 'a'));
        harness.Show();
        harness.view->Model().SetSelection(2, 5);
        // Byte 3 lies inside the 2..5 selection, so the right click leaves anchor and caret alone.
        QTest::mouseClick(harness.view->viewport(), Qt::RightButton, Qt::NoModifier, harness.HexCellPoint(3));
        QCOMPARE(harness.view->State().SelectionAnchor, 2);
        QCOMPARE(harness.view->State().CaretOffset, 5);
        // Byte 40 is outside it, so the right click collapses there and takes the text column.
        QTest::mouseClick(harness.view->viewport(), Qt::RightButton, Qt::NoModifier, TextCellPoint(harness, 40));
        QCOMPARE(harness.view->State().SelectionAnchor, 40);
        QCOMPARE(harness.view->State().CaretOffset, 40);
        QCOMPARE(harness.view->State().Column, ActiveColumn::TextColumn);
    }

    void aRightClickOpensTheContextMenuWhereItWasClicked()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray(256, 'a'));
        harness.Show();
        testing::FakeCommands commands;
        harness.view->SetCommandSource(&commands);
        const QPoint point = harness.HexCellPoint(20);
        QTest::mouseClick(harness.view->viewport(), Qt::RightButton, Qt::NoModifier, point);
        // The window system follows a right click with a context-menu request; QTest does not.
        QContextMenuEvent request(QContextMenuEvent::Mouse, point, harness.view->viewport()->mapToGlobal(point));
        QApplication::sendEvent(harness.view->viewport(), &request);
        // One menu is built per request, shown at the clicked point in global coordinates, and the
        // caret was moved to byte 20 by the press.
        QCOMPARE(commands.menusCreated, 1);
        QVERIFY(commands.lastMenu);
        QTRY_VERIFY_WITH_TIMEOUT(commands.lastMenu->isVisible(), testing::kEventWaitMs);
        QCOMPARE(commands.lastMenu->pos(), harness.view->viewport()->mapToGlobal(point));
        QCOMPARE(harness.view->State().CaretOffset, 20);
        commands.lastMenu->close();
    }

    void theMenuKeyOpensTheContextMenuUnderTheCaretsHexCell()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray(256, 'a'));
        harness.Show();
        harness.Focus();
        // Without commands there is no menu to show.
        QTest::keyClick(harness.view.get(), Qt::Key_Menu);
        QTest::mouseClick(harness.view->viewport(), Qt::RightButton, Qt::NoModifier, harness.HexCellPoint(3));
        QVERIFY(QApplication::activePopupWidget() == nullptr);

        testing::FakeCommands commands;
        harness.view->SetCommandSource(&commands);
        // 0x25 is 37, which with 16 bytes per row is row 2, column 5. Although the caret is in the
        // text column, the menu is expected at the left of hex cell 5 and the top of row 3, just
        // below the caret's row.
        harness.view->Model().SetCaretInColumn(ActiveColumn::TextColumn, 0x25, false);
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
            QTest::keyClick(harness.view.get(), key, modifiers);
            QVERIFY(commands.lastMenu);
            const ViewLayout layout = harness.Layout();
            const QPoint expected(layout.HexCellLeft(5), layout.RowTop(3));
            QTRY_VERIFY_WITH_TIMEOUT(commands.lastMenu->isVisible(), testing::kEventWaitMs);
            QCOMPARE(commands.lastMenu->pos(), harness.view->viewport()->mapToGlobal(expected));
            commands.lastMenu->close();
        }
        // Menu and Shift+F10 each build their own menu.
        QCOMPARE(commands.menusCreated, 2);
    }

    void theWheelScrollsByTheSystemsLinesPerNotch()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray(16 * 1000, 'a'));
        harness.Show();
        // Reading the system setting keeps the expectations valid whatever lines-per-notch the
        // machine uses.
        const int lines = QApplication::wheelScrollLines();
        Wheel(*harness.view, -120);
        QCOMPARE(harness.view->State().TopRow, lines);
        // A half notch is held back; the second half completes a notch and scrolls back to 0. The
        // caret is untouched throughout.
        Wheel(*harness.view, 60);
        QCOMPARE(harness.view->State().TopRow, lines);
        Wheel(*harness.view, 60);
        QCOMPARE(harness.view->State().TopRow, 0);
        QCOMPARE(harness.view->verticalScrollBar()->value(), 0);
        QCOMPARE(harness.view->State().CaretOffset, 0);
    }

    void aWheelOverEitherScrollBarIsTheViewsOwnWheel()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray(16 * 1000, 'a'));
        // 300x300 is narrow enough for the horizontal bar to appear.
        harness.Show(300, 300);
        testing::FakeCommands commands;
        harness.view->SetCommandSource(&commands);
        QScrollBar* vertical = harness.view->verticalScrollBar();
        QScrollBar* horizontal = harness.view->horizontalScrollBar();
        QTRY_VERIFY_WITH_TIMEOUT(horizontal->isVisible(), testing::kEventWaitMs);
        const int lines = QApplication::wheelScrollLines();

        // Whole notches scroll by the wheel lines, half ones wait for the next.
        WheelOver(vertical, -120);
        QCOMPARE(harness.view->State().TopRow, lines);
        WheelOver(vertical, -60);
        QCOMPARE(harness.view->State().TopRow, lines);
        // The horizontal bar's wheel scrolls rows too, not pixels.
        WheelOver(horizontal, -60);
        QCOMPARE(harness.view->State().TopRow, 2 * lines);
        QCOMPARE(harness.view->State().ScrollX, 0);
        // With Ctrl it zooms and does not scroll.
        WheelOver(vertical, 120, Qt::ControlModifier);
        WheelOver(horizontal, -120, Qt::ControlModifier);
        QCOMPARE(commands.triggered[ID_VIEW_ZOOM_IN], 1);
        QCOMPARE(commands.triggered[ID_VIEW_ZOOM_OUT], 1);
        QCOMPARE(harness.view->State().TopRow, 2 * lines);
        QCOMPARE(vertical->value(), 2 * lines);
    }

    void aRightDoubleClickIsOneRightPress()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray(16 * 1000, 'a'));
        harness.Show(800, 300);
        // Make the row under the last whole one at least half shown.
        const ViewMetrics& metrics = harness.Metrics();
        // Pixels left below the last whole row. If RowHeight is 20 and spare is 7, growing by
        // 20-7+10 = 23 makes spare (7+23)%20 = 10, half a row.
        const auto spare = [&] { return (harness.view->viewport()->height() - metrics.HeaderHeight) % metrics.RowHeight; };
        harness.view->resize(800, harness.view->height() + metrics.RowHeight - spare() + metrics.RowHeight / 2);
        QTRY_COMPARE_WITH_TIMEOUT(spare(), metrics.RowHeight / 2, testing::kEventWaitMs);
        // VisibleRows counts whole rows here, so it indexes the half-shown row.
        const int partRow = harness.Layout().VisibleRows();
        const QPoint point(harness.HexCellPoint(0).x(), metrics.HeaderHeight + partRow * metrics.RowHeight + 2);

        // The press scrolls the half-shown row into view; the second click of the
        // pair lands on the row that moved under the pointer, and must not take it.
        QTest::mouseDClick(harness.view->windowHandle(), Qt::RightButton, Qt::NoModifier,
                           harness.view->viewport()->mapTo(harness.view.get(), point));
        // The press scrolled by one row, and the caret is on the first byte of the clicked row,
        // not the one that moved under the pointer.
        QCOMPARE(harness.view->State().TopRow, 1);
        QCOMPARE(harness.view->State().CaretOffset, 16 * partRow);
        QCOMPARE(harness.view->State().SelectionAnchor, 16 * partRow);
    }

    void ctrlWheelTriggersTheZoomCommandsWhenEnabled()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray(16 * 1000, 'a'));
        harness.Show();
        // With no command source, Ctrl+wheel neither zooms nor scrolls.
        Wheel(*harness.view, 120, Qt::ControlModifier);  // no commands yet: nothing happens

        testing::FakeCommands commands;
        harness.view->SetCommandSource(&commands);
        harness.view->Model().ScrollToRow(50);
        // Two notches in one event still trigger zoom-in only once.
        Wheel(*harness.view, 240, Qt::ControlModifier);
        Wheel(*harness.view, -120, Qt::ControlModifier);
        QCOMPARE(commands.triggered[ID_VIEW_ZOOM_IN], 1);
        QCOMPARE(commands.triggered[ID_VIEW_ZOOM_OUT], 1);
        QCOMPARE(harness.view->State().TopRow, 50);

        // A disabled action is not triggered, so the count stays at 1.
        commands.Action(ID_VIEW_ZOOM_OUT)->setEnabled(false);
        Wheel(*harness.view, -120, Qt::ControlModifier);
        QCOMPARE(commands.triggered[ID_VIEW_ZOOM_OUT], 1);
    }

    void theScrollBarsMoveTheRowsButNotTheCaret()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray(16 * 1000, 'a'));
        harness.Show();
        QScrollBar* vertical = harness.view->verticalScrollBar();
        // One single step is one row. A page step adds VisibleRows, and the maximum is MaxTopRow,
        // with the bar value kept equal to it.
        vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(harness.view->State().TopRow, 1);
        vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(harness.view->State().TopRow, 1 + harness.Layout().VisibleRows());
        vertical->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(harness.view->State().TopRow, harness.Layout().MaxTopRow());
        QCOMPARE(vertical->value(), harness.Layout().MaxTopRow());
        vertical->setSliderPosition(123);
        QCOMPARE(harness.view->State().TopRow, 123);
        QCOMPARE(harness.view->State().CaretOffset, 0);

        harness.view->resize(300, 300);
        QScrollBar* horizontal = harness.view->horizontalScrollBar();
        QTRY_VERIFY_WITH_TIMEOUT(horizontal->isVisible(), testing::kEventWaitMs);
        // A horizontal single step moves ScrollX by three character widths.
        horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(harness.view->State().ScrollX, 3 * harness.Metrics().CharWidth);
        // SliderToMaximum is ignored on this bar, and the bar value is kept at the view's ScrollX.
        horizontal->triggerAction(QAbstractSlider::SliderToMaximum);  // not a request the view knows
        QCOMPARE(harness.view->State().ScrollX, 3 * harness.Metrics().CharWidth);
        QCOMPARE(horizontal->value(), 3 * harness.Metrics().CharWidth);
    }

    void theViewKeepsTabAndShiftTab()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray(64, 'a'));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // A focusable widget after the view gives Tab somewhere to go, so keeping focus proves the
        // view consumes it.
        auto* other = new QLineEdit(&window);
        // The view is recreated with the window as its parent so it is in the window's focus
        // chain.
        harness.view = std::make_unique<CHexView>(harness.document, harness.settings, &window);
        layout->addWidget(harness.view.get());
        layout->addWidget(other);
        window.resize(700, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, testing::kEventWaitMs));
        // Initial update is called by hand because this view was not set up through the harness's
        // own show path.
        harness.view->OnInitialUpdate();
        harness.Focus();
        QTest::keyClick(harness.view.get(), Qt::Key_Tab);
        QVERIFY(harness.view->hasFocus());
        QTest::keyClick(harness.view.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(harness.view->hasFocus());
        harness.view.release();  // owned by the window
    }
};

// Generates main() for this class; the moc include is needed because the Q_OBJECT class is defined
// in this .cpp.
QTEST_MAIN(HexViewMouseTest)
#include "HexViewMouseTest.moc"
