#pragma once

#include "core/app/ExternalChangeWatch.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace byteloom {

class BusyState;
class CHexDoc;
class DocumentPrompts;
class RecentFileList;

// New, Open, Save, Save As, the recent files and the question before the
// document is closed: the rules of the File menu, on top of the document's
// own load and save.
class FileCommands {
public:
    // Loads and saves of more bytes than this show their progress.
    static constexpr std::int64_t DefaultProgressThreshold = std::int64_t{256} * 1024 * 1024;

    // A load or save marks `busy` for as long as it runs.
    FileCommands(CHexDoc& document, RecentFileList& recentFiles, DocumentPrompts& prompts, BusyState& busy);

    void SetProgressThreshold(std::int64_t bytes) { m_progressThreshold = bytes; }

    // Whether another program changed the document's file since it was
    // loaded, saved or kept: the system's reports are checked against it,
    // and every Save checks the file again before it writes.
    [[nodiscard]] ExternalChangeWatch& ExternalChanges() { return m_externalChanges; }

    bool FileNew();
    bool FileOpen();
    // The road of Open for a known path: the command line, a recent file, a drop.
    bool OpenDocumentFile(const std::string& path);
    // Opens the document's own file again, without asking to save first: the
    // user has just agreed to drop the changes.
    bool ReloadDocument();
    // A recent file that can no longer be opened leaves the list.
    bool OpenRecentFile(std::size_t index);
    bool FileSave();
    bool FileSaveAs();
    // Asks whether to save a modified document; true when it may be discarded.
    bool SaveModified();

private:
    enum class OpenOutcome { Opened, Declined, Failed };

    [[nodiscard]] OpenOutcome OpenFile(const std::string& path, bool askToSave = true);
    // A save in place of `path` that was interrupted left a journal: asks
    // whether to put the file back as it was before that save.
    void OfferRestore(const std::string& path);
    // Saves to `path`, asking for a path first when it is empty.
    bool DoSave(std::string path);
    [[nodiscard]] bool NeedsSaveAs() const;
    // A save over the document's own file that another program changed
    // meanwhile asks first; true when the save may go on.
    [[nodiscard]] bool MaySaveOver(const std::string& path);
    // The file the document now holds, as it was read or written, is the known one.
    void WatchDocumentFile();

    CHexDoc& m_document;
    RecentFileList& m_recentFiles;
    DocumentPrompts& m_prompts;
    std::int64_t m_progressThreshold = DefaultProgressThreshold;
    BusyState& m_busy;
    ExternalChangeWatch m_externalChanges;
};

// "A save of name was interrupted. Restore it as it was before that save?"
[[nodiscard]] std::string InterruptedSaveQuestion(const std::string& displayName);

}  // namespace byteloom
