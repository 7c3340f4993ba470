#pragma once

#include "core/app/BusyState.h"
#include "core/platform/StatusMessages.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class QMenu;

namespace byteloom {

class Beeper;
class CHexDoc;
class CHexView;
class ClipboardText;
class CommandActions;
class DocumentPrompts;
class FeatureController;
class FileCommands;
class FileController;
class RecentFileList;
class SettingsStore;
class StatusBarPanes;
class UserMessages;
struct EditorContext;

// The platform services the window's features use; each one left null is
// the real one (dialogs, message boxes, the system beep and clipboard).
struct FramePlatform {
    DocumentPrompts* Prompts = nullptr;
    UserMessages* Messages = nullptr;
    Beeper* Beep = nullptr;
    ClipboardText* Clipboard = nullptr;
};

// The main window: menu bar, hex view and status bar. It composes the
// editor's features, each a controller with its own commands, and keeps the
// status bar's panes and message area up to date.
class CMainFrame : public QMainWindow, public StatusMessages {
    Q_OBJECT
public:
    CMainFrame(CHexDoc& document, SettingsStore& settings, RecentFileList& recentFiles,
               const FramePlatform& platform = {}, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Rewrites the indicator panes from the view's caret, selection and typing mode.
    void UpdateStatus();
    // Shows `text` in the message pane until the next menu use.
    void SetMessageText(const QString& text);
    void SetMessageText(const std::string& text) override;

    [[nodiscard]] CHexView* View() const { return m_view; }
    [[nodiscard]] CommandActions& Commands() const { return *m_commands; }
    [[nodiscard]] FileCommands& Files();
    [[nodiscard]] StatusBarPanes& StatusPanes() const { return *m_statusPanes; }

private:
    struct OwnPlatform;

    void AddFeatures(const EditorContext& context);
    void OnMenuClosed();

    CHexDoc& m_document;
    std::unique_ptr<OwnPlatform> m_ownPlatform;
    CommandActions* m_commands = nullptr;
    std::unique_ptr<StatusBarPanes> m_statusPanes;
    CHexView* m_view = nullptr;
    BusyState m_busy;
    std::unique_ptr<EditorContext> m_context;
    FileController* m_fileController = nullptr;
    std::vector<std::unique_ptr<FeatureController>> m_features;
};

}  // namespace byteloom
