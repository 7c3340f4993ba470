#include "ui/frame/CMainFrame.h"

#include "core/app/StatusText.h"
#include "core/document/CHexDoc.h"
#include "ui/about/AboutController.h"
#include "ui/checksum/ChecksumController.h"
#include "ui/commands/CommandActions.h"
#include "ui/commands/EditorContext.h"
#include "ui/edit/EditController.h"
#include "ui/file/FileController.h"
#include "ui/findall/FindAllController.h"
#include "ui/frame/DialogPrompts.h"
#include "ui/frame/StatusBarPanes.h"
#include "ui/frame/WindowController.h"
#include "ui/inspector/InspectorController.h"
#include "ui/platform/MessageBoxMessages.h"
#include "ui/platform/QtBeeper.h"
#include "ui/platform/QtClipboardText.h"
#include "ui/platform/QtText.h"
#include "ui/search/SearchController.h"
#include "ui/stats/ByteStatsController.h"
#include "ui/view/CHexView.h"
#include "ui/view/ViewController.h"

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <functional>

namespace byteloom {

namespace {

constexpr int InitialWidth = 1180;
constexpr int InitialHeight = 760;

}  // namespace

// The real services, for those the caller did not give.
struct CMainFrame::OwnPlatform {
    explicit OwnPlatform(QWidget* window) : prompts(window) { messages.SetParent(window); }
    DialogPrompts prompts;
    MessageBoxMessages messages;
    QtBeeper beeper;
    QtClipboardText clipboard;
};

CMainFrame::CMainFrame(CHexDoc& document, SettingsStore& settings, RecentFileList& recentFiles,
                       const FramePlatform& platform, QWidget* parent)
    : QMainWindow(parent),
      m_document(document),
      m_ownPlatform(std::make_unique<OwnPlatform>(this)),
      m_commands(new CommandActions(this))
{
    resize(InitialWidth, InitialHeight);
    UserMessages& messages = platform.Messages != nullptr ? *platform.Messages : m_ownPlatform->messages;
    Beeper& beeper = platform.Beep != nullptr ? *platform.Beep : m_ownPlatform->beeper;
    m_commands->SetMessages(&messages);
    m_commands->SetBusyState(&m_busy);
    connect(m_commands, &CommandActions::menuClosed, this, &CMainFrame::OnMenuClosed);

    m_statusPanes = std::make_unique<StatusBarPanes>(statusBar(), logicalDpiX());

    m_view = new CHexView(document, settings, this);
    m_view->SetCommandSource(m_commands);
    m_view->SetOutcomeServices(*this, beeper, messages);
    setCentralWidget(m_view);
    connect(m_view, &CHexView::statusRefreshRequested, this, &CMainFrame::UpdateStatus);
    // A command that changes the bytes and then the caret is one change to
    // the status bar and the commands' states.
    m_commands->SetCommandScope([view = m_view](const std::function<void()>& handler) {
        const CHexView::ChangeBatch batch(*view);
        handler();
    });

    m_context = std::make_unique<EditorContext>(EditorContext{
        document, *m_view, *m_commands, *this, settings, recentFiles,
        platform.Prompts != nullptr ? *platform.Prompts : m_ownPlatform->prompts, messages, *this, beeper,
        platform.Clipboard != nullptr ? *platform.Clipboard : m_ownPlatform->clipboard, m_busy});
    AddFeatures(*m_context);
    // The features have bound their commands, and put their own actions in.
    m_commands->BuildMainMenu(menuBar());
    // The actions live in the menus; adding them to the window as well keeps
    // their shortcuts working while the menu bar is hidden or a menu is closed.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        addActions(menu->actions());
}

CMainFrame::~CMainFrame()
{
    // The features go first: they watch the document and use the view; the
    // connections of their commands go with them.
    m_features.clear();
    m_commands->SetBusyState(nullptr);
}

void CMainFrame::AddFeatures(const EditorContext& context)
{
    auto files = std::make_unique<FileController>(context);
    m_fileController = files.get();
    m_features.push_back(std::move(files));
    m_features.push_back(std::make_unique<WindowController>(context));
    m_features.push_back(std::make_unique<ViewController>(context));
    m_features.push_back(std::make_unique<EditController>(context));
    m_features.push_back(std::make_unique<InspectorController>(context));
    auto search = std::make_unique<SearchController>(context);
    SearchController& searchController = *search;
    m_features.push_back(std::move(search));
    m_features.push_back(std::make_unique<FindAllController>(context, searchController));
    m_features.push_back(std::make_unique<ByteStatsController>(context));
    m_features.push_back(std::make_unique<ChecksumController>(context));
    m_features.push_back(std::make_unique<AboutController>(context));
}

FileCommands& CMainFrame::Files()
{
    return m_fileController->Files();
}

void CMainFrame::UpdateStatus()
{
    if (!m_statusPanes || m_view == nullptr)
        return;
    const ViewState& state = m_view->State();
    m_statusPanes->SetIndicatorTexts(
        MakeStatusTexts(state.CaretOffset, state.SelectionAnchor, m_document.Size(), state.InsertMode));
}

void CMainFrame::SetMessageText(const QString& text)
{
    statusBar()->clearMessage();
    m_statusPanes->SetMessageText(text);
}

void CMainFrame::SetMessageText(const std::string& text)
{
    SetMessageText(ToQString(text));
}

void CMainFrame::OnMenuClosed()
{
    // Leaving a menu brings back the idle text, as it replaces any earlier message.
    SetMessageText(ToQString(IdleMessage));
}

}  // namespace byteloom
