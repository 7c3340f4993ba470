#pragma once

#include "core/app/BusyObserver.h"
#include "core/app/FileChangeMonitor.h"
#include "core/app/FileCommands.h"
#include "core/document/DocumentObserver.h"
#include "ui/commands/EditorContext.h"
#include "ui/commands/FeatureController.h"

#include <QObject>
#include <QTimer>
#include <deque>
#include <string>

class QMimeData;
class QSocketNotifier;

namespace byteloom {

// The File menu: New, Open, Save, Save As and the recent files, files dropped
// on the window, the question before the window closes, the window title
// that names the document and shows whether it is modified, and the question
// whether to reload when another program changes the open file.
class FileController : public FeatureController, public DocumentObserver, public BusyObserver {
    Q_OBJECT
public:
    explicit FileController(const EditorContext& context);
    ~FileController() override;
    FileController(const FileController&) = delete;
    FileController& operator=(const FileController&) = delete;

    [[nodiscard]] FileCommands& Files() { return m_files; }

    void OnDocumentUpdate(const DocumentChange& change) override;
    void OnModifiedChanged(bool modified) override;
    void OnBusyChanged(bool busy) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RegisterCommands();
    void RunFileCommand(CommandOutcome (FileCommands::*command)());
    void OpenRecentFile(std::size_t index);
    void QueueDroppedFiles(const QMimeData* mimeData);
    void OpenDroppedFiles();
    void UpdateTitle();
    void UpdateRecentFiles();
    // Starts watching the document's file as it is now (after a load or save).
    void WatchDocumentFile();
    void OnFileReports();
    void CheckFile();
    // Asks about a change of the file once the window is active and no file
    // command runs.
    void AskAboutExternalChange();
    void ShowReadFailure();

    EditorContext m_context;
    FileCommands m_files;
    std::deque<std::string> m_droppedFiles;
    FileChangeMonitor m_fileMonitor;
    QSocketNotifier* m_fileReports = nullptr;
    // What the system does not report (a link higher up the path pointed
    // elsewhere) is found by looking now and then.
    QTimer m_fileCheck;
    bool m_asking = false;
    // A read failed while the window was busy: the user is told after it.
    bool m_readFailureWaits = false;
};

}  // namespace byteloom
