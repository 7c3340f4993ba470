#include "ui/frame/CMainFrame.h"

#include "core/app/CommandId.h"
#include "core/app/RecentFileList.h"
#include "core/app/StatusPaneLayout.h"
#include "core/app/StatusText.h"
#include "core/app/WindowTitle.h"
#include "core/document/CHexDoc.h"
#include "ui/commands/CommandActions.h"
#include "ui/frame/DialogPrompts.h"
#include "ui/frame/StatusBarPanes.h"
#include "ui/view/CHexView.h"
#include "ui/app/QtPath.h"
#include "ui/app/QtText.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

#include <string>
#include <vector>

namespace byteloom {

namespace {

constexpr int InitialWidth = 1180;
constexpr int InitialHeight = 760;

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

CMainFrame::CMainFrame(CHexDoc& document, SettingsStore& settings, RecentFileList& recentFiles,
                       DocumentPrompts* prompts, QWidget* parent)
    : QMainWindow(parent),
      m_document(document),
      m_recentFiles(recentFiles),
      m_ownPrompts(prompts == nullptr ? std::make_unique<DialogPrompts>(this) : nullptr),
      m_files(document, recentFiles, prompts == nullptr ? *m_ownPrompts : *prompts),
      m_commands(new CommandActions(this))
{
    resize(InitialWidth, InitialHeight);
    m_commands->SetContextProvider([this] { return CurrentContext(); });
    m_commands->BuildMainMenu(menuBar());
    connect(m_commands, &CommandActions::menuAboutToShow, this, &CMainFrame::OnMenuAboutToShow);
    connect(m_commands, &CommandActions::menuClosed, this, &CMainFrame::OnMenuClosed);
    // The actions live in the menus; adding them to the window as well keeps
    // their shortcuts working while the menu bar is hidden or a menu is closed.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        addActions(menu->actions());

    m_statusPanes = std::make_unique<StatusBarPanes>(statusBar(), logicalDpiX());

    m_view = new CHexView(document, settings, this);
    m_view->SetCommandSource(m_commands);
    setCentralWidget(m_view);
    connect(m_view, &CHexView::statusRefreshRequested, this, &CMainFrame::UpdateStatus);

    m_files.SetDocumentReplacedHandler([this] { OnDocumentReplaced(); });
    m_document.AddObserver(this);
    InstallCommandHandlers();
    UpdateRecentFiles();
    UpdateTitle();
}

CMainFrame::~CMainFrame()
{
    m_document.RemoveObserver(this);
}

void CMainFrame::InstallCommandHandlers()
{
    m_commands->SetHandler(ID_FILE_NEW, [this] { RunFileCommand(&FileCommands::FileNew); });
    m_commands->SetHandler(ID_FILE_OPEN, [this] { RunFileCommand(&FileCommands::FileOpen); });
    m_commands->SetHandler(ID_FILE_SAVE, [this] { RunFileCommand(&FileCommands::FileSave); });
    m_commands->SetHandler(ID_FILE_SAVE_AS, [this] { RunFileCommand(&FileCommands::FileSaveAs); });
    m_commands->SetHandler(ID_APP_EXIT, [this] { close(); });
    m_commands->SetHandler(ID_VIEW_STATUS_BAR, [this] { ToggleStatusBar(); });
    m_commands->SetRecentFileHandler([this](std::size_t index) {
        if (m_files.IsBusy())
            return;
        m_files.OpenRecentFile(index);
        UpdateTitle();
        UpdateRecentFiles();
    });
}

void CMainFrame::RunFileCommand(bool (FileCommands::*command)())
{
    // A load or save in progress lets events through for its progress dialog;
    // no second file command may start inside it.
    if (m_files.IsBusy())
        return;
    (m_files.*command)();
    UpdateTitle();
    UpdateRecentFiles();
}

void CMainFrame::OnDocumentReplaced()
{
    m_view->OnInitialUpdate();
    UpdateTitle();
    UpdateStatus();
}

void CMainFrame::UpdateStatus()
{
    if (!m_statusPanes || m_view == nullptr)
        return;
    const ViewState& state = m_view->State();
    m_statusPanes->SetIndicatorTexts(
        MakeStatusTexts(state.CaretOffset, state.SelectionAnchor, m_document.Size(), state.InsertMode));
    // The Data Inspector decodes at min(caret, size) here once it exists.
    m_commands->RefreshStates();
}

void CMainFrame::SetMessageText(const QString& text)
{
    statusBar()->clearMessage();
    m_statusPanes->SetMessageText(text);
}

void CMainFrame::OnDocumentUpdate(UpdateHint /*hint*/)
{
    m_commands->RefreshStates();
}

void CMainFrame::OnModifiedChanged(bool /*modified*/)
{
    UpdateTitle();
}

void CMainFrame::OnMenuAboutToShow(QMenu* /*menu*/)
{
    UpdateRecentFiles();
}

void CMainFrame::OnMenuClosed()
{
    // Leaving a menu brings back the idle text, as it replaces any earlier message.
    SetMessageText(ToQString(IdleMessage));
}

void CMainFrame::ToggleStatusBar()
{
    statusBar()->setVisible(statusBar()->isHidden());
    m_commands->RefreshStates();
}

void CMainFrame::UpdateTitle()
{
    QString title = QString::fromStdString(FormatWindowTitle(m_document.PathName(), m_document.IsModified()));
    // Qt reads "[*]" in a title as the place of its own modified mark; doubled it shows as written.
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(title);
}

void CMainFrame::UpdateRecentFiles()
{
    std::vector<std::string> texts;
    for (std::size_t index = 0; index < m_recentFiles.Entries().size(); ++index)
        texts.push_back(m_recentFiles.MenuText(index));
    m_commands->SetRecentFileTexts(texts);
}

CommandContext CMainFrame::CurrentContext() const
{
    CommandContext context;
    context.canUndo = m_document.CanUndo();
    context.canRedo = m_document.CanRedo();
    context.insertMode = m_view != nullptr && m_view->State().InsertMode;
    context.statusBarVisible = !statusBar()->isHidden();
    context.inspectorVisible = m_inspectorPane != nullptr && !m_inspectorPane->isHidden();
    if (m_view != nullptr)
        context.bytesPerRow = m_view->Model().Settings().BytesPerRow;
    return context;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_files.IsBusy() || !m_files.SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!LocalFilesOf(event->mimeData()).empty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> paths = LocalFilesOf(event->mimeData());
    if (paths.empty())
        return;
    event->acceptProposedAction();
    // The files open after the drop has finished, so that the questions and
    // progress dialogs of opening do not run inside the drag and drop.
    const bool alreadyQueued = !m_droppedFiles.empty();
    m_droppedFiles.insert(m_droppedFiles.end(), paths.begin(), paths.end());
    if (!alreadyQueued)
        QMetaObject::invokeMethod(this, &CMainFrame::OpenDroppedFiles, Qt::QueuedConnection);
}

void CMainFrame::OpenDroppedFiles()
{
    if (m_files.IsBusy()) {
        QMetaObject::invokeMethod(this, &CMainFrame::OpenDroppedFiles, Qt::QueuedConnection);
        return;
    }
    while (!m_droppedFiles.empty()) {
        const std::string path = m_droppedFiles.front();
        m_droppedFiles.pop_front();
        m_files.OpenDocumentFile(path);
        UpdateTitle();
        UpdateRecentFiles();
    }
}

}  // namespace byteloom
