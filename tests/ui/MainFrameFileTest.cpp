// New, Open, Save, closing, dropped files, the title and the status panes,
// through the main window with scripted answers instead of dialogs.
#include "core/app/FileCommands.h"
#include "core/app/RecentFileList.h"
#include "core/app/StatusPaneLayout.h"
#include "core/commands/CommandId.h"
#include "core/document/CHexDoc.h"
#include "ui/commands/CommandActions.h"
#include "ui/frame/CMainFrame.h"
#include "ui/frame/DialogPrompts.h"
#include "ui/frame/ProgressDialogReporter.h"
#include "ui/frame/StatusBarPanes.h"
#include "ui/view/CHexView.h"

#include "support/MainFrameFixture.h"
#include "support/ModalDialogDriver.h"
#include "support/WaitLimits.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <array>
#include <cstdio>
#include <memory>
#include <utility>

namespace byteloom {

class MainFrameFileTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<testing::MainFrameFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // Pane 0 is the message pane, which starts as "Ready"; panes 1 to 4 start with their widest
    // sample texts.
    void statusPanesStartWithTheirTemplatesAndWidths()
    {
        // The widths are taken at the frame's own logical DPI, so this comparison holds on any
        // screen.
        const auto widths = StatusPaneWidths(m_fixture->frame->logicalDpiX());
        const QStringList texts = {"Offset: 0x0000000000 (0000000000)", "Selection: 0000000000 bytes",
                                   "Size: 0000000000 bytes", "OVERWRITE"};
        QCOMPARE(m_fixture->frame->StatusPanes().Pane(0)->text(), QStringLiteral("Ready"));
        // The message pane is checked only by its minimum width, while the indicator panes below
        // are checked by their exact width.
        QCOMPARE(m_fixture->frame->StatusPanes().Pane(0)->minimumWidth(), widths[0]);
        for (int index = 1; index < StatusPaneCount; ++index) {
            // texts[index - 1] lines up with pane index because the list starts at pane 1.
            QCOMPARE(m_fixture->frame->StatusPanes().Pane(index)->text(), texts[index - 1]);
            QCOMPARE(m_fixture->frame->StatusPanes().Pane(index)->width(), widths[static_cast<std::size_t>(index)]);
        }
    }

    void statusPaneWidthsScaleWithTheDpi()
    {
        using Widths = std::array<int, StatusPaneCount>;
        // These are the widths at 96 DPI, pane 0 first; any other DPI scales each one by dpi / 96.
        const Widths at96{120, 200, 280, 170, 80};
        QCOMPARE(StatusPaneWidths(96), at96);
        // At 120 DPI the factor is 1.25: 120 → 150, 200 → 250, 280 → 350, 170 → 212.5 → 213, and
        // 80 → 100.
        QCOMPARE(StatusPaneWidths(120), (Widths{150, 250, 350, 213, 100}));  // 212.5 rounds up
        // At 144 DPI the factor is 1.5, and every width comes out whole.
        QCOMPARE(StatusPaneWidths(144), (Widths{180, 300, 420, 255, 120}));
        // A DPI the system does not know draws as at 96.
        QCOMPARE(StatusPaneWidths(0), at96);
    }

    void openingThroughTheFrameShowsTheFileInTitleAndStatus()
    {
        const QString path = m_fixture->WriteFile("sample.bin", QByteArray(300, 'x'));
        // The scripted prompts answer the Open question with this path, so the command opens the
        // file without any dialog appearing.
        m_fixture->prompts.openPath = path.toStdString();
        Trigger(ID_FILE_OPEN);

        QCOMPARE(m_fixture->document.Size(), 300);
        QCOMPARE(m_fixture->frame->windowTitle(), QStringLiteral("sample.bin - Byteloom"));
        // A freshly opened file puts the caret at offset 0 with nothing selected, and the size
        // pane counts all 300 bytes.
        QCOMPARE(PaneTexts(), (QStringList{"Offset: 0x0 (0)", "No selection", "Size: 300 bytes", "OVERWRITE"}));
        // front() is the most recently added entry.
        QCOMPARE(QString::fromStdString(m_fixture->recentFiles.Entries().front()), path);
    }

    void titleMarksUnsavedChangesAndSaveWritesThem()
    {
        // A new fixture's document has no path and no changes yet.
        QCOMPARE(m_fixture->frame->windowTitle(), QStringLiteral("Untitled - Byteloom"));
        const std::uint8_t bytes[] = {0xDE, 0xAD};
        // Inserting two bytes marks the document modified: the title gains its leading asterisk
        // and the size pane follows at once, with no save or refresh call in between.
        m_fixture->document.ReplaceRange(0, 0, bytes, 2, false);
        QCOMPARE(m_fixture->frame->windowTitle(), QStringLiteral("*Untitled - Byteloom"));
        QCOMPARE(PaneTexts()[2], QStringLiteral("Size: 2 bytes"));

        // Qt replaces "[*]" in window titles with its modified mark, so this name checks that the
        // frame shows file names literally.
        const QString path = m_fixture->folder.filePath(QStringLiteral("saved[*].bin"));
        m_fixture->prompts.savePath = path.toStdString();
        // An untitled document has no path, so Save first asks for one through the prompts;
        // suggestedSavePaths records the name that was offered.
        Trigger(ID_FILE_SAVE);
        // A "[*]" in a file name is shown as written, not taken for Qt's modified mark.
        m_fixture->frame->winId();
        QCOMPARE(m_fixture->frame->windowHandle()->title(), QStringLiteral("saved[*].bin - Byteloom"));
        QCOMPARE(testing::MainFrameFixture::ReadFile(path), QByteArray("\xDE\xAD", 2));
        // Exactly one save path was asked for, and "Untitled" was the suggestion.
        QCOMPARE(m_fixture->prompts.suggestedSavePaths, std::vector<std::string>{"Untitled"});
    }

    void anEmptyFileOpensTakesTypedBytesAtItsEndAndSavesThem()
    {
        // The fixture writes the bytes under this name and opens them; an empty QByteArray gives a
        // zero-byte file.
        QVERIFY(m_fixture->Open(QByteArray(), QStringLiteral("empty.bin")));
        CMainFrame& frame = *m_fixture->frame;
        QCOMPARE(frame.windowTitle(), QStringLiteral("empty.bin - Byteloom"));
        const QStringList untouched{"Offset: 0x0 (0)", "No selection", "Size: 0 bytes", "OVERWRITE"};
        QCOMPARE(PaneTexts(), untouched);

        // Keys reach the view only once the window is shown and the view has focus.
        m_fixture->ShowAndFocus();
        CHexView* view = frame.View();
        // Nowhere to go and nothing to delete: every key leaves the caret at 0.
        const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_Right, Qt::NoModifier},     {Qt::Key_End, Qt::ControlModifier},
            {Qt::Key_PageDown, Qt::NoModifier},  {Qt::Key_Down, Qt::ShiftModifier},
            {Qt::Key_Delete, Qt::NoModifier},    {Qt::Key_Backspace, Qt::NoModifier}};
        // Each key is checked on its own, so a caret move or deletion by any one of them fails at
        // that key.
        for (const auto& [key, modifiers] : keys) {
            QTest::keyClick(view, key, modifiers);
            QCOMPARE(PaneTexts(), untouched);
        }
        // Typing at the end appends, in overwrite mode too.
        QTest::keyClicks(view, QStringLiteral("4a7"));
        // Tracing "4a7": 4 and a fill the first byte as 0x4A and move the caret to offset 1; 7
        // starts a second byte, 0x70, at the end, and the caret stays on offset 1 waiting for its
        // low nibble.
        QCOMPARE(PaneTexts(), (QStringList{"Offset: 0x1 (1)", "No selection", "Size: 2 bytes", "OVERWRITE"}));
        QCOMPARE(frame.windowTitle(), QStringLiteral("*empty.bin - Byteloom"));

        // The document now has a path, so Save writes straight to it without asking.
        Trigger(ID_FILE_SAVE);
        QCOMPARE(testing::MainFrameFixture::ReadFile(m_fixture->path), QByteArray("\x4A\x70", 2));
        QCOMPARE(frame.windowTitle(), QStringLiteral("empty.bin - Byteloom"));
        // No message of any kind was shown during the whole sequence.
        QVERIFY(m_fixture->messages.shown.empty());
    }

    void newAsksBeforeDroppingChangesAndStartsOver()
    {
        const QString path = m_fixture->WriteFile("data.bin", QByteArray("abc"));
        QVERIFY(m_fixture->OpenPath(path.toStdString()));
        const std::uint8_t byte = 0x00;
        // Any change marks the document modified, which is what makes New ask before going on.
        m_fixture->document.ReplaceRange(3, 0, &byte, 1, false);

        m_fixture->prompts.saveChangesAnswer = SaveChangesAnswer::Cancel;
        // Cancel keeps the document as it was: still modified, with exactly one question asked,
        // naming the file.
        Trigger(ID_FILE_NEW);
        QCOMPARE(m_fixture->frame->windowTitle(), QStringLiteral("*data.bin - Byteloom"));
        QCOMPARE(m_fixture->prompts.questions, std::vector<std::string>{"Save changes to data.bin?"});

        m_fixture->prompts.saveChangesAnswer = SaveChangesAnswer::No;
        // No drops the change without writing it: the file on disk keeps its three bytes, and the
        // frame starts an empty untitled document.
        Trigger(ID_FILE_NEW);
        QCOMPARE(m_fixture->frame->windowTitle(), QStringLiteral("Untitled - Byteloom"));
        QCOMPARE(PaneTexts()[2], QStringLiteral("Size: 0 bytes"));
        QCOMPARE(testing::MainFrameFixture::ReadFile(path), QByteArray("abc"));
    }

    void closingAModifiedDocumentAsksAndCancelKeepsTheWindow()
    {
        // The exit and close paths act on a shown window, so the test waits until it is exposed.
        m_fixture->frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fixture->frame.get(), testing::kEventWaitMs));
        const std::uint8_t byte = 0x01;
        m_fixture->document.ReplaceRange(0, 0, &byte, 1, false);

        m_fixture->prompts.saveChangesAnswer = SaveChangesAnswer::Cancel;
        Trigger(ID_APP_EXIT);
        QVERIFY(m_fixture->frame->isVisible());
        // The count compares against 1U because size() of a std::vector is unsigned.
        QCOMPARE(m_fixture->prompts.questions.size(), 1U);

        m_fixture->prompts.saveChangesAnswer = SaveChangesAnswer::No;
        // close() asks the same question; the answer No lets it return true and hide the window.
        QVERIFY(m_fixture->frame->close());
        QVERIFY(!m_fixture->frame->isVisible());
    }

    void droppedFilesOpenOneAfterAnother()
    {
        const QString first = m_fixture->WriteFile("first.bin", QByteArray(5, 'a'));
        const QString second = m_fixture->WriteFile("second.bin", QByteArray(7, 'b'));
        QMimeData mime;
        // Two local files and a web address; the web address is not a local file and is not
        // opened, as the final count of two recent entries shows.
        mime.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second), QUrl("https://example.org/x")});
        // The frame receives drag and drop events only while it accepts drops.
        m_fixture->frame->setAcceptDrops(true);

        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_fixture->frame.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_fixture->frame.get(), &drop);

        // The files open after the drop event returns, so the title is polled until the last
        // file's name shows.
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->frame->windowTitle(), QStringLiteral("second.bin - Byteloom"),
                                  testing::kEventWaitMs);
        QCOMPARE(m_fixture->document.Size(), 7);
        // Each local file was opened once and added to the recent list; second.bin is the newest,
        // which leaves first.bin at index 1.
        QCOMPARE(m_fixture->recentFiles.Entries().size(), 2U);
        QCOMPARE(QString::fromStdString(m_fixture->recentFiles.Entries()[1]), first);

        QMimeData web;
        web.setUrls({QUrl("https://example.org/x")});
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
        // Events start out accepted, so calling ignore() first lets the check below show that the
        // frame refused the web-only drag.
        refused.ignore();
        QCoreApplication::sendEvent(m_fixture->frame.get(), &refused);
        QVERIFY(!refused.isAccepted());
    }

    void aDroppedNameThatIsNotUtf8OpensByItsBytes()
    {
        // The URL of a file manager carries such a name percent-encoded.
        const std::string path = m_fixture->folder.path().toStdString() + "/\xFF\xFE 1.bin";
        // The file is written under a plain name and then renamed by its raw bytes with ::rename,
        // because the target name cannot pass through a QString.
        const QString standIn = m_fixture->WriteFile("stand-in.bin", QByteArray(3, 'c'));
        QCOMPARE(::rename(QFile::encodeName(standIn).constData(), path.c_str()), 0);
        QMimeData mime;
        // toPercentEncoding("/") keeps the slashes and encodes the high bytes and the space, so
        // the URL carries the name's exact bytes.
        mime.setUrls({QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"))});
        m_fixture->frame->setAcceptDrops(true);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_fixture->frame.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_fixture->frame.get(), &drop);

        // The title shows each invalid byte as U+FFFD, while the document path and the recent
        // entry keep the original bytes.
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->frame->windowTitle(), QStringLiteral("\uFFFD\uFFFD 1.bin - Byteloom"),
                                  testing::kEventWaitMs);
        QCOMPARE(m_fixture->document.PathName(), path);
        QCOMPARE(m_fixture->document.Size(), 3);
        QCOMPARE(m_fixture->recentFiles.Entries().front(), path);
        QVERIFY(m_fixture->messages.shown.empty());
    }

    void aRecentFileReopensFromItsMenuEntry()
    {
        const QString first = m_fixture->WriteFile("first.bin", QByteArray(5, 'a'));
        const QString second = m_fixture->WriteFile("second.bin", QByteArray(7, 'b'));
        // Opening first.bin and then second.bin leaves second.bin at the front of the recent list.
        for (const QString& path : {first, second}) {
            m_fixture->prompts.openPath = path.toStdString();
            Trigger(ID_FILE_OPEN);
        }
        // ID_FILE_MRU_FIRST + 1 is the second recent entry, first.bin.
        Trigger(ID_FILE_MRU_FIRST + 1);
        QCOMPARE(m_fixture->frame->windowTitle(), QStringLiteral("first.bin - Byteloom"));
        // Reopening an entry moves it to the front.
        QCOMPARE(QString::fromStdString(m_fixture->recentFiles.Entries()[0]), first);
    }

    void theSaveQuestionOffersYesNoAndCancel()
    {
        // This is a real DialogPrompts rather than the fixture's scripted one, so an actual
        // message box opens.
        DialogPrompts prompts(m_fixture->frame.get());
        struct Case {
            QMessageBox::StandardButton button;  // NoButton: the Escape key
            SaveChangesAnswer expected;
        };
        // Escape is expected to answer Cancel, the same as the Cancel button.
        const QList<Case> cases = {{QMessageBox::Yes, SaveChangesAnswer::Yes},
                                   {QMessageBox::No, SaveChangesAnswer::No},
                                   {QMessageBox::Cancel, SaveChangesAnswer::Cancel},
                                   {QMessageBox::NoButton, SaveChangesAnswer::Cancel}};
        for (const Case& testCase : cases) {
            QString title;
            QString text;
            QMessageBox::StandardButtons buttons;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            // NextDialog runs its handler on the next QMessageBox that opens, while AskSaveChanges
            // waits inside it; the handler records the box's look before answering.
            testing::NextDialog<QMessageBox> answer([&](QMessageBox& box) {
                title = box.windowTitle();
                icon = box.icon();
                text = box.text();
                buttons = box.standardButtons();
                if (testCase.button == QMessageBox::NoButton)
                    QTest::keyClick(&box, Qt::Key_Escape);
                else
                    box.button(testCase.button)->click();
            });
            QCOMPARE(prompts.AskSaveChanges("Save changes to data.bin?"), testCase.expected);
            // Check confirms that the handler ran, so the recorded fields below are real.
            QVERIFY(answer.Check());
            QCOMPARE(title, QStringLiteral("Byteloom"));
            QCOMPARE(text, QStringLiteral("Save changes to data.bin?"));
            QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            QCOMPARE(icon, QMessageBox::Question);
        }
    }

    void fileDialogsAreTitledOpenAndSaveAsAndOfferAllFiles()
    {
        DialogPrompts prompts(m_fixture->frame.get());
        const QString existing = m_fixture->WriteFile("existing.bin", QByteArray("x"));
        QString title;
        QStringList filters;
        // The name is typed rather than set with selectFile(), for the reason given at
        // TypeFileName.
        testing::NextDialog<QFileDialog> openAnswer([&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            filters = dialog.nameFilters();
            TypeFileName(dialog, existing);
            // accept() is called through QDialog, where it is public; the virtual call still runs
            // QFileDialog's own override.
            static_cast<QDialog&>(dialog).accept();
        });
        QCOMPARE(prompts.AskOpenPath(), std::optional<std::string>(existing.toStdString()));
        QVERIFY(openAnswer.Check());
        // LeftOpen() being false shows that accepting closed the dialog.
        QVERIFY(!openAnswer.LeftOpen());
        QCOMPARE(title, QStringLiteral("Open"));
        QCOMPARE(filters, QStringList{QStringLiteral("All Files (*)")});

        QStringList selected;
        testing::NextDialog<QFileDialog> saveAnswer([&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            filters = dialog.nameFilters();
            selected = dialog.selectedFiles();
            dialog.reject();
        });
        // Rejecting Save As gives an empty optional.
        QCOMPARE(prompts.AskSavePath(existing.toStdString()), std::optional<std::string>());
        QVERIFY(saveAnswer.Check());
        QCOMPARE(title, QStringLiteral("Save As"));
        QCOMPARE(filters, QStringList{QStringLiteral("All Files (*)")});
        // The path passed to AskSavePath is preselected in the dialog.
        QCOMPARE(selected, QStringList{existing});
    }

    void aFileDialogGivesBackTheBytesOfANameThatIsNotUtf8()
    {
        // The dialog lists such a name with replacement characters; accepting
        // it must still name the file on disk, not one spelt with them.
        DialogPrompts prompts(m_fixture->frame.get());
        const std::string path = m_fixture->folder.path().toStdString() + "/\xE9t\xE9.bin";
        const QString standIn = m_fixture->WriteFile("stand-in.bin", QByteArray("x"));
        QCOMPARE(::rename(QFile::encodeName(standIn).constData(), path.c_str()), 0);
        QString suggested;
        testing::NextDialog<QFileDialog> answer([&](QFileDialog& dialog) {
            // This records the name the dialog preselected, as it displays it.
            suggested = dialog.selectedFiles().value(0);
            static_cast<QDialog&>(dialog).accept();
        });
        // Accepting returns the exact original bytes, not the displayed spelling.
        QCOMPARE(prompts.AskSavePath(path), std::optional<std::string>(path));
        QVERIFY(answer.Check());
        // The dialog shows each of the two invalid bytes as U+FFFD.
        QCOMPARE(suggested, m_fixture->folder.path() + QStringLiteral("/\uFFFDt\uFFFD.bin"));
    }

    void progressDialogReportsAndCancels()
    {
        ProgressDialogReporter reporter(m_fixture->frame.get(), QStringLiteral("Opening big.bin..."));
        // The reporter shows its dialog as soon as it is constructed.
        QVERIFY(reporter.Dialog().isVisible());
        QCOMPARE(reporter.Dialog().labelText(), QStringLiteral("Opening big.bin..."));
        // Both values exceed a 32-bit int; 3 GiB of 6 GiB is half, which shows as 500, so the bar
        // runs from 0 to 1000. Report returns true while the user has not cancelled.
        QVERIFY(reporter.Report(std::int64_t{3} << 30, std::int64_t{6} << 30));
        QCOMPARE(reporter.Dialog().value(), 500);
        reporter.Dialog().cancel();
        // After cancel(), Report returns false, which tells the caller to stop.
        QVERIFY(!reporter.Report(std::int64_t{4} << 30, std::int64_t{6} << 30));
    }

private:
    // Puts `path` into a file dialog's name box as a user types it there. The
    // box has the keyboard once the dialog is active, and from then on
    // QFileDialog::selectFile() leaves its text alone, so as not to overwrite
    // what the user is typing: an answer through selectFile() worked only when
    // it came before the dialog's activation, and on a busy machine it may
    // come after, leaving the dialog open with nothing chosen.
    static void TypeFileName(QFileDialog& dialog, const QString& path)
    {
        const auto nameBox = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
        if (QTest::qWaitFor([&] { return dialog.isActiveWindow() && nameBox() != nullptr; }, testing::kEventWaitMs))
            nameBox()->setText(path);
    }
    // Looks up the frame's QAction for the command id. Checking that it is enabled first makes a
    // disabled command fail right here, instead of its trigger silently doing nothing in Qt.
    void Trigger(int commandId)
    {
        QAction* action = m_fixture->frame->Commands().Action(commandId);
        QVERIFY(action != nullptr);
        QVERIFY(action->isEnabled());
        action->trigger();
    }
    // Skips pane 0, the message pane, so index 0 is the offset pane and index 2 is the size pane.
    QStringList PaneTexts() const
    {
        QStringList texts;
        for (int index = 1; index < StatusPaneCount; ++index)
            texts.append(m_fixture->Pane(index));
        return texts;
    }

    // Recreated for each test by init() and destroyed by cleanup().
    std::unique_ptr<testing::MainFrameFixture> m_fixture;
};

}  // namespace byteloom

// QTEST_MAIN creates the QApplication and runs each private slot as a test, with init() before it
// and cleanup() after it.
QTEST_MAIN(byteloom::MainFrameFileTest)
#include "MainFrameFileTest.moc"
