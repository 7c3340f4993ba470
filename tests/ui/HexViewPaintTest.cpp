/*
 * Checks what the hex view paints by showing it in a HexViewHarness, grabbing the viewport as an
 * image and comparing sampled pixels or areas with palette colours. HexCell turns a byte offset
 * into its on-screen rectangle from the harness layout, metrics, TopRow and ScrollX, so it gives
 * real screen positions only after Show has laid the view out. Repaints after focus changes and
 * layout updates after reopening or resizing arrive through the event loop, so those checks poll
 * with QTRY until kEventWaitMs.
 */
#include "support/HexViewHarness.h"
#include "support/WaitLimits.h"

#include "core/view/ViewPalette.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

using namespace byteloom;
using byteloom::testing::AreaHasColour;
using byteloom::testing::SameColour;

// Each private slot runs as its own test case and builds its own harness, so no document, focus or
// scroll state carries from one slot to the next.
class HexViewPaintTest : public QObject {
    Q_OBJECT

private:
    // The rectangle of a byte's hex cell on screen, a row high.
    static QRect HexCell(const testing::HexViewHarness& harness, std::int64_t offset)
    {
        const ViewLayout layout = harness.Layout();
        const ViewMetrics& metrics = harness.Metrics();
        // Column is the offset modulo the row width and row is counted from TopRow; with 16 bytes
        // per row and TopRow 0, offset 37 lands in column 5 of row 2, and an offset above TopRow
        // gives a negative row and a rectangle above the viewport.
        const auto column = static_cast<int>(offset % layout.BytesPerRow());
        const auto row = static_cast<int>(offset / layout.BytesPerRow() - harness.view->State().TopRow);
        // The cell is two characters wide for the two hex digits and is shifted left by the
        // horizontal scroll.
        return {layout.HexCellLeft(column) - harness.view->State().ScrollX, layout.RowTop(row), 2 * metrics.CharWidth,
                metrics.RowHeight};
    }

private slots:
    void fontAndMetricsComeFromTheFirstInstalledMonospacedFace()
    {
        testing::HexViewHarness harness;
        harness.Show();
        const QFont& font = harness.view->Font().Font();
        // The expected pixel size is computed at the widget's own logical DPI, so the comparison
        // holds on whatever screen the test runs on.
        const int dpi = harness.view->logicalDpiY();
        QCOMPARE(font.pixelSize(), ViewMetrics::FontPixelSize(11, dpi));
        QVERIFY(QFontInfo(font).fixedPitch());
        const QFontMetrics fontMetrics(font);
        // The view's metrics must equal those derived from this font's line height and the advance
        // of '0'.
        QCOMPARE(harness.Metrics(), ViewMetrics::FromFont(fontMetrics.height(), fontMetrics.horizontalAdvance('0'), dpi));
    }

    void caretBlockHasAWhiteDigitAndFollowsTheFocus()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray::fromHex("1f2f3f"));
        harness.Show();
        harness.Focus();
        const QRect cell = HexCell(harness, 0);
        const int charWidth = harness.Metrics().CharWidth;
        // The caret block covers only the first character of the cell, the high digit of byte 0.
        const QRect block(cell.left(), cell.top(), charWidth, cell.height());

        QImage image = harness.Grab();
        // The top-left pixel lies outside the glyph and so shows the block's fill; the digit
        // itself must appear somewhere inside the block in the caret glyph colour.
        QVERIFY(SameColour(image.pixel(block.topLeft()), palette::Focused));
        QVERIFY(AreaHasColour(image, block, palette::GlyphOnCaret));
        // The low digit is not under the block and keeps its normal colour.
        QVERIFY(AreaHasColour(image, block.translated(charWidth, 0), palette::GlyphNormal));

        harness.view->clearFocus();
        // Losing focus repaints from the event loop, so the fill is polled until it turns to the
        // unfocused colour, and then back after focus returns.
        QTRY_VERIFY_WITH_TIMEOUT(SameColour(harness.Grab().pixel(block.topLeft()), palette::Unfocused),
                                 testing::kEventWaitMs);
        harness.Focus();
        QTRY_VERIFY_WITH_TIMEOUT(SameColour(harness.Grab().pixel(block.topLeft()), palette::Focused),
                                 testing::kEventWaitMs);
    }

    void changedBytesAreRedAndUnchangedZerosDim()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray::fromHex("00000000"));
        harness.Show();
        const std::uint8_t zero = 0;
        // Byte 2 is replaced by the same value it had, so the cells at 1 and 2 differ only in
        // having been changed, not in their digits.
        harness.document.ReplaceRange(2, 1, &zero, 1, false);  // a changed zero
        const QImage image = harness.Grab();
        // The unchanged zero at offset 1 is dim and not red; the changed zero at offset 2 is red
        // and not dim.
        QVERIFY(AreaHasColour(image, HexCell(harness, 1), palette::GlyphDim));
        QVERIFY(!AreaHasColour(image, HexCell(harness, 1), palette::GlyphChanged));
        QVERIFY(AreaHasColour(image, HexCell(harness, 2), palette::GlyphChanged));
        QVERIFY(!AreaHasColour(image, HexCell(harness, 2), palette::GlyphDim));
    }

    void oddRowsAreStriped()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray(64, 'a'));
        harness.Show();
        const QImage image = harness.Grab();
        // The space after the first hex cell holds no glyph.
        const QRect row0 = HexCell(harness, 0);
        // Half a character right of the first cell lands in the gap between cells, and one pixel
        // below the row top keeps the sample inside row 0.
        const QPoint gap(row0.right() + harness.Metrics().CharWidth / 2, row0.top() + 1);
        QVERIFY(SameColour(image.pixel(gap), palette::ClientBackground));
        // Moving down one and two row heights samples rows 1 and 2: the odd row carries the
        // stripe, the even rows the plain background.
        QVERIFY(SameColour(image.pixel(gap + QPoint(0, row0.height())), palette::Stripe));
        QVERIFY(SameColour(image.pixel(gap + QPoint(0, 2 * row0.height())), palette::ClientBackground));
        // The offset band and the header band.
        QVERIFY(SameColour(image.pixel(1, row0.top() + 1), palette::OffsetBand));
        // Pixel (1, 1) falls in the header band at the top, while x = 1 on row 0 falls in the
        // offset band at the left.
        QVERIFY(SameColour(image.pixel(1, 1), palette::HeaderBand));
    }

    void theSelectionBandIsContinuousAcrossTheGroupGap()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray(64, 'a'));
        harness.Show();
        harness.Focus();
        // The check after the loop expects byte 10's cell to show the caret block rather than the
        // selection.
        harness.view->Model().SetSelection(5, 10);
        const QImage image = harness.Grab();
        const int top = HexCell(harness, 5).top();  // the row's top pixel line holds no glyph
        // Every pixel from cell 5's left edge up to cell 10's left edge, gaps between cells and
        // groups included, must be selection-coloured; a failure prints the x where it broke.
        for (int x = HexCell(harness, 5).left(); x < HexCell(harness, 10).left(); ++x)
            QVERIFY2(SameColour(image.pixel(x, top), palette::Selection), qPrintable(QString::number(x)));
        QVERIFY(SameColour(image.pixel(HexCell(harness, 10).left(), top), palette::Focused));
        // Cell 11 lies past the selection and shows plain background.
        QVERIFY(SameColour(image.pixel(HexCell(harness, 11).left(), top), palette::ClientBackground));
    }

    void anEmptyDocumentShowsTheHint()
    {
        testing::HexViewHarness harness;
        harness.Show();
        harness.Focus();
        const ViewMetrics& metrics = harness.Metrics();
        const ViewLayout layout = harness.Layout();
        // The hint area starts two rows below the header at the first hex column and spans four
        // rows and the rest of the content width.
        const QRect hint(layout.HexCellLeft(0), metrics.HeaderHeight + 2 * metrics.RowHeight,
                         layout.ContentWidth() - layout.HexCellLeft(0), 4 * metrics.RowHeight);
        const QImage image = harness.Grab();
        QVERIFY(AreaHasColour(image, hint, palette::EmptyHint));
        // The caret block sits alone on the end position: no digit on it.
        const QRect cell = HexCell(harness, 0);
        // With no bytes, offset 0 is the end position, so every pixel of the caret block must be
        // the fill colour, with no digit drawn.
        const QRect block(cell.left(), cell.top(), metrics.CharWidth, cell.height());
        for (int y = block.top(); y <= block.bottom(); ++y)
            for (int x = block.left(); x <= block.right(); ++x)
                QVERIFY(SameColour(image.pixel(x, y), palette::Focused));
    }

    void theScrollBarsShowWhatDoesNotFit()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray(32, 'a'));
        // At 900 by 400 the 32 bytes fit, so the vertical bar is visible but disabled and the
        // horizontal bar is hidden once the layout settles.
        harness.Show(900, 400);
        QScrollBar* vertical = harness.view->verticalScrollBar();
        QVERIFY(vertical->isVisible());
        QVERIFY(!vertical->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!harness.view->horizontalScrollBar()->isVisible(), testing::kEventWaitMs);

        // Reopening with 16000 bytes enables the vertical bar; the page step is one screen of rows
        // and the maximum is 1000 rows plus one, less the visible rows.
        harness.Open(QByteArray(16 * 1000, 'a'));
        QVERIFY(vertical->isEnabled());
        QCOMPARE(vertical->pageStep(), harness.Layout().VisibleRows());
        QCOMPARE(vertical->maximum(), 1000 - harness.Layout().VisibleRows() + 1);

        // Narrowing to 300 pixels makes the content wider than the viewport, so the horizontal bar
        // appears and its range is exactly the excess width.
        harness.view->resize(300, 400);
        QTRY_VERIFY_WITH_TIMEOUT(harness.view->horizontalScrollBar()->isVisible(), testing::kEventWaitMs);
        QCOMPARE(harness.view->horizontalScrollBar()->maximum(),
                 harness.Layout().ContentWidth() - harness.view->viewport()->width());
        // The horizontal bar took rows away; the vertical bar knows.
        QTRY_COMPARE_WITH_TIMEOUT(vertical->pageStep(), harness.Layout().VisibleRows(), testing::kEventWaitMs);
    }

    void theHeaderBandSpansTheWidthWhenScrolledHorizontally()
    {
        testing::HexViewHarness harness;
        harness.Open(QByteArray(64, 'a'));
        harness.Show(300, 300);
        // A page step right must leave ScrollX above zero, so the grab below is taken while
        // scrolled.
        harness.view->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QVERIFY(harness.view->State().ScrollX > 0);
        const QImage image = harness.Grab();
        // The header band must reach both edges of the viewport despite the scroll, and the
        // header's bottom pixel line is the separator.
        QVERIFY(SameColour(image.pixel(image.width() - 1, 1), palette::HeaderBand));
        QVERIFY(SameColour(image.pixel(0, 1), palette::HeaderBand));
        QVERIFY(SameColour(image.pixel(0, harness.Metrics().HeaderHeight - 1), palette::Separator));
    }
};

// QTEST_MAIN supplies main, creating the application object the widgets need and running every
// private slot.
QTEST_MAIN(HexViewPaintTest)
#include "HexViewPaintTest.moc"
