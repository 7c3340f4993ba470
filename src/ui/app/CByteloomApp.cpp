#include "ui/app/CByteloomApp.h"

#include "core/app/RecentFileList.h"
#include "ui/platform/MessageBoxMessages.h"
#include "ui/platform/QtSettingsStore.h"
#include "core/app/FileCommands.h"
#include "ui/frame/CMainFrame.h"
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
    m_document.SetMessages(m_messages.get());
    FramePlatform platform;
    platform.Messages = m_messages.get();
    m_frame = std::make_unique<CMainFrame>(m_document, *m_settings, *m_recentFiles, platform);

    const bool started = files.empty() || files.front().empty() ? m_frame->Files().FileNew()
                                                                : m_frame->Files().OpenDocumentFile(files.front());
    if (!started)
        return false;

    m_frame->show();
    m_messages->SetParent(m_frame.get());
    m_frame->View()->setFocus();
    return true;
}

}  // namespace byteloom
