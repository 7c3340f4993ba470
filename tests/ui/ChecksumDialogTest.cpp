// Tools > Checksums in the real main window: the values it shows for the
// whole file and for a selection, and the Copy buttons.
#include "support/ModalDialogDriver.h"
#include "support/MainFrameFixture.h"

#include "core/checksum/ChecksumKind.h"
#include "core/commands/CommandId.h"
#include "ui/checksum/CChecksumDlg.h"
#include "ui/checksum/ChecksumController.h"
#include "ui/commands/CommandActions.h"

#include <QAction>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace byteloom {

namespace {

using testing::AnswerDialog;
using testing::DialogOutcome;
using testing::MainFrameFixture;

// Builds 300 bytes from index * 7 + 3, each cut to a char, so the values wrap: index 0 gives 3 and
// index 37 gives 262, stored as 6. The count of 300 is what the "Whole document (300 bytes)" label
// below expects.
QByteArray SampleBytes()
{
    QByteArray bytes;
    for (int index = 0; index < 300; ++index)
        bytes.append(static_cast<char>(index * 7 + 3));
    return bytes;
}

// Qt's own SHA-256, as a check on the program's that does not share its code.
QString Sha256Of(const QByteArray& bytes)
{
    // toHex yields 64 lowercase hex digits for SHA-256, so the dialog's box must show the same
    // case to compare equal.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The texts of the dialog's labels that show as plain text: a label that
// would read its text as markup is left out, and the test misses its text.
QStringList LabelTexts(const QDialog& dialog)
{
    QStringList texts;
    // findChildren searches the whole widget tree below the dialog, not only its direct children,
    // so labels nested in inner widgets are found too.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->textFormat() == Qt::PlainText)
            texts.append(label->text());
    return texts;
}

}  // namespace

class ChecksumDialogTest : public QObject {
    Q_OBJECT

private slots:
    void theWholeFilesSha256ShowsAndItsCopyButtonPutsItOnTheClipboard()
    {
        MainFrameFixture fixture;
        const QByteArray bytes = SampleBytes();
        QVERIFY(fixture.Open(bytes));
        const QString expected = Sha256Of(bytes);
        // AnswerDialog runs the first lambda to open the dialog and the second while it is shown;
        // the outcome records whether it appeared and whether it was still open afterwards.
        const DialogOutcome outcome = AnswerDialog<CChecksumDlg>(
            [&] { fixture.frame->Commands().Action(ID_TOOLS_CHECKSUMS)->trigger(); },
            [&](CChecksumDlg& dialog) {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Checksums"));
                QVERIFY(LabelTexts(dialog).contains(QStringLiteral("Whole document (300 bytes)")));
                QVERIFY(LabelTexts(dialog).contains(QStringLiteral("SHA-256:")));
                QLineEdit* box = dialog.ValueBox(ChecksumKind::Sha256);
                QVERIFY(box != nullptr);
                QCOMPARE(box->text(), expected);
                QVERIFY(box->isReadOnly());
                // There is no second implementation of this sum to check against, so only the
                // length of its text, 16 characters, is checked.
                QVERIFY(dialog.ValueBox(ChecksumKind::Xxh3) != nullptr);
                QCOMPARE(dialog.ValueBox(ChecksumKind::Xxh3)->text().size(), 16);
                QTest::mouseClick(dialog.CopyButton(ChecksumKind::Sha256), Qt::LeftButton);
                // The fixture's clipboard keeps the last text written as a std::string, hence the
                // conversion before comparing.
                QCOMPARE(QString::fromStdString(fixture.clipboard.written), expected);
                // Copying must not close the dialog; the reject() below ends it, which is why
                // LeftOpen is false afterwards.
                QVERIFY(dialog.isVisible());
                dialog.reject();
            });
        QVERIFY(outcome.Shown);
        QVERIFY(!outcome.LeftOpen);
        // One click gives one write: the Copy button must write to the clipboard exactly once.
        QCOMPARE(fixture.clipboard.writes, 1);
    }

    void theCommandIsOffWhileTheDocumentIsEmpty()
    {
        MainFrameFixture fixture;
        QAction* checksums = fixture.frame->Commands().Action(ID_TOOLS_CHECKSUMS);
        // With no file opened the document has no bytes, so the command starts disabled.
        QVERIFY(!checksums->isEnabled());
        QVERIFY(fixture.Open(QByteArray("abc")));
        QVERIFY(checksums->isEnabled());
        // Replacing all three bytes with zero bytes empties the document, and the action must
        // follow at once.
        fixture.document.ReplaceRange(0, 3, nullptr, 0, false);
        QVERIFY(!checksums->isEnabled());
    }

    void aSelectionIsSummedAloneAndNamedByItsOffsets()
    {
        MainFrameFixture fixture;
        const QByteArray bytes = SampleBytes();
        QVERIFY(fixture.Open(bytes));
        // Both ends are inclusive: 0x10 to 0x1F is 16 bytes, which is why the expected sum is over
        // bytes.mid(0x10, 16) and the label reads 16 bytes.
        fixture.frame->View()->Model().SetSelection(0x10, 0x1F);
        const DialogOutcome outcome = AnswerDialog<CChecksumDlg>(
            [&] { fixture.frame->Commands().Action(ID_TOOLS_CHECKSUMS)->trigger(); },
            [&](CChecksumDlg& dialog) {
                QVERIFY(LabelTexts(dialog).contains(QStringLiteral("Selection: 0x10\u20130x1F (16 bytes)")));
                QCOMPARE(dialog.ValueBox(ChecksumKind::Sha256)->text(), Sha256Of(bytes.mid(0x10, 16)));
                dialog.reject();
            });
        QVERIFY(outcome.Shown);
    }

    void cancellingTheProgressOfALongRunShowsNoValues()
    {
        MainFrameFixture fixture;
        // A copy limit of 0 keeps the bytes in the file rather than in memory, as ReadsFromFile
        // confirms, so summing must read 200 MiB and runs long enough for a progress prompt.
        fixture.document.SetMemoryCopyLimit(0);
        const QString path = fixture.folder.filePath(QStringLiteral("sparse.bin"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // resize on a new empty file extends it with zero bytes, which the second run below
            // relies on.
            QVERIFY(file.resize(std::int64_t{200} * 1024 * 1024));  // sparse: no disk
        }
        QVERIFY(fixture.OpenPath(path.toStdString()));
        QVERIFY(fixture.document.ReadsFromFile());
        // A zero delay makes the progress prompt appear at once, and the fixture's prompt, told to
        // cancel, cancels the run.
        ChecksumController::SetProgressDelay(std::chrono::milliseconds{0});
        fixture.prompts.cancelProgress = true;
        const bool opened =
            testing::OpensDialog([&] { fixture.frame->Commands().Action(ID_TOOLS_CHECKSUMS)->trigger(); });
        // Restored before the checks, so a failing QVERIFY, which returns from the test, cannot
        // leave the shared delay at zero for the tests after it.
        ChecksumController::SetProgressDelay(ChecksumController::kDefaultProgressDelay);
        QVERIFY(!opened);
        QCOMPARE(fixture.prompts.progressTitles, std::vector<std::string>{"Computing checksums..."});
        // A cancelled run shows neither the dialog nor any message.
        QVERIFY(fixture.messages.shown.empty());

        // The next run, not cancelled, is not held up by the one before.
        fixture.prompts.cancelProgress = false;
        // 0 to 0xFFF is 4096 bytes; the resized file holds only zeros, so the expected sum is that
        // of 0x1000 zero bytes.
        fixture.frame->View()->Model().SetSelection(0, 0xFFF);
        const DialogOutcome second = AnswerDialog<CChecksumDlg>(
            [&] { fixture.frame->Commands().Action(ID_TOOLS_CHECKSUMS)->trigger(); },
            [&](CChecksumDlg& dialog) {
                QCOMPARE(dialog.ValueBox(ChecksumKind::Sha256)->text(), Sha256Of(QByteArray(0x1000, '\0')));
                dialog.reject();
            });
        QVERIFY(second.Shown);
    }

    void aClipboardThatCannotBeWrittenIsSaid()
    {
        MainFrameFixture fixture;
        QVERIFY(fixture.Open(SampleBytes()));
        // Every clipboard write now fails, and the single click below must end in exactly one
        // message.
        fixture.clipboard.failWrites = true;
        AnswerDialog<CChecksumDlg>([&] { fixture.frame->Commands().Action(ID_TOOLS_CHECKSUMS)->trigger(); },
                                   [&](CChecksumDlg& dialog) {
                                       QTest::mouseClick(dialog.CopyButton(ChecksumKind::Md5), Qt::LeftButton);
                                       dialog.reject();
                                   });
        QCOMPARE(fixture.messages.shown.size(), 1U);
        QCOMPARE(fixture.messages.shown[0].text, "Another program is using the clipboard. Try again in a moment.");
    }
};

}  // namespace byteloom

QTEST_MAIN(byteloom::ChecksumDialogTest)
#include "ChecksumDialogTest.moc"
