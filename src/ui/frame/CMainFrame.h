#pragma once

#include "core/app/CommandRules.h"
#include "core/app/FileCommands.h"
#include "core/document/DocumentObserver.h"

#include <QMainWindow>

#include <deque>
#include <memory>
#include <string>

class QDockWidget;
class QMenu;

namespace byteloom {

class CHexDoc;
class CHexView;
class CommandActions;
class DocumentPrompts;
class RecentFileList;
class SettingsStore;
class StatusBarPanes;

// The main window: menu bar, hex view, status bar, the File commands, the
// window title and files dropped on the window.
class CMainFrame : public QMainWindow, public DocumentObserver {
    Q_OBJECT
public:
    // `prompts` answers the File commands' questions; null means dialogs.
    CMainFrame(CHexDoc& document, SettingsStore& settings, RecentFileList& recentFiles,
               DocumentPrompts* prompts = nullptr, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Rewrites the indicator panes from the view's caret, selection and typing mode.
    void UpdateStatus();
    // Shows `text` in the message pane until the next menu use.
    void SetMessageText(const QString& text);

    [[nodiscard]] CHexView* View() const { return m_view; }
    [[nodiscard]] CommandActions& Commands() const { return *m_commands; }
    [[nodiscard]] FileCommands& Files() { return m_files; }
    [[nodiscard]] StatusBarPanes& StatusPanes() const { return *m_statusPanes; }

    void OnDocumentUpdate(UpdateHint hint) override;
    void OnModifiedChanged(bool modified) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void InstallCommandHandlers();
    void RunFileCommand(bool (FileCommands::*command)());
    void OnDocumentReplaced();
    void OnMenuAboutToShow(QMenu* menu);
    void OnMenuClosed();
    void ToggleStatusBar();
    void OpenDroppedFiles();
    void UpdateTitle();
    void UpdateRecentFiles();
    [[nodiscard]] CommandContext CurrentContext() const;

    CHexDoc& m_document;
    RecentFileList& m_recentFiles;
    std::unique_ptr<DocumentPrompts> m_ownPrompts;
    FileCommands m_files;
    CommandActions* m_commands = nullptr;
    std::unique_ptr<StatusBarPanes> m_statusPanes;
    CHexView* m_view = nullptr;
    // The Data Inspector dock takes this place, docked on the right, and
    // command ID_VIEW_INSPECTOR shows and hides it.
    QDockWidget* m_inspectorPane = nullptr;
    // The system's bytes of each dropped path, still to be opened.
    std::deque<std::string> m_droppedFiles;
};

}  // namespace byteloom
