// The Byte Statistics pane in the real main window: shown and hidden by its
// View command, measuring on demand, its bars and strip telling what they
// show, a click on the strip placing the caret, an edit marking the picture
// as out of date.
#include "support/MainFrameFixture.h"
#include "support/WaitLimits.h"

#include "core/commands/CommandId.h"
#include "core/stats/EntropyColor.h"
#include "ui/commands/CommandActions.h"
#include "ui/stats/ByteHistogramWidget.h"
#include "ui/stats/ByteStatsController.h"
#include "ui/stats/CByteStatsPane.h"
#include "ui/stats/EntropyStripWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <string>
#include <vector>

namespace byteloom {

namespace {

using testing::MainFrameFixture;

// findChild returns the first CByteStatsPane among the frame's descendants, or null if there is
// none.
CByteStatsPane* PaneOf(const MainFrameFixture& fixture) { return fixture.frame->findChild<CByteStatsPane*>(); }

// Shows the pane by its View command and waits for the measuring that the
// first showing starts.
CByteStatsPane& ShowPane(MainFrameFixture& fixture)
{
    fixture.ShowAndFocus();
    fixture.frame->Commands().Action(ID_VIEW_BYTE_STATISTICS)->trigger();
    CByteStatsPane& pane = *PaneOf(fixture);
    // Waits at most kEventWaitMs; a timeout only warns, so the caller's own checks report what
    // went wrong.
    if (!QTest::qWaitFor([&pane] { return pane.HasStatistics(); }, testing::kEventWaitMs))
        qWarning("the pane was not measured when first shown");
    return pane;
}

void MoveMouse(QWidget& widget, QPointF point)
{
    // A move with no button held, sent straight to the widget so that its hover handling has run
    // before the next check; the global position is mapped from the widget's point.
    QMouseEvent move(QEvent::MouseMove, point, widget.mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
}

// 600 'A', 300 zeros, then every value once from 0x00 to 0x63.
QByteArray SampleBytes()
{
    // 1000 bytes in all; 'A' is 0x41 and 0x00 is among the 100 values, so they count 601 and 301,
    // and 0x63 (99) is the last value present.
    QByteArray bytes(600, 'A');
    bytes.append(QByteArray(300, '\0'));
    for (int value = 0; value < 100; ++value)
        bytes.append(static_cast<char>(value));
    return bytes;
}

}  // namespace

class ByteStatsPaneTest : public QObject {
    Q_OBJECT

private slots:
    void theViewCommandShowsAndHidesThePaneWithItsCheckMark()
    {
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray("abc")));
        fixture.ShowAndFocus();
        CByteStatsPane* pane = PaneOf(fixture);
        QVERIFY(pane != nullptr);
        // The pane starts hidden and docked at the bottom, and its toggle is a checkable, enabled
        // and unchecked action.
        QVERIFY(pane->isHidden());
        QCOMPARE(fixture.frame->dockWidgetArea(pane), Qt::BottomDockWidgetArea);
        QAction* toggle = fixture.frame->Commands().Action(ID_VIEW_BYTE_STATISTICS);
        QVERIFY(toggle->isCheckable());
        QVERIFY(toggle->isEnabled());
        QVERIFY(!toggle->isChecked());

        toggle->trigger();
        QVERIFY(pane->isVisible());
        // QTRY_ is used because the check mark follows the pane's visibility through events, not
        // at once.
        QTRY_VERIFY(toggle->isChecked());
        // The first showing measures, without a press of Refresh.
        QTRY_COMPARE(pane->SummaryLabel()->text(),
                     QStringLiteral("Whole document: 3 bytes \u2014 Entropy: 1.58 bits per byte"));
        toggle->trigger();
        QVERIFY(pane->isHidden());
        QTRY_VERIFY(!toggle->isChecked());
    }

    void refreshMeasuresTheSelectionAndTheBarsTellTheirCounts()
    {
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(SampleBytes()));
        CByteStatsPane& pane = ShowPane(fixture);
        ByteHistogramWidget& histogram = *pane.Histogram();
        // From SampleBytes: 600 'A' plus the single 0x41 gives 601, 300 zeros plus the single 0x00
        // gives 301, and 0x64 (100) is past the last value written.
        QCOMPARE(histogram.Counts()[0x41], 601U);
        QCOMPARE(histogram.Counts()[0x00], 301U);
        QCOMPARE(histogram.Counts()[0x63], 1U);
        QCOMPARE(histogram.Counts()[0x64], 0U);
        QVERIFY(pane.SummaryLabel()->text().startsWith(QStringLiteral("Whole document: 1,000 bytes \u2014 Entropy: ")));

        MoveMouse(histogram, histogram.BarColumn(0x41).center());
        // 601 of 1,000 bytes is 60.10 %.
        QCOMPARE(pane.HoverLabel()->text(), QStringLiteral("0x41 (65): 601 bytes, 60.10 %"));
        MoveMouse(histogram, histogram.BarColumn(0xFF).center());
        // A value absent from the data still has a bar slot, showing zero.
        QCOMPARE(pane.HoverLabel()->text(), QStringLiteral("0xFF (255): 0 bytes, 0.00 %"));

        // A selection of 32 'A's: only that is measured.
        fixture.frame->View()->Model().SetSelection(0x10, 0x2F);
        pane.RefreshButton()->click();
        QCOMPARE(pane.SummaryLabel()->text(),
                 QStringLiteral("Selection 0x10\u20130x2F: 32 bytes \u2014 Entropy: 0.00 bits per byte"));
        QCOMPARE(histogram.Counts()[0x41], 32U);
        QCOMPARE(histogram.Counts()[0x00], 0U);
        MoveMouse(histogram, histogram.BarColumn(0x41).center());
        QCOMPARE(pane.HoverLabel()->text(), QStringLiteral("0x41 (65): 32 bytes, 100.00 %"));
    }

    void aClickOnTheStripPutsTheCaretOnItsBlocksFirstByte()
    {
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray(100000, 'x')));
        CByteStatsPane& pane = ShowPane(fixture);
        EntropyStripWidget& strip = *pane.Strip();
        // With more than ten blocks, three quarters across the strip falls in a block other than
        // the first.
        QVERIFY(strip.BlockCount() > 10);
        const QRect stripRect = strip.StripRect();
        const QPoint point(stripRect.left() + stripRect.width() * 3 / 4, stripRect.center().y());
        const std::int64_t block = strip.BlockAt(point);
        QVERIFY(block > 0);
        const std::int64_t start = strip.Block(block).Offset;
        QVERIFY(start > 50000 && start < 100000);
        // A block's offset is its index times the fixed block length, so a point three quarters
        // along lands between half of the 100,000 bytes and the end.
        QCOMPARE(start, block * strip.Block(0).Length);

        // The click puts both caret and anchor on the block's first byte, leaving an empty
        // selection there.
        QTest::mouseClick(&strip, Qt::LeftButton, Qt::NoModifier, point);
        QCOMPARE(fixture.frame->View()->State().CaretOffset, start);
        QCOMPARE(fixture.frame->View()->State().SelectionAnchor, start);
        MoveMouse(strip, point);
        // The expected hover text starts with the block's start offset in uppercase hex after a
        // lowercase 0x and an en dash: a start of 75000 becomes "124f8", then "0X124F8", then
        // "0x124F8".
        QVERIFY2(pane.HoverLabel()->text().startsWith(QStringLiteral("0x%1\u2013").arg(start, 0, 16).toUpper().replace(
                     QStringLiteral("0X"), QStringLiteral("0x"))),
                 qPrintable(pane.HoverLabel()->text()));
        // A block of one repeated byte has zero entropy.
        QVERIFY(pane.HoverLabel()->text().endsWith(QStringLiteral(": 0.00 bits per byte")));
    }

    void aLoadMeasuresAgainAndAnEditMarksThePictureOutOfDate()
    {
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(SampleBytes()));
        CByteStatsPane& pane = ShowPane(fixture);
        // The statistics match the document, so the out-of-date notice is hidden.
        QVERIFY(!pane.OutOfDateLabel()->isVisible());

        // A file opened while the pane is shown is measured by itself.
        QVERIFY(fixture.Open(QByteArray(7, '\x10'), QStringLiteral("other.bin")));
        QTRY_COMPARE(pane.SummaryLabel()->text(),
                     QStringLiteral("Whole document: 7 bytes \u2014 Entropy: 0.00 bits per byte"));
        QVERIFY(!pane.OutOfDateLabel()->isVisible());
        // The new file's seven 0x10 bytes replaced the old counts entirely.
        QCOMPARE(pane.Histogram()->Counts()[0x10], 7U);

        // Typing two hex digits in the hex column changes the first byte to 0xFF while the size
        // stays 7, as the counts after Refresh show: six 0x10 and one 0xFF.
        QTest::keyClicks(fixture.frame->View(), QStringLiteral("ff"));
        QVERIFY(pane.OutOfDateLabel()->isVisible());
        QCOMPARE(pane.OutOfDateLabel()->text(), QStringLiteral("Out of date \u2014 press Refresh"));
        // Nothing was counted again.
        QCOMPARE(pane.Histogram()->Counts()[0xFF], 0U);
        pane.RefreshButton()->click();
        QVERIFY(!pane.OutOfDateLabel()->isVisible());
        QCOMPARE(pane.Histogram()->Counts()[0xFF], 1U);
        QCOMPARE(pane.Histogram()->Counts()[0x10], 6U);
    }

    void cancellingALongRunLeavesThePaneAsItWas()
    {
        MainFrameFixture fixture;
        // A memory copy limit of 0 keeps the document reading from its file instead of holding a
        // copy, as ReadsFromFile confirms below.
        fixture.document.SetMemoryCopyLimit(0);
        QVERIFY(fixture.Open(QByteArray("abc")));
        CByteStatsPane& pane = ShowPane(fixture);
        const QString before = pane.SummaryLabel()->text();

        const QString path = fixture.folder.filePath(QStringLiteral("sparse.bin"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 200 MiB of zero bytes.
            QVERIFY(file.resize(std::int64_t{200} * 1024 * 1024));  // sparse: no disk
        }
        // With no delay the progress prompt appears at once, and the fixture cancels it.
        ByteStatsController::SetProgressDelay(std::chrono::milliseconds{0});
        fixture.prompts.cancelProgress = true;
        QVERIFY(fixture.OpenPath(path.toStdString()));
        QVERIFY(fixture.document.ReadsFromFile());
        // The load asks for a run; its progress is cancelled at once.
        QTRY_COMPARE(fixture.prompts.progressTitles.size(), std::size_t{1});
        QCOMPARE(fixture.prompts.progressTitles, std::vector<std::string>{"Computing byte statistics..."});
        // After the cancel, the summary and counts still describe "abc", and the notice says that
        // they no longer match the document.
        QCOMPARE(pane.SummaryLabel()->text(), before);
        QVERIFY(pane.OutOfDateLabel()->isVisible());
        QCOMPARE(pane.Histogram()->Counts()[0x61], 1U);

        fixture.prompts.cancelProgress = false;
        // 0 to 0xFFF inclusive is 4096 bytes of the sparse file, all zero, so 0x00 counts 0x1000.
        fixture.frame->View()->Model().SetSelection(0, 0xFFF);
        pane.RefreshButton()->click();
        // Restores the default delay for whatever runs later in the process.
        ByteStatsController::SetProgressDelay(ByteStatsController::kDefaultProgressDelay);
        QCOMPARE(pane.Histogram()->Counts()[0], 0x1000U);
        QVERIFY(!pane.OutOfDateLabel()->isVisible());
        QVERIFY(fixture.messages.shown.empty());
    }

    void bytesThatCannotBeReadAreSaidInsteadOfCounted()
    {
        // Read from the file as it goes, not copied into memory.
        constexpr qsizetype kSize = 3 << 20;
        MainFrameFixture fixture;
        fixture.document.SetMemoryCopyLimit(0);
        QVERIFY(fixture.Open(QByteArray(kSize, 'a')));
        CByteStatsPane& pane = ShowPane(fixture);
        // The whole file was counted while it was still intact.
        QCOMPARE(pane.Histogram()->Counts()['a'], std::uint64_t{kSize});

        // Another program cuts the file short; the user keeps the document.
        fixture.prompts.reloadAnswer = ReloadAnswer::Keep;
        {
            QFile file(fixture.path);
            // Truncates the file and writes a tenth of the size in 'b', so a read past 314,572
            // bytes finds nothing.
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(QByteArray(kSize / 10, 'b')), kSize / 10);
        }
        // The change arrives through an event, so the test waits for the single reload question;
        // Keep leaves the document at its old size.
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{1}, testing::kEventWaitMs);
        QVERIFY(pane.OutOfDateLabel()->isVisible());
        pane.RefreshButton()->click();
        // The summary still gives the document's 3,145,728 bytes but reports the failed read in
        // place of an entropy.
        QCOMPARE(pane.SummaryLabel()->text(),
                 QStringLiteral("Whole document: 3,145,728 bytes \u2014 The statistics could not be computed: "
                                "some bytes could not be read from the file."));
        // A failed run leaves no histogram counts and no strip blocks, and it clears the
        // out-of-date notice.
        QVERIFY(!pane.Histogram()->HasCounts());
        QCOMPARE(pane.Strip()->BlockCount(), 0);
        QVERIFY(!pane.OutOfDateLabel()->isVisible());
    }

    void theBarsAndTheStripArePaintedInTheirColours()
    {
        MainFrameFixture fixture;
        // 4000 zeros and 1000 'A', so 0x41 counts a quarter of 0x00.
        QByteArray bytes(4000, '\0');
        bytes.append(QByteArray(1000, 'A'));
        QVERIFY(fixture.Open(bytes));
        CByteStatsPane& pane = ShowPane(fixture);
        ByteHistogramWidget& histogram = *pane.Histogram();
        histogram.resize(800, 300);
        QImage bars(histogram.size(), QImage::Format_ARGB32);
        // The image is filled with the window colour first, so pixels outside any bar differ from
        // the bar colour.
        bars.fill(histogram.palette().color(QPalette::Window));
        histogram.render(&bars);
        const QRgb barColor = histogram.palette().color(QPalette::Highlight).rgb();
        // Just above the axis: the bars of 0x00 and 0x41 are there, none between.
        const auto colourAt = [&](int value, double heightShare) {
            // Samples one pixel just inside the column's left edge, at the given share of its
            // height measured up from the bottom; the OR with 0xFF000000 forces full alpha so that
            // only the colour is compared.
            const QRectF column = histogram.BarColumn(value);
            return bars.pixel(static_cast<int>(column.left() + 1),
                              static_cast<int>(column.bottom() - column.height() * heightShare)) |
                   0xFF000000U;
        };
        QCOMPARE(colourAt(0x00, 0.05), barColor);
        QCOMPARE(colourAt(0x00, 0.95), barColor);
        QCOMPARE(colourAt(0x41, 0.05), barColor);
        // 0x41 counts a quarter of 0x00: its bar stops a quarter of the way up.
        QVERIFY(colourAt(0x41, 0.5) != barColor);
        // 0x20 has no bytes, so even just above the axis its column is not bar coloured.
        QVERIFY(colourAt(0x20, 0.05) != barColor);
        // On a logarithmic scale it stands higher than half.
        pane.LogarithmicBox()->setChecked(true);
        // Renders again onto the same image after the scale change.
        histogram.render(&bars);
        QCOMPARE(colourAt(0x41, 0.5), barColor);

        EntropyStripWidget& strip = *pane.Strip();
        QImage stripImage(strip.size(), QImage::Format_ARGB32);
        stripImage.fill(Qt::white);
        strip.render(&stripImage);
        // The mask drops alpha, and EntropyColor(0) gives the colour for zero entropy.
        const QRect stripRect = strip.StripRect();
        // The zeros at the start have no entropy: dark blue.
        QCOMPARE(stripImage.pixel(stripRect.left() + 3, stripRect.center().y()) & 0xFFFFFFU,
                 QRgb{EntropyColor(0)});
    }
};

}  // namespace byteloom

QTEST_MAIN(byteloom::ByteStatsPaneTest)
#include "ByteStatsPaneTest.moc"
