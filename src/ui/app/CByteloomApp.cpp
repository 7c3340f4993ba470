#include "ui/app/CByteloomApp.h"

#include "core/app/RecentFileList.h"
#include "ui/app/StartDocument.h"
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

    // A file that does not open is told of before any window shows, and ends the program.
    const std::string path = files.empty() ? std::string() : files.front();
    if (!StartDocument(*m_frame, path, *m_beeper, *m_messages))
        return false;

    m_frame->show();
    m_messages->SetParent(m_frame.get());
    m_frame->View()->setFocus();
    return true;
}

}  // namespace byteloom
