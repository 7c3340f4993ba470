// New, Open, Save, closing, dropped files, the title and the status panes,
// through the main window with scripted answers instead of dialogs.
#include "core/app/CommandId.h"
#include "core/app/RecentFileList.h"
#include "core/app/StatusPaneLayout.h"
#include "core/document/CHexDoc.h"
#include "ui/commands/CommandActions.h"
#include "core/app/FileCommands.h"
#include "ui/frame/CMainFrame.h"
#include "ui/frame/DialogPrompts.h"
#include "ui/frame/ProgressDialogReporter.h"
#include "ui/frame/StatusBarPanes.h"
#include "ui/view/CHexView.h"

#include "support/MemorySettings.h"
#include "support/RecordingMessages.h"
#include "support/ScriptedPrompts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

namespace byteloom {

namespace {

// Runs `answer` on the next modal dialog of type Dialog once it shows.
template <typename Dialog>
void AnswerNextDialog(std::function<void(Dialog*)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            AnswerNextDialog<Dialog>(answer);
            return;
        }
        answer(dialog);
    });
}

}  // namespace

class MainFrameFileTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_prompts = testing::ScriptedPrompts();
        m_messages.shown.clear();
        m_settings = testing::MemorySettings();
        m_document = std::make_unique<CHexDoc>();
        m_document->SetMessages(&m_messages);
        m_recentFiles = std::make_unique<RecentFileList>(m_settings);
        m_frame = std::make_unique<CMainFrame>(*m_document, m_settings, *m_recentFiles, FramePlatform{&m_prompts});
    }
    void cleanup()
    {
        m_frame.reset();
        m_recentFiles.reset();
        m_document.reset();
        // QTemporaryDir cannot remove names that are not UTF-8.
        std::filesystem::remove_all(QFile::encodeName(m_folder->path()).toStdString());
        m_folder.reset();
    }

    void statusPanesStartWithTheirTemplatesAndWidths()
    {
        const auto widths = StatusPaneWidths(m_frame->logicalDpiX());
        const QStringList texts = {"Offset: 0x0000000000 (0000000000)", "Selection: 0000000000 bytes",
                                   "Size: 0000000000 bytes", "OVERWRITE"};
        QCOMPARE(m_frame->StatusPanes().Pane(0)->text(), QStringLiteral("Ready"));
        QCOMPARE(m_frame->StatusPanes().Pane(0)->minimumWidth(), widths[0]);
        for (int index = 1; index < StatusPaneCount; ++index) {
            QCOMPARE(m_frame->StatusPanes().Pane(index)->text(), texts[index - 1]);
            QCOMPARE(m_frame->StatusPanes().Pane(index)->width(), widths[static_cast<std::size_t>(index)]);
        }
    }

    void openingThroughTheFrameShowsTheFileInTitleAndStatus()
    {
        const QString path = MakeFile("sample.bin", QByteArray(300, 'x'));
        m_prompts.openPath = path.toStdString();
        Trigger(ID_FILE_OPEN);

        QCOMPARE(m_document->Size(), 300);
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("sample.bin - Byteloom"));
        QCOMPARE(PaneTexts(), (QStringList{"Offset: 0x0 (0)", "No selection", "Size: 300 bytes", "OVERWRITE"}));
        QCOMPARE(QString::fromStdString(m_recentFiles->Entries().front()), path);
    }

    void titleMarksUnsavedChangesAndSaveWritesThem()
    {
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("Untitled - Byteloom"));
        const std::uint8_t bytes[] = {0xDE, 0xAD};
        m_document->ReplaceRange(0, 0, bytes, 2, false);
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("*Untitled - Byteloom"));
        QCOMPARE(PaneTexts()[2], QStringLiteral("Size: 2 bytes"));

        const QString path = m_folder->filePath(QStringLiteral("saved[*].bin"));
        m_prompts.savePath = path.toStdString();
        Trigger(ID_FILE_SAVE);
        // A "[*]" in a file name is shown as written, not taken for Qt's modified mark.
        m_frame->winId();
        QCOMPARE(m_frame->windowHandle()->title(), QStringLiteral("saved[*].bin - Byteloom"));
        QCOMPARE(ReadFile(path), QByteArray("\xDE\xAD", 2));
        QCOMPARE(m_prompts.suggestedSavePaths, std::vector<std::string>{"Untitled"});
    }

    void newAsksBeforeDroppingChangesAndStartsOver()
    {
        const QString path = MakeFile("data.bin", QByteArray("abc"));
        QVERIFY(m_frame->Files().OpenDocumentFile(path.toStdString()));
        const std::uint8_t byte = 0x00;
        m_document->ReplaceRange(3, 0, &byte, 1, false);

        m_prompts.saveChangesAnswer = SaveChangesAnswer::Cancel;
        Trigger(ID_FILE_NEW);
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("*data.bin - Byteloom"));
        QCOMPARE(m_prompts.questions, std::vector<std::string>{"Save changes to data.bin?"});

        m_prompts.saveChangesAnswer = SaveChangesAnswer::No;
        Trigger(ID_FILE_NEW);
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("Untitled - Byteloom"));
        QCOMPARE(PaneTexts()[2], QStringLiteral("Size: 0 bytes"));
        QCOMPARE(ReadFile(path), QByteArray("abc"));
    }

    void closingAModifiedDocumentAsksAndCancelKeepsTheWindow()
    {
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        const std::uint8_t byte = 0x01;
        m_document->ReplaceRange(0, 0, &byte, 1, false);

        m_prompts.saveChangesAnswer = SaveChangesAnswer::Cancel;
        Trigger(ID_APP_EXIT);
        QVERIFY(m_frame->isVisible());
        QCOMPARE(m_prompts.questions.size(), 1U);

        m_prompts.saveChangesAnswer = SaveChangesAnswer::No;
        QVERIFY(m_frame->close());
        QVERIFY(!m_frame->isVisible());
    }

    void droppedFilesOpenOneAfterAnother()
    {
        const QString first = MakeFile("first.bin", QByteArray(5, 'a'));
        const QString second = MakeFile("second.bin", QByteArray(7, 'b'));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second), QUrl("https://example.org/x")});
        m_frame->setAcceptDrops(true);

        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_frame.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_frame.get(), &drop);

        QTRY_COMPARE(m_frame->windowTitle(), QStringLiteral("second.bin - Byteloom"));
        QCOMPARE(m_document->Size(), 7);
        QCOMPARE(m_recentFiles->Entries().size(), 2U);
        QCOMPARE(QString::fromStdString(m_recentFiles->Entries()[1]), first);

        QMimeData web;
        web.setUrls({QUrl("https://example.org/x")});
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
        refused.ignore();
        QCoreApplication::sendEvent(m_frame.get(), &refused);
        QVERIFY(!refused.isAccepted());
    }

    void aDroppedNameThatIsNotUtf8OpensByItsBytes()
    {
        // The URL of a file manager carries such a name percent-encoded.
        const std::string path = m_folder->path().toStdString() + "/\xFF\xFE 1.bin";
        const QString standIn = MakeFile("stand-in.bin", QByteArray(3, 'c'));
        QCOMPARE(::rename(QFile::encodeName(standIn).constData(), path.c_str()), 0);
        QMimeData mime;
        mime.setUrls({QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"))});
        m_frame->setAcceptDrops(true);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_frame.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_frame.get(), &drop);

        QTRY_COMPARE(m_frame->windowTitle(), QStringLiteral("\uFFFD\uFFFD 1.bin - Byteloom"));
        QCOMPARE(m_document->PathName(), path);
        QCOMPARE(m_document->Size(), 3);
        QCOMPARE(m_recentFiles->Entries().front(), path);
        QVERIFY(m_messages.shown.empty());
    }

    void aRecentFileReopensFromItsMenuEntry()
    {
        const QString first = MakeFile("first.bin", QByteArray(5, 'a'));
        const QString second = MakeFile("second.bin", QByteArray(7, 'b'));
        for (const QString& path : {first, second}) {
            m_prompts.openPath = path.toStdString();
            Trigger(ID_FILE_OPEN);
        }
        Trigger(ID_FILE_MRU_FIRST + 1);
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("first.bin - Byteloom"));
        QCOMPARE(QString::fromStdString(m_recentFiles->Entries()[0]), first);
    }

    void theSaveQuestionOffersYesNoAndCancel()
    {
        DialogPrompts prompts(m_frame.get());
        struct Case {
            QMessageBox::StandardButton button;  // NoButton: the Escape key
            SaveChangesAnswer expected;
        };
        const QList<Case> cases = {{QMessageBox::Yes, SaveChangesAnswer::Yes},
                                   {QMessageBox::No, SaveChangesAnswer::No},
                                   {QMessageBox::Cancel, SaveChangesAnswer::Cancel},
                                   {QMessageBox::NoButton, SaveChangesAnswer::Cancel}};
        for (const Case& testCase : cases) {
            QString title;
            QString text;
            QMessageBox::StandardButtons buttons;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            AnswerNextDialog<QMessageBox>([&](QMessageBox* box) {
                title = box->windowTitle();
                icon = box->icon();
                text = box->text();
                buttons = box->standardButtons();
                if (testCase.button == QMessageBox::NoButton)
                    QTest::keyClick(box, Qt::Key_Escape);
                else
                    box->button(testCase.button)->click();
            });
            QCOMPARE(prompts.AskSaveChanges("Save changes to data.bin?"), testCase.expected);
            QCOMPARE(title, QStringLiteral("Byteloom"));
            QCOMPARE(text, QStringLiteral("Save changes to data.bin?"));
            QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            QCOMPARE(icon, QMessageBox::Question);
        }
    }

    void fileDialogsAreTitledOpenAndSaveAsAndOfferAllFiles()
    {
        DialogPrompts prompts(m_frame.get());
        const QString existing = MakeFile("existing.bin", QByteArray("x"));
        QString title;
        QStringList filters;
        AnswerNextDialog<QFileDialog>([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            dialog->selectFile(existing);
            static_cast<QDialog*>(dialog)->accept();
        });
        QCOMPARE(prompts.AskOpenPath(), std::optional<std::string>(existing.toStdString()));
        QCOMPARE(title, QStringLiteral("Open"));
        QCOMPARE(filters, QStringList{QStringLiteral("All Files (*)")});

        QStringList selected;
        AnswerNextDialog<QFileDialog>([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            selected = dialog->selectedFiles();
            dialog->reject();
        });
        QCOMPARE(prompts.AskSavePath(existing.toStdString()), std::optional<std::string>());
        QCOMPARE(title, QStringLiteral("Save As"));
        QCOMPARE(filters, QStringList{QStringLiteral("All Files (*)")});
        QCOMPARE(selected, QStringList{existing});
    }

    void aFileDialogGivesBackTheBytesOfANameThatIsNotUtf8()
    {
        // The dialog lists such a name with replacement characters; accepting
        // it must still name the file on disk, not one spelt with them.
        DialogPrompts prompts(m_frame.get());
        const std::string path = m_folder->path().toStdString() + "/\xE9t\xE9.bin";
        const QString standIn = MakeFile("stand-in.bin", QByteArray("x"));
        QCOMPARE(::rename(QFile::encodeName(standIn).constData(), path.c_str()), 0);
        QString suggested;
        AnswerNextDialog<QFileDialog>([&](QFileDialog* dialog) {
            suggested = dialog->selectedFiles().value(0);
            static_cast<QDialog*>(dialog)->accept();
        });
        QCOMPARE(prompts.AskSavePath(path), std::optional<std::string>(path));
        QCOMPARE(suggested, m_folder->path() + QStringLiteral("/\uFFFDt\uFFFD.bin"));
    }

    void progressDialogReportsAndCancels()
    {
        ProgressDialogReporter reporter(m_frame.get(), QStringLiteral("Opening big.bin..."));
        QVERIFY(reporter.Dialog().isVisible());
        QCOMPARE(reporter.Dialog().labelText(), QStringLiteral("Opening big.bin..."));
        QVERIFY(reporter.Report(std::int64_t{3} << 30, std::int64_t{6} << 30));
        QCOMPARE(reporter.Dialog().value(), 500);
        reporter.Dialog().cancel();
        QVERIFY(!reporter.Report(std::int64_t{4} << 30, std::int64_t{6} << 30));
    }

private:
    QString MakeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder->filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void Trigger(int commandId)
    {
        QAction* action = m_frame->Commands().Action(commandId);
        QVERIFY(action != nullptr);
        QVERIFY(action->isEnabled());
        action->trigger();
    }
    QStringList PaneTexts() const
    {
        QStringList texts;
        for (int index = 1; index < StatusPaneCount; ++index)
            texts.append(m_frame->StatusPanes().Pane(index)->text());
        return texts;
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    testing::MemorySettings m_settings;
    testing::RecordingMessages m_messages;
    testing::ScriptedPrompts m_prompts;
    std::unique_ptr<CHexDoc> m_document;
    std::unique_ptr<RecentFileList> m_recentFiles;
    std::unique_ptr<CMainFrame> m_frame;
};

}  // namespace byteloom

QTEST_MAIN(byteloom::MainFrameFileTest)
#include "MainFrameFileTest.moc"
