#include "ui/file/FileController.h"

#include "core/app/DocumentPrompts.h"
#include "core/app/BusyState.h"
#include "core/app/RecentFileList.h"
#include "core/app/WindowTitle.h"
#include "core/commands/CommandId.h"
#include "core/document/CHexDoc.h"
#include "core/platform/UserMessages.h"
#include "ui/commands/CommandActions.h"
#include "ui/platform/GuardedCall.h"
#include "ui/platform/QtPath.h"
#include "ui/view/ShowOutcome.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QSocketNotifier>
#include <QUrl>

namespace byteloom {

namespace {

constexpr int kFileCheckMilliseconds = 2000;

// The dropped local files as the bytes the system names them by.
std::vector<std::string> LocalFilesOf(const QMimeData* mimeData)
{
    std::vector<std::string> paths;
    if (mimeData == nullptr || !mimeData->hasUrls())
        return paths;
    for (const QUrl& url : mimeData->urls()) {
        if (url.isLocalFile())
            paths.push_back(LocalFileBytes(url));
    }
    return paths;
}

}  // namespace

FileController::FileController(const EditorContext& context)
    : m_context(context), m_files(context.Document, context.RecentFiles, context.Prompts, context.Busy)
{
    m_context.Document.AddObserver(this);
    m_context.Window.installEventFilter(this);
    m_context.Window.setAcceptDrops(true);
    connect(&m_context.Commands, &CommandActions::menuAboutToShow, this, &FileController::UpdateRecentFiles);
    if (m_fileMonitor.Descriptor() >= 0) {
        m_fileReports = new QSocketNotifier(m_fileMonitor.Descriptor(), QSocketNotifier::Read, this);
        connect(m_fileReports, &QSocketNotifier::activated, this, &FileController::OnFileReports);
    }
    m_fileCheck.setInterval(kFileCheckMilliseconds);
    connect(&m_fileCheck, &QTimer::timeout, this, &FileController::CheckFile);
    // Bytes fail to be read while the window paints or searches: the user
    // is told once that happened, after it.
    m_context.Document.SetReadFailureListener(
        [this] { QMetaObject::invokeMethod(this, &FileController::ShowReadFailure, Qt::QueuedConnection); });
    m_context.Busy.AddObserver(this);
    RegisterCommands();
    UpdateRecentFiles();
    UpdateTitle();
}

FileController::~FileController()
{
    m_context.Busy.RemoveObserver(this);
    m_context.Document.SetReadFailureListener({});
    m_context.Document.RemoveObserver(this);
}

void FileController::ShowReadFailure()
{
    if (m_context.Busy.IsBusy()) {
        m_readFailureWaits = true;
        return;
    }
    m_context.Messages.ShowMessage(m_context.Document.ReadFailureText(), MessageIcon::Error);
}

void FileController::OnBusyChanged(bool busy)
{
    if (busy)
        return;
    // What came up while the window was busy, in the order it would have been handled.
    if (m_readFailureWaits) {
        m_readFailureWaits = false;
        QMetaObject::invokeMethod(this, &FileController::ShowReadFailure, Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(this, &FileController::AskAboutExternalChange, Qt::QueuedConnection);
    if (!m_droppedFiles.empty())
        QMetaObject::invokeMethod(this, &FileController::OpenDroppedFiles, Qt::QueuedConnection);
}

void FileController::RegisterCommands()
{
    CommandActions& commands = m_context.Commands;
    commands.Bind(ID_FILE_NEW, this, [this] { RunFileCommand(&FileCommands::FileNew); });
    commands.Bind(ID_FILE_OPEN, this, [this] { RunFileCommand(&FileCommands::FileOpen); });
    commands.Bind(ID_FILE_SAVE, this, [this] { RunFileCommand(&FileCommands::FileSave); });
    commands.Bind(ID_FILE_SAVE_AS, this, [this] { RunFileCommand(&FileCommands::FileSaveAs); });
    commands.BindRecentFiles(this, [this](std::size_t index) { OpenRecentFile(index); });
}

void FileController::RunFileCommand(CommandOutcome (FileCommands::*command)())
{
    // Work in progress lets events through for its progress display; no
    // file command may start inside it.
    if (m_context.Busy.IsBusy())
        return;
    ShowOutcome(m_context, (m_files.*command)());
    UpdateTitle();
    UpdateRecentFiles();
}

void FileController::OpenRecentFile(std::size_t index)
{
    if (m_context.Busy.IsBusy())
        return;
    // The failure is told before the menu shows the list without the file.
    ShowOutcome(m_context, m_files.OpenRecentFile(index));
    UpdateTitle();
    UpdateRecentFiles();
}

void FileController::OnDocumentUpdate(const DocumentChange& change)
{
    if (change.Hint == UpdateHint::HintReplaced)
        UpdateTitle();
    if (change.Hint == UpdateHint::HintReplaced || change.Hint == UpdateHint::HintSaved)
        WatchDocumentFile();
}

void FileController::WatchDocumentFile()
{
    // A save replaces the file by renaming a new one over it: the watch
    // starts anew on whatever the name leads to now, by the name's bytes.
    const std::string& path = m_context.Document.PathName();
    m_fileMonitor.Watch(path);
    if (path.empty()) {
        m_fileCheck.stop();
        return;
    }
    m_fileCheck.start();
    // A change between the read and the start of the watch is reported by nobody.
    QMetaObject::invokeMethod(this, &FileController::CheckFile, Qt::QueuedConnection);
}

void FileController::OnFileReports()
{
    if (m_fileMonitor.TakeReports())
        CheckFile();
}

void FileController::CheckFile()
{
    if (!m_files.ExternalChanges().NoteChange())
        return;
    QMetaObject::invokeMethod(this, &FileController::AskAboutExternalChange, Qt::QueuedConnection);
}

void FileController::AskAboutExternalChange()
{
    // Nor while the window is busy (a load, a save, a search, the checksums,
    // possibly reading the document on a thread of its own), with its
    // progress dialog up or not yet: a reload would pull its bytes away. Nor
    // while another modal dialog is up.
    if (m_asking || m_context.Busy.IsBusy() || !m_context.Window.isActiveWindow() ||
        QApplication::activeModalWidget() != nullptr)
        return;  // asked when the window is active again (see eventFilter), or the run has ended
    if (!m_files.ExternalChanges().TakePending())
        return;
    m_asking = true;
    CHexDoc& document = m_context.Document;
    const bool modified = document.IsModified();
    const std::string question =
        ExternalChangeQuestion(DocumentDisplayName(document.PathName()), modified, document.ReadsFromFile());
    const ReloadAnswer answer = m_context.Prompts.AskReloadChangedFile(question, modified);
    if (answer == ReloadAnswer::Reload) {
        RunGuarded(&m_context.Messages, [this] { ShowOutcome(m_context, m_files.ReloadDocument()); });
        UpdateTitle();
        UpdateRecentFiles();
    } else {
        // The document's bytes, history and marks stay; a later Save writes
        // them. What it reads from the file is read from the file as it is
        // now, never from blocks read before the change.
        document.ForgetFileReads();
        m_files.ExternalChanges().Accept();
    }
    m_asking = false;
}

void FileController::OnModifiedChanged(bool /*modified*/)
{
    UpdateTitle();
}

bool FileController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_context.Window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::WindowActivate:
        QMetaObject::invokeMethod(this, &FileController::AskAboutExternalChange, Qt::QueuedConnection);
        return false;
    case QEvent::Close: {
        // Closing asks to save a modified document first, and waits for a
        // load, save, search or computation in progress: the window manager's
        // request to close is no input that such work keeps out.
        if (m_context.Busy.IsBusy()) {
            event->ignore();
            return true;
        }
        const CommandOutcome asked = m_files.SaveModified();
        // A save that failed is told before the window stays open.
        ShowOutcome(m_context, asked);
        if (!asked.Succeeded) {
            event->ignore();
            return true;
        }
        return false;
    }
    case QEvent::DragEnter:
        if (auto* enter = static_cast<QDragEnterEvent*>(event); !LocalFilesOf(enter->mimeData()).empty())
            enter->acceptProposedAction();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!LocalFilesOf(drop->mimeData()).empty()) {
            drop->acceptProposedAction();
            QueueDroppedFiles(drop->mimeData());
        }
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

void FileController::QueueDroppedFiles(const QMimeData* mimeData)
{
    // The files open after the drop has finished, so that the questions and
    // progress dialogs of opening do not run inside the drag and drop.
    const bool alreadyQueued = !m_droppedFiles.empty();
    for (std::string& path : LocalFilesOf(mimeData))
        m_droppedFiles.push_back(std::move(path));
    if (!alreadyQueued)
        QMetaObject::invokeMethod(this, &FileController::OpenDroppedFiles, Qt::QueuedConnection);
}

void FileController::OpenDroppedFiles()
{
    if (m_context.Busy.IsBusy())
        return;  // opened when the work ends
    while (!m_droppedFiles.empty()) {
        const std::string path = std::move(m_droppedFiles.front());
        m_droppedFiles.pop_front();
        RunGuarded(&m_context.Messages, [&] { ShowOutcome(m_context, m_files.OpenDocumentFile(path)); });
        UpdateTitle();
        UpdateRecentFiles();
    }
}

void FileController::UpdateTitle()
{
    const CHexDoc& document = m_context.Document;
    QString title = QString::fromStdString(
        FormatWindowTitle(document.PathName(), document.IsModified(), document.IsUnreadSpecialFile()));
    // Qt reads "[*]" in a title as the place of its own modified mark; doubled it shows as written.
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    m_context.Window.setWindowTitle(title);
}

void FileController::UpdateRecentFiles()
{
    std::vector<std::string> texts;
    for (std::size_t index = 0; index < m_context.RecentFiles.Entries().size(); ++index)
        texts.push_back(m_context.RecentFiles.MenuText(index));
    m_context.Commands.SetRecentFileTexts(texts);
}

}  // namespace byteloom
