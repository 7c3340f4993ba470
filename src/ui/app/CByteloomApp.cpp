#include "ui/app/CByteloomApp.h"

#include "core/app/FileCommands.h"
#include "core/app/RecentFileList.h"
#include "core/view/ApplyCommandOutcome.h"
#include "ui/frame/CMainFrame.h"
#include "ui/platform/MessageBoxMessages.h"
#include "ui/platform/QtBeeper.h"
#include "ui/platform/QtSettingsStore.h"
#include "ui/view/CHexView.h"

#include <QCoreApplication>

namespace byteloom {

CByteloomApp::CByteloomApp() = default;

CByteloomApp::~CByteloomApp() = default;

bool CByteloomApp::InitInstance(const std::vector<std::string>& files)
{
    // Every setting lives under Quorvane/Byteloom from here on.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    m_settings = std::make_unique<QtSettingsStore>();
    m_recentFiles = std::make_unique<RecentFileList>(*m_settings);

    m_messages = std::make_unique<MessageBoxMessages>();
    m_beeper = std::make_unique<QtBeeper>();
    FramePlatform platform;
    platform.Messages = m_messages.get();
    platform.Beep = m_beeper.get();
    m_frame = std::make_unique<CMainFrame>(m_document, *m_settings, *m_recentFiles, platform);

    const CommandOutcome started = files.empty() || files.front().empty()
                                       ? m_frame->Files().FileNew()
                                       : m_frame->Files().OpenDocumentFile(files.front());
    // Told before the window shows, or instead of it when the file did not open.
    ApplyCommandOutcome({m_frame->View()->Model(), *m_frame, *m_beeper, *m_messages}, started);
    if (!started.Succeeded)
        return false;

    m_frame->show();
    m_messages->SetParent(m_frame.get());
    m_frame->View()->setFocus();
    return true;
}

}  // namespace byteloom
