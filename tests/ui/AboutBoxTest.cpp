// The About box's texts, keys and emblem, and the emblem as the program's icon.
#include "core/app/AboutText.h"
#include "ui/about/AboutBox.h"
#include "ui/about/CAboutDlg.h"
#include "ui/about/Emblem.h"

#include "support/ModalDialogDriver.h"
#include "support/WaitLimits.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace byteloom {

namespace {

// A fixed maker, so the expected texts below can be spelled out. The maker and notice lines are
// built from its name, address and year.
const AboutMaker SampleMaker{"Quorvane", "https://quorvane.example", "2026"};

// Expected colours as ARGB, all fully opaque. Tile and Core match the fills #14191c and #e58a52
// that the SVG test below looks for.
constexpr QRgb Tile = 0xFF14191C;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Core = 0xFFE58A52;

// Finds a label by its object name. The callers dereference the result at once, so a renamed label
// crashes the test rather than failing it.
QLabel* Line(const CAboutDlg& dialog, const char* name)
{
    return dialog.findChild<QLabel*>(QString::fromLatin1(name));
}

// Checks each of the four channels on its own against the allowance. For example, 0xFF14191E
// against Tile differs by 2 in blue only and still matches at the default tolerance.
bool SameColour(QRgb seen, QRgb expected, int tolerance = 2)
{
    return qAbs(qRed(seen) - qRed(expected)) <= tolerance && qAbs(qGreen(seen) - qGreen(expected)) <= tolerance &&
           qAbs(qBlue(seen) - qBlue(expected)) <= tolerance && qAbs(qAlpha(seen) - qAlpha(expected)) <= tolerance;
}

// Eight zero-padded hex digits, alpha first, used for failure messages.
QString Describe(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour, 8, 16, QLatin1Char('0'));
}

}  // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void showsCaptionTitleDescriptionMakerAndNotice()
    {
        CAboutDlg dialog(SampleMaker, QStringLiteral("1.1.0.4"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About Byteloom"));
        // The title joins the name and the version with two spaces.
        QCOMPARE(Line(dialog, "titleLine")->text(), QStringLiteral("Byteloom  1.1.0.4"));
        QCOMPARE(Line(dialog, "descriptionLine")->text(),
                 QStringLiteral("Hex editor for any file. Tab switches between hex and text columns; "
                                "Ins toggles insert/overwrite."));
        QCOMPARE(Line(dialog, "makerLine")->text(), QString::fromUtf8("Quorvane  \u00B7  https://quorvane.example"));
        QCOMPARE(Line(dialog, "noticeLine")->text(), QString::fromUtf8("\u00A9 2026 Quorvane"));

        const auto buttons = dialog.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), QStringLiteral("OK"));
        QVERIFY(buttons.first()->isDefault());
    }

    void titleLineEndsAfterTheNameWithoutAVersion()
    {
        CAboutDlg dialog(SampleMaker, QString());
        // Without a version the two-space separator is still there.
        QCOMPARE(Line(dialog, "titleLine")->text(), QStringLiteral("Byteloom  "));
    }

    void buildSettingsGiveTheFourPartVersionAndAMaker()
    {
        // Only the shape of the build values is checked, not their contents: four dot-separated
        // numbers and a four-digit year.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(BuildVersionText()).hasMatch(),
                 qPrintable(BuildVersionText()));
        const AboutMaker maker = BuildAboutMaker();
        QVERIFY(!maker.name.empty());
        QVERIFY(!maker.webAddress.empty());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}$")).match(QString::fromStdString(maker.year)).hasMatch());
    }

    void titleIsSemiboldAndHalfAgainTheDialogFont()
    {
        CAboutDlg dialog(SampleMaker, QStringLiteral("1.1.0.4"));
        const QFont title = Line(dialog, "titleLine")->font();
        QCOMPARE(title.weight(), QFont::DemiBold);
        // Integer arithmetic: a 13 px dialog font gives a 19 px title, not 19.5.
        QCOMPARE(title.pixelSize(), QFontInfo(dialog.font()).pixelSize() * 3 / 2);
        for (const char* name : {"descriptionLine", "makerLine", "noticeLine"})
            QCOMPARE(Line(dialog, name)->font(), dialog.font());
    }

    // A label that treated "&" as a mnemonic would hide it and come out
    // narrower than the text; the control label with a buddy shows that.
    void ampersandsShowAsAmpersands()
    {
        // Ampersands in both the name and the address, so every line that shows them is tested.
        const AboutMaker maker{"Smith & Jones", "https://s-j.example/?a&b", "2026"};
        CAboutDlg dialog(maker, QStringLiteral("1.1.0.4"));
        for (const char* name : {"titleLine", "makerLine", "noticeLine"}) {
            QLabel* label = Line(dialog, name);
            QVERIFY(label->buddy() == nullptr);
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        QLabel* makerLine = Line(dialog, "makerLine");
        QVERIFY(makerLine->text().contains(QStringLiteral("Smith & Jones")));
        const int fullWidth = makerLine->fontMetrics().horizontalAdvance(makerLine->text());
        QVERIFY2(makerLine->sizeHint().width() >= fullWidth,
                 qPrintable(QStringLiteral("%1 < %2").arg(makerLine->sizeHint().width()).arg(fullWidth)));

        // A reference label with a buddy treats the ampersand as a mnemonic marker and comes out
        // narrower. This shows the width check above can tell the two apart.
        QLabel mnemonic(makerLine->text());
        QLabel buddy;
        mnemonic.setBuddy(&buddy);
        QVERIFY(mnemonic.sizeHint().width() < fullWidth);
    }

    void closesOnEnterAndOnEscape_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }

    void closesOnEnterAndOnEscape()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        CAboutDlg dialog(SampleMaker, QStringLiteral("1.1.0.4"));
        // -1 is neither Accepted nor Rejected, so the final compare proves that the key press set
        // the result.
        dialog.setResult(-1);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, testing::kEventWaitMs));
        QTest::keyClick(&dialog, Qt::Key(key));
        // Waits, because the close may land only after the event loop runs.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), testing::kEventWaitMs);
        QCOMPARE(dialog.result(), result);
    }

    void showAboutBoxRunsModallyOverItsParentUntilClosed()
    {
        QWidget parent;
        parent.show();
        QString seenTitle;
        QWidget* seenParent = nullptr;
        // The handler records what the shown dialog reports and closes it with Escape. The outcome
        // must then say it was shown and not left open.
        const testing::DialogOutcome outcome = testing::AnswerDialog<CAboutDlg>(
            [&] { ShowAboutBox(&parent); },
            [&](CAboutDlg& dialog) {
                seenTitle = dialog.windowTitle();
                seenParent = dialog.parentWidget();
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
        QVERIFY(outcome.Shown);
        QVERIFY(!outcome.LeftOpen);
        QCOMPARE(seenTitle, QStringLiteral("About Byteloom"));
        QCOMPARE(seenParent, &parent);
    }

    // The emblem keeps to the left strip 12 dialog units in, square, and
    // grows with the dialog font the way the texts do.
    void emblemIsSquareAtTwelveDialogUnitsAndScalesWithTheFont()
    {
        const QFont original = QApplication::font();
        QList<QRect> squares;
        for (const int pixels : {12, 24}) {
            QFont font = original;
            font.setPixelSize(pixels);
            QApplication::setFont(font);
            CAboutDlg dialog(SampleMaker, QStringLiteral("1.1.0.4"));
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog, testing::kEventWaitMs));
            const QRect square = dialog.EmblemSquare();
            squares.append(square);

            QCOMPARE(square.width(), square.height());
            // 12 dialog units in and 46 across: the left edge is 12/46 of the side.
            QVERIFY2(qAbs(square.left() - square.width() * 12.0 / 46.0) <= 1.5,
                     qPrintable(QStringLiteral("left %1 side %2").arg(square.left()).arg(square.width())));
            QVERIFY(square.right() < Line(dialog, "titleLine")->geometry().left());
            QVERIFY(square.bottom() < dialog.height());

            const QImage shot = dialog.grab().toImage();
            const int middle = square.top() + square.height() / 2;
            // Samples one sixteenth of the side in from the left edge, which is still inside the
            // tile. The pixel just left of the square must differ from the tile even at tolerance
            // 40.
            const QRgb tile = shot.pixel(square.left() + square.width() / 16, middle);
            QVERIFY2(SameColour(tile, Tile), qPrintable(Describe(tile)));
            QVERIFY(!SameColour(shot.pixel(square.left() - 1, middle), Tile, 40));
            const QRgb core = shot.pixel(square.center());
            QVERIFY2(SameColour(core, Core), qPrintable(Describe(core)));
        }
        QApplication::setFont(original);
        // Doubling the font size must more than multiply the side by 1.5. For example, a side of
        // 46 at 12 px needs more than 69 at 24 px.
        QVERIFY(squares[1].width() > squares[0].width() * 3 / 2);
    }

    // The design's box is a minimum: with a wider font the description
    // takes a third line and the dialog grows rather than cut it off.
    void everyLineFitsWhateverTheFontSize()
    {
        const QFont original = QApplication::font();
        for (const int pixels : {11, 16, 24}) {
            QFont font = original;
            font.setPixelSize(pixels);
            QApplication::setFont(font);
            CAboutDlg dialog(SampleMaker, QStringLiteral("1.1.0.4"));
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog, testing::kEventWaitMs));
            for (const char* name : {"titleLine", "descriptionLine", "makerLine", "noticeLine"}) {
                QLabel* label = Line(dialog, name);
                // A wrapped label needs the height it asks for at its current width. A single-line
                // label needs one line of its font.
                const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                     : label->fontMetrics().height();
                QVERIFY2(label->height() >= needed, qPrintable(QStringLiteral("%1 at %2 px: %3 < %4")
                                                                   .arg(QLatin1String(name))
                                                                   .arg(pixels)
                                                                   .arg(label->height())
                                                                   .arg(needed)));
                QVERIFY(dialog.rect().contains(label->geometry()));
            }
            const auto* ok = dialog.findChild<QPushButton*>();
            QVERIFY(dialog.rect().contains(ok->geometry()));
            // The OK button must begin at or below the bottom of the notice line, so it never
            // covers it.
            QVERIFY(ok->geometry().top() >= Line(dialog, "noticeLine")->geometry().bottom());
        }
        QApplication::setFont(original);
    }

    void emblemPixels_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("32 px") << 32;
        QTest::newRow("256 px") << 256;
    }

    // Points are on the 32-unit design grid; each names the pixel whose top
    // left corner lies there.
    void emblemPixels()
    {
        QFETCH(int, side);
        const QImage image = EmblemImage(side).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(side, side));
        // Maps the 32-unit grid onto pixels. At 256 px each unit is 8 px, so the point (6, 16)
        // reads pixel (48, 128).
        const double scale = side / 32.0;
        const struct {
            double x;
            double y;
            QRgb colour;
            const char* what;
        } points[] = {
            {0, 0, 0x00000000, "tile corner, outside the rounding"},
            {31, 31, 0x00000000, "opposite tile corner"},
            {2, 16, Tile, "tile beside the left pins"},
            {16, 2, Tile, "tile above the top pins"},
            {5, 14, Tile, "tile between two pins"},
            {10, 16, Tile, "inside the chip outline"},
            {6, 16, White, "left middle pin"},
            {16, 25, White, "bottom middle pin"},
            {26, 20, White, "right lower pin"},
            {8, 16, White, "chip outline"},
            {16, 16, Core, "core centre"},
            {13, 13, Core, "core near its corner"},
        };
        for (const auto& point : points) {
            const QRgb seen = image.pixel(int(point.x * scale), int(point.y * scale));
            QVERIFY2(SameColour(seen, point.colour),
                     qPrintable(QStringLiteral("%1 at %2 px: %3").arg(point.what).arg(side).arg(Describe(seen))));
        }

        // The pins, the chip and the tile are the same seen from every side.
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const QRgb here = image.pixel(x, y);
                const QRgb mirrored = image.pixel(side - 1 - x, y);
                const QRgb flipped = image.pixel(x, side - 1 - y);
                const QRgb transposed = image.pixel(y, x);
                // Compares every pixel with its left-right mirror, its top-bottom flip and its
                // diagonal transpose. Tolerance 4 allows for anti-aliasing that rounds the two
                // halves differently.
                for (const QRgb other : {mirrored, flipped, transposed}) {
                    QVERIFY2(SameColour(here, other, 4),
                             qPrintable(QStringLiteral("(%1, %2): %3 against %4")
                                            .arg(x)
                                            .arg(y)
                                            .arg(Describe(here), Describe(other))));
                }
            }
        }
    }

    void emblemFillsOnlyTheSquareOfTheShorterSide()
    {
        QImage image(64, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The drawing area is wider than it is tall, to see where the emblem goes.
        DrawEmblem(painter, QRectF(0, 0, 64, 40));
        painter.end();
        // (20, 20) is the centre of a 40 px square at the left, and (50, 20) lies beyond it. So
        // the emblem takes the shorter side and leaves the rest transparent.
        QVERIFY(SameColour(image.pixel(20, 20), Core));
        QCOMPARE(qAlpha(image.pixel(50, 20)), 0);
    }

    void iconHoldsTheEmblemAtEachSize()
    {
        const QIcon icon = ApplicationIcon();
        QList<QSize> sizes;
        for (const int side : {16, 24, 32, 48, 64, 128, 256})
            sizes.append(QSize(side, side));
        // The sizes must come back exactly as this ascending list of seven.
        QCOMPARE(icon.availableSizes(), sizes);
        // At 48 px the centre pixel (24, 24) must be the core colour.
        const QImage image = icon.pixmap(QSize(48, 48)).toImage();
        QVERIFY(SameColour(image.pixel(24, 24), Core));
    }

    void svgCarriesTheSamePrimitives()
    {
        const QString svg = EmblemSvg();
        QXmlStreamReader reader(svg);
        int rectangles = 0;
        QString pins;
        while (!reader.atEnd()) {
            // Only start tags are counted, so end tags and text do not count twice.
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == QStringLiteral("rect"))
                ++rectangles;
            if (reader.name() == QStringLiteral("path"))
                pins = reader.attributes().value(QStringLiteral("d")).toString();
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QCOMPARE(rectangles, 3);
        // The pins' path data must contain twelve move-to commands.
        QCOMPARE(pins.count(QLatin1Char('M')), 12);
        // Matched as raw substrings, so attribute order, spacing and number formatting in the SVG
        // must stay exactly as written.
        const char* const parts[] = {
            "viewBox=\"0 0 32 32\"",
            "rx=\"6\" fill=\"#14191c\"",
            "stroke-width=\"2.2\"",
            "stroke-width=\"2\"",
            "x=\"12.5\" y=\"12.5\" width=\"7\" height=\"7\" fill=\"#e58a52\"",
        };
        for (const char* part : parts)
            QVERIFY2(svg.contains(QLatin1String(part)), part);
    }
};

}  // namespace byteloom

// QTEST_MAIN creates the QApplication that the widget tests need, then runs each private slot. The
// moc include is required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(byteloom::AboutBoxTest)
#include "AboutBoxTest.moc"
