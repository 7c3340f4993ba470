#pragma once

#include "core/document/CHexDoc.h"

#include <memory>
#include <string>
#include <vector>

namespace byteloom {

class CMainFrame;
class MessageBoxMessages;
class QtBeeper;
class QtSettingsStore;
class RecentFileList;

// The program once QApplication exists: settings, the recent files, the one
// document and the main window, brought up in a fixed order.
class CByteloomApp {
public:
    CByteloomApp();
    ~CByteloomApp();
    CByteloomApp(const CByteloomApp&) = delete;
    CByteloomApp& operator=(const CByteloomApp&) = delete;

    // Starts with an empty document, or with the first of `files` (the
    // system's bytes of each path) opened; an empty path is no file.
    // False when that file cannot be opened: the failure has been reported,
    // the window was never shown and the program should end.
    [[nodiscard]] bool InitInstance(const std::vector<std::string>& files);

    [[nodiscard]] CMainFrame* MainFrame() const { return m_frame.get(); }

private:
    std::unique_ptr<QtSettingsStore> m_settings;
    std::unique_ptr<RecentFileList> m_recentFiles;
    std::unique_ptr<MessageBoxMessages> m_messages;
    std::unique_ptr<QtBeeper> m_beeper;
    CHexDoc m_document;
    // Declared after the document: the window and its view watch the
    // document until they are gone.
    std::unique_ptr<CMainFrame> m_frame;
};

}  // namespace byteloom
