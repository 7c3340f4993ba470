// File names that look like markup, through the real window with its real
// message boxes, questions and progress dialog: every one shows the whole
// text as written, never as rich text that could hide the rest of it.
#include "core/commands/CommandId.h"
#include "ui/commands/CommandActions.h"

#include "support/MainFrameFixture.h"
#include "support/ModalDialogDriver.h"
#include "support/WaitLimits.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>

namespace byteloom {

namespace {

// A name that opens a comment, and one that turns the text after it white.
const QStringList MarkupNames = {QStringLiteral("<b>x<!--y.bin"), QStringLiteral("<font color=white>hidden.bin")};

// What a box showed, and how.
struct ShownText {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextFormat labelFormat = Qt::AutoText;
};

ShownText ShownBy(QMessageBox& box)
{
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    // The label is looked up by the object name Qt gives it; if it is not found, AutoText is
    // recorded, which VerifyPlain rejects, so a missing label fails the test instead of passing
    // unchecked.
    return {box.text(), box.textFormat(), label != nullptr ? label->textFormat() : Qt::AutoText};
}

// Records the label of every progress dialog as it is shown.
class ProgressDialogWatch : public QObject {
public:
    // The filter is installed on the application object, so it sees events for every object and
    // catches dialogs created deep inside an open command without needing a handle to them; the
    // destructor removes it again.
    ProgressDialogWatch() { qApp->installEventFilter(this); }
    ~ProgressDialogWatch() override { qApp->removeEventFilter(this); }
    // Copying is deleted because the filter is registered for this one object's address.
    ProgressDialogWatch(const ProgressDialogWatch&) = delete;
    ProgressDialogWatch& operator=(const ProgressDialogWatch&) = delete;

    // One entry per Show event, in order, so a dialog shown twice adds two entries and fails the
    // size check.
    QList<ShownText> shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // qobject_cast yields null for every other kind of object, so only progress dialogs are
        // recorded.
        auto* dialog = qobject_cast<QProgressDialog*>(watched);
        if (dialog != nullptr && event->type() == QEvent::Show) {
            // Both formats stay AutoText unless a child label carries exactly the label text, so a
            // label that altered or cut the name fails VerifyPlain.
            ShownText seen{dialog->labelText(), Qt::AutoText, Qt::AutoText};
            // The dialog's label is not exposed directly, so it is matched by text among the
            // children; if several match, the last one's format is kept.
            for (const QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->text() == seen.text)
                    seen.format = seen.labelFormat = label->textFormat();
            }
            shown.append(seen);
        }
        // Returning false lets every event, including the Show, go on as normal.
        return false;
    }
};

}  // namespace

class MarkupFileNameTest : public QObject {
    Q_OBJECT

    // The window with its own dialogs and message boxes.
    struct RealWindow : testing::MainFrameFixture {
        RealWindow() : MainFrameFixture(Clipboard::Fake, Dialogs::Real)
        {
            // The window is shown and activated because the reload question waits for an active
            // window.
            frame->show();
            frame->activateWindow();
        }
        void TypeAByte()
        {
            const std::uint8_t byte = 0x41;
            // Replacing the first byte marks the document modified, which is what makes the save
            // and reload questions appear.
            document.ReplaceRange(0, 1, &byte, 1, false);
        }
    };

    // PlainText is required, not just the text: under AutoText a name like "<b>x<!--y.bin" could
    // be taken as rich text and part of it hidden.
    static void VerifyPlain(const ShownText& shown, const QString& expected)
    {
        QCOMPARE(shown.text, expected);
        QCOMPARE(shown.format, Qt::PlainText);
        QCOMPARE(shown.labelFormat, Qt::PlainText);
    }

private slots:
    void theSaveChangesQuestionShowsTheNameAsText()
    {
        for (const QString& name : MarkupNames) {
            // A fresh window for each name, so one name's open file or edit does not carry into
            // the next.
            RealWindow window;
            QVERIFY(window.OpenPath(window.WriteFile(name, "data").toStdString()));
            window.TypeAByte();
            ShownText shown;
            testing::NextDialog<QMessageBox> answer([&](QMessageBox& box) {
                shown = ShownBy(box);
                // Rejecting answers the question, and the later check that the document is still
                // modified shows the edit was not discarded.
                testing::PressButton(box, QDialogButtonBox::RejectRole);
            });
            window.frame->Commands().Action(ID_FILE_NEW)->trigger();
            QVERIFY(answer.Check());
            VerifyPlain(shown, QStringLiteral("Save changes to ") + name + QLatin1Char('?'));
            // A failed QCOMPARE inside VerifyPlain returns only from that helper, so the failure
            // is checked here to stop the loop.
            if (QTest::currentTestFailed())
                return;
            QVERIFY(window.document.IsModified());
        }
    }

    void theReloadQuestionShowsTheNameAndTheWarningAsText()
    {
        for (const QString& name : MarkupNames) {
            RealWindow window;
            const QString path = window.WriteFile(name, "data");
            QVERIFY(window.OpenPath(path.toStdString()));
            window.TypeAByte();
            // The question waits for the window to be active.
            QTRY_VERIFY_WITH_TIMEOUT(window.frame->isActiveWindow(), testing::kEventWaitMs);
            ShownText shown;
            testing::NextDialog<QMessageBox> answer([&](QMessageBox& box) {
                shown = ShownBy(box);
                // The escape button declines the reload.
                box.escapeButton()->click();
            });
            // Rewriting the opened file from outside; the same path coming back confirms it hit
            // the open document.
            QCOMPARE(window.WriteFile(name, "changed elsewhere"), path);
            // Here the question follows the file change rather than a command triggered by the
            // test.
            QVERIFY(answer.Wait());
            VerifyPlain(shown, name + QStringLiteral(" has been changed by another program. Reload it?\n\n"
                                                     "Your changes will be lost if you reload."));
            if (QTest::currentTestFailed())
                return;
            // "data" with one byte replaced is still 4 bytes, while the rewritten file holds 17,
            // so 4 shows the document was not reloaded.
            QCOMPARE(window.document.Size(), 4);
        }
    }

    void aFailedOpenNamesTheFileAsText()
    {
        for (const QString& name : MarkupNames) {
            RealWindow window;
            // The path is never written, so the open fails with "No such file or directory".
            const QString path = window.folder.filePath(name);
            ShownText shown;
            testing::NextDialog<QMessageBox> answer([&](QMessageBox& box) {
                shown = ShownBy(box);
                testing::PressButton(box, QDialogButtonBox::AcceptRole);
            });
            QVERIFY(!window.OpenPath(path.toStdString()));
            QVERIFY(answer.Check());
            VerifyPlain(shown, QStringLiteral("Failed to open document.\n\n") + path +
                                   QStringLiteral(": No such file or directory"));
            if (QTest::currentTestFailed())
                return;
        }
    }

    void theProgressDialogNamesTheFileAsText()
    {
        for (const QString& name : MarkupNames) {
            RealWindow window;
            // A threshold of 0 makes the progress dialog appear even for this 4-byte file.
            window.frame->Files().SetProgressThreshold(0);
            // Created after the window, so it sees only dialogs shown by the open below.
            ProgressDialogWatch watch;
            QVERIFY(window.OpenPath(window.WriteFile(name, "data").toStdString()));
            QCOMPARE(watch.shown.size(), 1);
            VerifyPlain(watch.shown[0], QStringLiteral("Opening ") + name + QStringLiteral("..."));
            if (QTest::currentTestFailed())
                return;
        }
    }
};

}  // namespace byteloom

QTEST_MAIN(byteloom::MarkupFileNameTest)
#include "MarkupFileNameTest.moc"
